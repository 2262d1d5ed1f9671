#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ScratchDir.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/GameDataSerializer.h"

namespace {

// A save the size of a long-played game: full sticker lists, pending lives, many challenge times.
void FillPlayedRecord(qm::DataPersistenceManager& store) {
  for (const char* key : {"halloweenStickers", "christmasStickers", "campingStickers", "princessStickers",
                          "birthdayStickers", "completedTasks", "pickedChest"}) {
    auto& list = store.GetByName<std::vector<int>>(key);
    for (int i = 0; i < 12; ++i) list.push_back(i);
  }
  auto& lives = store.GetByName<std::vector<std::string>>("lifeRegainDates");
  for (int i = 0; i < 5; ++i) lives.push_back("12/23/2026 10:2" + std::to_string(i) + ":00 AM");
  auto& times = store.GetByName<std::vector<float>>("challengeCompleteTimes");
  for (int i = 0; i < 40; ++i) times.push_back(10.0f + i * 1.37f);
}

// One Set: serialise the record, write it to a temporary file, sync, rename over the save.
void BM_SaveSet(benchmark::State& state) {
  qm::Log::SetEcho(false);
  std::string folder = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    qm::DataPersistenceManager store;
    store.Open(folder);
    FillPlayedRecord(store);
    int gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetByName("gold", ++gold));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

using qm::bench::ScratchDir;

// What completing a level sets in its frame: stars into the chest, clover, gold, the next level.
const char* const kLevelCompleteKeys[] = {"starAmount", "chestStarAmount", "clover",
                                          "gold",       "unlockedLevel",   "randomCurrentLevel"};

struct LevelCompleteSetter : qm::Component {
  int value = 0;
  void Update() override {
    ++value;
    for (const char* key : kLevelCompleteKeys) qm::DataPersistenceManager::Instance()->SetByName(key, value);
  }
};

// The frame that completes a level, as the game runs it: six keys set, one write at its end.
void BM_SaveLevelCompleteFrame(benchmark::State& state) {
  qm::Log::SetEcho(false);
  ScratchDir dir;
  if (!dir.ok) return state.SkipWithError("no scratch folder");
  qm::Folders::SetPersistent(dir.path);
  {
    qm::Engine engine;
    qm::Scene& scene = engine.CreateScene("Bench");
    auto* store = scene.CreateObject("DataPersistenceManager")->AddComponent<qm::DataPersistenceManager>();
    FillPlayedRecord(*store);
    scene.CreateObject("Setter")->AddComponent<LevelCompleteSetter>();
    const uint64_t writes = qm::AtomicFile::ReplaceCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["replaces/frame"] = static_cast<double>(qm::AtomicFile::ReplaceCount() - writes) /
                                       static_cast<double>(state.iterations());
  }
  qm::Folders::Reset();
}
BENCHMARK(BM_SaveLevelCompleteFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same six keys on a store that writes on every Set (one replace each), as it did before.
void BM_SaveLevelCompleteSixWrites(benchmark::State& state) {
  qm::Log::SetEcho(false);
  ScratchDir dir;
  if (!dir.ok) return state.SkipWithError("no scratch folder");
  qm::DataPersistenceManager store;
  store.Open(dir.path);
  FillPlayedRecord(store);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const char* key : kLevelCompleteKeys) benchmark::DoNotOptimize(store.SetByName(key, value));
  }
}
BENCHMARK(BM_SaveLevelCompleteSixWrites)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: one replace of a file of the save's size with the plain system calls (write a
// temporary file, fdatasync, rename), no serialising.
void BM_SavePlainSystemCalls(benchmark::State& state) {
  ScratchDir dir;
  if (!dir.ok) return state.SkipWithError("no scratch folder");
  qm::DataPersistenceManager store;
  store.Open(dir.path);
  FillPlayedRecord(store);
  const std::string text = qm::GameDataSerializer::ToText(*store.gameData());
  const std::string path = dir.path + "/savegame.json", temp = path + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fdatasync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
  }
}
BENCHMARK(BM_SavePlainSystemCalls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The serialising part alone.
void BM_SaveSerialise(benchmark::State& state) {
  qm::GameData d;
  d.challengeCompleteTimes.assign(40, 12.34f);
  for (auto _ : state) benchmark::DoNotOptimize(qm::GameDataSerializer::ToText(d));
}
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMicrosecond);

}  // namespace
