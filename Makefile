# Thin wrapper over CMake presets. PRESET=asan|tsan|debug|release picks another build for
# `make test`; the game, the demo and the benchmarks run from the release build.
PRESET ?= default
BUILD := build/$(PRESET)
RELEASE := build/release
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 180

.PHONY: deps configure build test release package run demo bench fuzz-build fuzz web serve-web format clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Also builds the content fuzzer (clang, its own preset), the release build and the web page, so
# a change that breaks any of them fails here.
test: build fuzz-build release web
	@ctest --preset $(PRESET) -j $(JOBS)

# -O3 with link-time optimisation and assertions off: the program and the benchmarks.
release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target lakerace benchmarks

# The Debian package of the shipped game: build/release/lakerace_VERSION_ARCH.deb.
package: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target lakerace
	@cpack --config $(RELEASE)/CPackConfig.cmake -G DEB -B $(RELEASE) >/dev/null
	@ls $(RELEASE)/lakerace_*.deb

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

# The game as a web site any static host serves: build/web/site (index.html, the program, its
# content, the install manifest, the offline service worker, compressed copies). The first run
# builds SDL2, Bullet and SQLite for WebAssembly from Debian's source packages (minutes; cached).
web: deps
	@tools/web/build-deps.sh
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@cd tests/web && npm ci --no-audit --no-fund --silent

# Serves the web site at http://127.0.0.1:$(PORT)/ (BIND=0.0.0.0 for a phone on the network).
PORT ?= 8080
BIND ?= 127.0.0.1
serve-web: web
	@python3 tools/web/serve.py --port $(PORT) --bind $(BIND)

bench: release
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
