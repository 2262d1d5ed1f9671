// The game's start as a player's launcher pays it: the real executable run headless for one frame
// (`--headless --frames 1`), on a fresh data folder (the first launch: the main scene built in the
// first frame) and again on the same folder (a later launch: the loading scene); and a first launch
// run on until level 1 is dealt (30 frames: its board is built in the second frame, its goods
// 0.2 s later). Each sample is one whole process, from the spawn to its exit, in wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/platform/ScratchFolder.h"

extern char** environ;

namespace qm {
namespace {

// The wall time of one run in milliseconds; negative when it could not start or did not exit 0.
double RunOnce(const std::string& dataDir, int frames = 1) {
  std::vector<std::string> args = {QM_GAME_PATH,           "--headless", "--frames",
                                   std::to_string(frames), "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Start(benchmark::State& state, bool later, int frames = 1) {
  std::vector<double> samples;
  for (auto _ : state) {
    state.PauseTiming();
    test::ScratchFolder dir;
    if (later && RunOnce(dir.path()) < 0) {
      state.SkipWithError("the game did not run: " QM_GAME_PATH);
      return;
    }
    state.ResumeTiming();
    const double ms = RunOnce(dir.path(), frames);
    if (ms < 0) {
      state.SkipWithError("the game did not run: " QM_GAME_PATH);
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    samples.push_back(ms);
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) state.counters["medianMs"] = samples[samples.size() / 2];
}

// 21 whole processes each, timed by their own clock.
void AsLaunches(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)->Repetitions(1);
}

void BM_HeadlessFirstLaunch(benchmark::State& state) { Start(state, false); }
BENCHMARK(BM_HeadlessFirstLaunch)->Apply(AsLaunches);

void BM_HeadlessFirstLaunchToLevel1Dealt(benchmark::State& state) { Start(state, false, 30); }
BENCHMARK(BM_HeadlessFirstLaunchToLevel1Dealt)->Apply(AsLaunches);

void BM_HeadlessLaterLaunch(benchmark::State& state) { Start(state, true); }
BENCHMARK(BM_HeadlessLaterLaunch)->Apply(AsLaunches);

}  // namespace
}  // namespace qm
