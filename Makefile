# Presswork: the set-up commands. Every target installs the Debian packages it needs first.
#   make play    build and start the game (in a window when there is a display, else headless)
#   make test    build and run every test: desktop, sanitizers, and the web build under node
#   make build   build the desktop preset only
#   make bench   build and run the benchmarks
#   make clean   remove every build folder

SHELL := /bin/bash
JOBS ?= $(shell nproc)
export NODE_OPTIONS := --no-experimental-fetch
# em++ links at -O2 need Debian's node modules (acorn) on the module path.
export NODE_PATH := /usr/share/nodejs

.PHONY: play test build bench clean deps deps-web test-desktop test-asan test-web

deps:
	@scripts/install-deps.sh build

deps-web:
	@scripts/install-deps.sh web

build: deps
	cmake --preset desktop >/dev/null
	cmake --build --preset desktop -j $(JOBS)

# The game in a window when there is a display; otherwise a short headless session: start, the
# first tap, ten seconds.
play:
	@scripts/install-deps.sh build desktop
	@$(MAKE) --no-print-directory build
	@if [[ -x build/desktop/apps/desktop/presswork && -n "$${DISPLAY}$${WAYLAND_DISPLAY}" ]]; then \
	  build/desktop/apps/desktop/presswork; \
	else \
	  printf 'advance 2\ntap InputCanvas\nadvance 8\nstate\nquit\n' | build/desktop/apps/cli/presswork-cli; \
	fi

test: test-desktop test-asan test-web

test-desktop: build
	ctest --preset desktop -j $(JOBS)

test-asan: deps
	cmake --preset debug-asan >/dev/null
	cmake --build --preset debug-asan -j $(JOBS)
	ctest --preset debug-asan -j $(JOBS)

test-web: deps deps-web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)
	ctest --preset web -j $(JOBS)

bench: build
	build/desktop/bench/engine_bench --benchmark_min_time=0.2

clean:
	rm -rf build
