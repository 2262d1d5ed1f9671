#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/GameDataSerializer.h"

namespace {

// A save the size of a long-played game: full sticker lists, pending lives, many challenge times.
void FillPlayedRecord(qm::DataPersistenceManager& store) {
  for (const char* key : {"halloweenStickers", "christmasStickers", "campingStickers", "princessStickers",
                          "birthdayStickers", "completedTasks", "pickedChest"}) {
    auto& list = store.Get<std::vector<int>>(key);
    for (int i = 0; i < 12; ++i) list.push_back(i);
  }
  auto& lives = store.Get<std::vector<std::string>>("lifeRegainDates");
  for (int i = 0; i < 5; ++i) lives.push_back("12/23/2026 10:2" + std::to_string(i) + ":00 AM");
  auto& times = store.Get<std::vector<float>>("challengeCompleteTimes");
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
    for (auto _ : state) benchmark::DoNotOptimize(store.Set("gold", ++gold));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The serialising part alone.
void BM_SaveSerialise(benchmark::State& state) {
  qm::GameData d;
  d.challengeCompleteTimes.assign(40, 12.34f);
  for (auto _ : state) benchmark::DoNotOptimize(qm::GameDataSerializer::ToText(d));
}
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMicrosecond);

}  // namespace
