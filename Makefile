# Everything a fresh machine needs: `make play` builds and starts the game, `make test` builds and
# runs every test (the normal build, then the sanitizer build).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=

.PHONY: bootstrap configure build play test test-fast test-asan check-levels bench clean web serve-web test-web

bootstrap:
	@bash scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/quillmart $(ARGS)

test-fast: build
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

test-asan: bootstrap
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every shipped level and challenge proven winnable, fitting the screen, within its time.
check-levels: build
	./$(BUILD)/tools/quillmart-levels check --quiet

test: test-fast test-asan check-levels

bench: build
	./$(BUILD)/bench/qm_bench

# The game in a browser: build-web/ holds the page, its script, the WebAssembly module and the data.
# serve-web serves it on 127.0.0.1 (SERVE_ARGS="--bind 0.0.0.0" for a phone on the same network);
# test-web runs the browser tests in headless Chromium emulating a phone.
WEB_BUILD ?= build-web
SERVE_ARGS ?=
web:
	@bash scripts/bootstrap --web
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S app/web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@python3 scripts/serve-web --dir $(WEB_BUILD) $(SERVE_ARGS)

test-web: web
	cd tests/web && QM_WEB_BUILD=$(abspath $(WEB_BUILD)) node --test --test-concurrency=1 tests/

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
