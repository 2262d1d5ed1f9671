# Everything a fresh machine needs: `make play` builds and starts the game, `make test` builds and
# runs every test (the normal build, then the sanitizer build).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=

.PHONY: bootstrap configure build play test test-fast test-asan check-levels bench clean fuzz-build fuzz fuzz-smoke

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
	  fuzz_builder fuzz_bridge_line fuzz_game_save

fuzz: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_TIME=$(FUZZ_TIME) FUZZ_PARALLEL=$(FUZZ_PARALLEL) FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run

fuzz-smoke: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_TIME=30 FUZZ_PARALLEL=$(FUZZ_PARALLEL) fuzz/run

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
