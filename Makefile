# Thin wrapper over the CMake presets (CMakePresets.json). Every command
# first installs what the machine lacks for it (scripts/setup.sh), then
# configures its build folder when needed: the first time, when the presets
# or the top-level CMakeLists.txt change, or when the folder was configured
# for another checkout or generator (scripts/configure.sh).
.PHONY: all run test test-release test-asan check test-debian12 test-debian13 test-next soak bench fairness screenshots icons package check-package format tidy clean

SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

all: build-app

setup-%:
	@bash scripts/setup.sh $*

# preset, set-up it needs, extra configure arguments
define preset
build/$(1)/.configured: CMakePresets.json CMakeLists.txt | setup-$(2)
	@bash scripts/configure.sh $(1) $(3)
	@touch $$@
.PHONY: build-$(1)
build-$(1): build/$(1)/.configured
	cmake --build --preset $(1)
endef
# The program as users get it, hardened as Debian builds its packages.
$(eval $(call preset,app,run,--hardened))
# The tests run against the program as it ships, hardened too; make test
# builds its package from this build.
$(eval $(call preset,release,test,--hardened))
$(eval $(call preset,asan,test))
$(eval $(call preset,bench,bench))
$(eval $(call preset,dev,test))

run: build-app
	build/app/app/quorvela

JOBS := $(shell nproc)

# Every test in the Release build, as many at a time as there are cores.
# Then under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# every test that runs the program's own code where the sanitizers see it
# (the asan test preset leaves out the lint, the package's files and the
# tests labelled desktop, which judge a compositor or screen reader). Then
# the package, built from the release build. clang-tidy runs beside all
# of them (scripts/test-all.sh).
test: setup-test
	@bash scripts/test-all.sh
test-release: setup-test build-release
	ctest --preset release -j $(JOBS)
test-asan: setup-test build-asan
	ctest --preset asan -j $(JOBS)

# What a change most likely breaks, in a few minutes: the engine, widget,
# page and window tests, the model test at a few thousand events, the
# format, and clang-tidy over the sources changed since main (and any not
# yet committed).
CHANGED = $(shell { git diff --name-only main... -- '*.cpp' '*.h'; git diff --name-only HEAD -- '*.cpp' '*.h'; \
	git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } 2>/dev/null | sort -u)
# A changed header: tidy the sources beside it; a deleted source is left out.
TIDY_CHANGED = $(sort $(filter-out bench/%,$(wildcard $(filter %.cpp,$(CHANGED)) \
	$(foreach h,$(filter %.h,$(CHANGED)),$(dir $(h))*.cpp))))
check: setup-test build-release
	QUORVELA_MODEL_EVENTS=3000 ctest --preset release -L 'unit|ui|model' -j $(JOBS)
	ctest --preset release -R '^format$$'
	$(if $(TIDY_CHANGED),python3 scripts/tidy.py build/release $(TIDY_CHANGED),@echo "clang-tidy: no sources changed")

# The same suite, less the sanitizer build, in a root of Debian 12, 13 or
# testing (the next release), made and cached by scripts/test-debian.sh;
# needs root or sudo.
test-debian12:
	bash scripts/test-debian.sh 12
test-debian13:
	bash scripts/test-debian.sh 13
test-next:
	bash scripts/test-debian.sh testing

# From the program's own build, or from another hardened one
# (PACKAGE_FROM=release).
PACKAGE_FROM ?= app
package: setup-package build-$(PACKAGE_FROM)
	cd build/$(PACKAGE_FROM) && cpack -G DEB

# The package as a distribution would check it, installed into a scratch root.
check-package: package
	bash tests/package/check_package.sh build/$(PACKAGE_FROM)

# The randomized model test at length: a few million events (some ten
# minutes, past Qt Test's default five-minute limit per test function).
soak: setup-test build-release
	QT_QPA_PLATFORM=offscreen QUORVELA_MODEL_EVENTS=3000000 QUORVELA_MODEL_RUN=2000 \
		QTEST_FUNCTION_TIMEOUT=3600000 build/release/tests/model/tst_model -maxwarnings 1

# The window bench measures its probes offscreen, on a virtual X server and
# on headless Weston and Mutter.
bench: setup-bench build-bench
	build/bench/bench/engine_bench
	QT_QPA_PLATFORM=offscreen build/bench/bench/theme_bench
	bash bench/window_bench.sh build/bench/bench

# Three minutes of real running, then simulated draws; writes docs/fairness.png.
fairness: setup-bench build-bench
	QT_QPA_PLATFORM=offscreen build/bench/bench/fairness 60 100000 docs/fairness.png

# The state gallery in build/screenshots (a folder and a sheet per theme);
# the README's few are copied to docs/screenshots.
README_SHOTS = default/page1-finished default/page3-halted default/message-incomplete default/about \
	default/instructions sky/page1-running green/page2-finished silver/page3-running \
	noble/page1-halted msn/page2-running xp/page3-finished
screenshots: build-release
	rm -rf build/screenshots
	QT_QPA_PLATFORM=offscreen build/release/tests/gallery/screenshots build/screenshots
	mkdir -p docs/screenshots
	for shot in $(README_SHOTS); do cp build/screenshots/$$shot.png docs/screenshots/$$(echo $$shot | tr / -).png; done

# Regenerates the committed PNG sizes of the icon, and the About picture at
# twice the size it has on the screen, from their SVGs.
icons: build-release
	QT_QPA_PLATFORM=offscreen build/release/tools/iconrender resources/icons/quorvela.svg resources/icons/hicolor
	QT_QPA_PLATFORM=offscreen build/release/tools/iconrender resources/about/machine.svg resources/about/machine.png 500 416

format: setup-test
	clang-format -i $(SOURCES)

# Any finding fails (.clang-tidy makes every warning an error); a file that
# has not changed since a clean check is not checked again
# (scripts/tidy.py). The benchmarks are not in the release build's compile
# database. Part of make test, as the test "tidy".
tidy: setup-test build-release
	python3 scripts/tidy.py build/release

clean:
	rm -rf build
