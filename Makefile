# Thin wrapper over the CMake presets; every target first installs what the
# machine lacks (scripts/setup.sh).
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: all setup build run test bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake --preset $(PRESET)

build: setup $(BUILD)/build.ninja
	cmake --build --preset $(PRESET)

run: build
	$(BUILD)/app/quorvela

test: build
	ctest --preset $(PRESET)

bench: build
	$(BUILD)/bench/engine_bench

clean:
	rm -rf build
