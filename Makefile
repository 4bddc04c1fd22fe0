# Thin wrapper over CMake presets. PRESET=asan|tsan|debug|release picks another build for
# `make test`; the game, the demo and the benchmarks run from the release build.
PRESET ?= default
BUILD := build/$(PRESET)
RELEASE := build/release
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 180

.PHONY: deps configure build test release run demo bench fuzz-build fuzz format clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Also builds the content fuzzer (clang, its own preset), so a change that breaks it fails here.
test: build fuzz-build
	@ctest --preset $(PRESET) -j $(JOBS)

# -O3 with link-time optimisation and assertions off: the program and the benchmarks.
release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target lakerace benchmarks

run: release
	@$(RELEASE)/src/app/lakerace

demo: release
	@$(RELEASE)/src/app/lakerace demo --level $(or $(LEVEL),1)

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Replays the committed seeds, then fuzzes for FUZZ_SECONDS; new inputs go to build/fuzz only.
fuzz: fuzz-build
	@ctest --preset fuzz
	@mkdir -p build/fuzz/corpus-work
	@build/fuzz/fuzz/content_fuzzer -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/content.dict \
		-print_final_stats=1 build/fuzz/corpus-work fuzz/corpus

bench: release
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
