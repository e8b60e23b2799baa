# Thin wrapper over the CMake presets; every target first installs what the
# machine lacks (scripts/setup.sh).
BUILD := build/release
ASAN := build/asan

.PHONY: all setup build build-asan run test soak bench fairness screenshots icons package clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake --preset release

$(ASAN)/build.ninja: | setup
	cmake --preset asan

build: setup $(BUILD)/build.ninja
	cmake --build --preset release

build-asan: setup $(ASAN)/build.ninja
	cmake --build --preset asan

run: build
	$(BUILD)/app/quorvela

# Every test twice: the Release build, then under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer.
test: build build-asan
	ctest --preset release
	ctest --preset asan

# The randomized model test at length: a few million events (some ten
# minutes, past Qt Test's default five-minute limit per test function).
soak: build
	QT_QPA_PLATFORM=offscreen QUORVELA_MODEL_EVENTS=3000000 QUORVELA_MODEL_RUN=2000 \
		QTEST_FUNCTION_TIMEOUT=3600000 $(BUILD)/tests/model/tst_model -maxwarnings 1

# Headless: the window is drawn off screen, so no display is needed.
bench: build
	$(BUILD)/bench/engine_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/theme_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/window_bench

# Three minutes of real running, then simulated draws; writes docs/fairness.png.
fairness: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/fairness 60 100000 docs/fairness.png

screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tools/screenshots docs/screenshots

# Regenerates the committed PNG sizes of the icon from its SVG.
icons: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tools/iconrender resources/icons/quorvela.svg resources/icons/hicolor

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf build
