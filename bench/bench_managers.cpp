// What reaching a manager costs: the store's and the screen manager's Instance(), the two most
// called, in an engine with two scenes loaded and the managers in the second (the worst case: the
// lookup passes over a scene that has none).
#include <benchmark/benchmark.h>

#include "bench/ScratchDir.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"

namespace {

void BM_ManagerLookup(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::bench::ScratchDir dir;
  if (!dir.ok) {
    state.SkipWithError("no scratch folder");
    return;
  }
  qm::Folders::SetPersistent(dir.path);
  {
    qm::Engine engine;
    engine.CreateScene("Other");
    qm::Scene& main = engine.CreateScene("Main");
    main.CreateObject("DataPersistenceManager")->AddComponent<qm::DataPersistenceManager>();
    main.CreateObject("UIManager")->AddComponent<qm::UIManager>();
    for (auto _ : state) {
      benchmark::DoNotOptimize(qm::DataPersistenceManager::Instance());
      benchmark::DoNotOptimize(qm::UIManager::Instance());
    }
    state.SetItemsProcessed(state.iterations() * 2);
  }
  qm::Folders::Reset();
}
BENCHMARK(BM_ManagerLookup);

}  // namespace
