# Presswork: the set-up commands. Every target installs the Debian packages it needs first.
#   make play    build and start the game (in a window when there is a display, else headless)
#   make test    build and run every test: desktop, sanitizers, the web build under node and in chromium
#   make build   build the desktop preset only
#   make bench   every budget beside its measured figure (make bench-engine: all engine benchmarks,
#                make bench-web: the web start step by step)
#   make balance-plot   let the bot play (BALANCE_SECONDS, 6 game hours) and draw docs/balance.svg
#   make web     build the game for the browser; make serve builds and serves it on 127.0.0.1
#   make clean   remove every build folder

SHELL := /bin/bash
JOBS ?= $(shell nproc)
export NODE_OPTIONS := --no-experimental-fetch
# em++ links at -O2 need Debian's node modules (acorn) on the module path.
export NODE_PATH := /usr/share/nodejs

.PHONY: play test build bench clean deps deps-web test-desktop test-asan test-web web serve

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

# The desktop tests include the windowed client's end-to-end run under Xvfb (the e2e group).
test-desktop:
	@scripts/install-deps.sh build desktop e2e
	@$(MAKE) --no-print-directory build
	ctest --preset desktop -j $(JOBS)

# The desktop client's budgets (frame time, draw calls, start-up, idle CPU) under Xvfb.
.PHONY: bench-client
bench-client:
	@scripts/install-deps.sh build desktop e2e
	@$(MAKE) --no-print-directory build
	bench/client/desktop_budgets.sh build/desktop/apps/desktop/presswork

test-asan: deps
	cmake --preset debug-asan >/dev/null
	cmake --build --preset debug-asan -j $(JOBS)
	ctest --preset debug-asan -j $(JOBS)

# The browser test also needs chromium (e2e); it installs playwright-core under build/web itself.
test-web: deps deps-web
	@scripts/install-deps.sh e2e
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)
	ctest --preset web -j $(JOBS)

# The game in the browser: build/web/apps/web/site/ (index.html, presswork.js, presswork.wasm,
# remote-config.json), ready for any static file server.
web: deps deps-web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS) --target presswork-web
	@du -cb build/web/apps/web/site/* | tail -1 | awk '{printf "web: build/web/apps/web/site/ (%.2f MB)\n", $$1 / 1e6}'

# Builds the site and serves it on this machine only, on a free port.
serve: web
	@port=$$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'); \
	  echo "serving http://127.0.0.1:$$port/ (Ctrl-C stops)"; \
	  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/apps/web/site $$port

# The bot's six hours drawn as docs/balance.svg (balance, income per second, purchases).
BALANCE_SECONDS ?= 21600
.PHONY: balance-plot
balance-plot: build
	@scripts/install-deps.sh plot
	@rm -rf build/balance/data && mkdir -p build/balance
	build/desktop/apps/cli/presswork-cli --bot --seconds $(BALANCE_SECONDS) --seed 1 \
	  --data-dir build/balance/data > build/balance/bot.jsonl 2>/dev/null
	/usr/bin/python3 tools/balance_plot.py build/balance/bot.jsonl docs/balance.svg
	@echo "balance-plot: docs/balance.svg"

# Every budget beside its measured figure in one table (bench/budgets.py): engine, bot speed,
# desktop client under Xvfb, web size and start (timed in chromium when a web build is there).
bench:
	@scripts/install-deps.sh build desktop e2e
	@$(MAKE) --no-print-directory build
	python3 bench/budgets.py

# The web build's start, step by step, in headless chromium: nine first visits one at a time,
# median and best (bench/web/start-timing.mjs; playwright-core comes with make test-web).
.PHONY: bench-web
bench-web: web
	env -u NODE_OPTIONS node bench/web/start-timing.mjs build/web/apps/web/site build/web/browser-tools \
	  build/web/artifacts/start-figures.json 9

# Every engine benchmark, in Google Benchmark's own table.
.PHONY: bench-engine
bench-engine: build
	build/desktop/bench/engine_bench --benchmark_min_time=0.2

clean:
	rm -rf build
