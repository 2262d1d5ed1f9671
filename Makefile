# Everything a fresh machine needs: `make play` builds and starts the game, `make test` builds and
# runs every test (the normal build, then the sanitizer build).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
ARGS ?=

.PHONY: bootstrap configure build play test test-fast test-asan test-tsan lint check-levels bench clean soak \
  web serve-web test-web fuzz-build fuzz fuzz-smoke install package test-package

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
	@# The bot is ten times slower under the sanitizers: a few runs here, hundreds in `make soak`.
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QM_BOT_RUNS=8 \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer over the tests that cross threads: the audio mixer's callback thread and the save
# store. Not part of `make test` (its own build, slow); gcc's -fsanitize=thread.
TSAN_TESTS ?= Audio|Mixer|Voice|Sfx|Sound|WavFile|Save|GameData|AtomicFile
test-tsan: bootstrap
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target qm_tests quillmart
	cd $(TSAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# clang-tidy (.clang-tidy) over our code in the normal build's compile database; any finding fails.
lint: configure
	run-clang-tidy-14 -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(engine|game|app|tools)/.*\.cpp$$' >$(BUILD)/lint.log 2>&1 \
	  || { grep -E 'warning:|error:' $(BUILD)/lint.log | sort -u; exit 1; }
	@echo "lint: clean"

# Every shipped level and challenge proven winnable, fitting the screen, within its time.
check-levels: build
	./$(BUILD)/tools/quillmart-levels check --quiet

test: test-fast test-package test-asan check-levels

# The game installed FHS style under PREFIX (bin/, share/quillmart/, the desktop entry, icons,
# metainfo, manual); DESTDIR=/stage puts it under /stage/PREFIX, as a packager's staging does.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of the normal build: $(BUILD)/quillmart_<version>_<arch>.deb, for
# `apt install ./$(BUILD)/quillmart_*.deb`. test-package builds it and checks its list of files.
package: build
	@cd $(BUILD) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@ls $(BUILD)/quillmart_*.deb

test-package: package
	bash packaging/check-package $(BUILD)

# The bot (tests/bot/BotTest.cpp) at length under the sanitizers: SOAK_RUNS runs of every level and
# challenge with the awkward moments of BOT_INJECT (default every kind: replay, exit, hammer, settings,
# escape and release-over-the-HUD; BOT_INJECT=replay,hammer names fewer).
# A run takes about 0.2 s in the normal build and several seconds under the sanitizers.
SOAK_RUNS ?= 310
BOT_INJECT ?=
soak: bootstrap
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@bash scripts/bot-soak $(ASAN_BUILD) $(SOAK_RUNS) $(JOBS) $(BOT_INJECT)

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


# libFuzzer targets (fuzz/) under clang 14 with AddressSanitizer and UndefinedBehaviorSanitizer.
# `make fuzz FUZZ_TIME=600` runs each for that many seconds (FUZZ_PARALLEL at a time, FUZZ_RUNS
# inputs at most); `make fuzz-smoke` runs each for 30 s and fails on any finding.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_PARALLEL ?= 2
fuzz-build: bootstrap
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_goods_text fuzz_layout fuzz_save fuzz_catalogue \
	  fuzz_builder fuzz_bridge_line fuzz_game_save fuzz_remote_config

fuzz: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_TIME=$(FUZZ_TIME) FUZZ_PARALLEL=$(FUZZ_PARALLEL) FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run

fuzz-smoke: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_TIME=30 FUZZ_PARALLEL=$(FUZZ_PARALLEL) fuzz/run

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
