# Thin wrapper over CMake presets. PRESET=asan|tsan|debug picks another build.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 180

.PHONY: deps configure build test run demo bench fuzz-build fuzz format clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Also builds the content fuzzer (clang, its own preset), so a change that breaks it fails here.
test: build fuzz-build
	@ctest --preset $(PRESET) -j $(JOBS)

run: build
	@$(BUILD)/src/app/lakerace

demo: build
	@$(BUILD)/src/app/lakerace demo --level $(or $(LEVEL),1)

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Replays the committed seeds, then fuzzes for FUZZ_SECONDS; new inputs go to build/fuzz only.
fuzz: fuzz-build
	@ctest --preset fuzz
	@mkdir -p build/fuzz/corpus-work
	@build/fuzz/fuzz/content_fuzzer -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/content.dict \
		-print_final_stats=1 build/fuzz/corpus-work fuzz/corpus

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
