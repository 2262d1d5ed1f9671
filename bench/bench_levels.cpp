/*
 * Times the level checker and the solver over the level files under QM_ASSETS_DIR. Both benchmarks
 * read their files and parse the goods catalogue before the timed loop, so disk and catalogue
 * costs stay out of the figures. The first times a whole CheckSet. The second runs CheckSet once,
 * untimed, to rank the levels, then rebuilds the top level's board and times the Solver on that
 * alone.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/ReadFile.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LevelChecker.h"

namespace qm {
namespace {

GoodsCatalogue Catalogue() {
  // A missing text becomes an empty string, so Parse is called either way.
  const std::string goods = ReadWholeFile(std::string(QM_ASSETS_DIR) + "/goods.json").text.value_or("");
  GoodsCatalogue cat;
  std::string err;
  GoodsCatalogue::Parse(goods, "goods.json", cat, err);
  return cat;
}

// The whole shipped set as `quillmart-levels check` runs it: every board the deal can make solved,
// the difficulty played out.
void BM_CheckShippedLevelSet(benchmark::State& state) {
  LevelChecker checker(Catalogue());
  const LevelSetFiles files = LevelSetFiles::Read(std::string(QM_ASSETS_DIR) + "/levels");
  size_t faults = 0;
  for (auto _ : state) {
    SetReport r = checker.CheckSet(files);
    faults = r.faults.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["faults"] = static_cast<double>(faults);
}
BENCHMARK(BM_CheckShippedLevelSet)->Unit(benchmark::kMillisecond);

// The level that measures hardest, solved from scratch (search and the shorter-win pass).
void BM_SolveHardestLevel(benchmark::State& state) {
  LevelChecker::Options quick;
  // These options serve only the ranking pass; the timed Solver is not given them.
  quick.playouts = 100;
  LevelChecker checker(Catalogue(), quick);
  const LevelSetFiles files = LevelSetFiles::Read(std::string(QM_ASSETS_DIR) + "/levels");
  SetReport r = checker.CheckSet(files);
  // Points into r, so r must stay alive and unchanged until the label is set at the end. The
  // strict comparison keeps the first level on a tie, with levels looked at before challenges.
  const LevelReport* hardest = nullptr;
  for (const auto* list : {&r.levels, &r.challenges})
    for (const LevelReport& l : *list)
      if (!hardest || l.difficulty > hardest->difficulty) hardest = &l;
  if (!hardest) {
    state.SkipWithError("no levels");
    return;
  }
  LayoutFile lf = LevelData::ParseLayouts(hardest->challenge ? files.challShelves : files.shelves, "layout");
  LevelGoods goods;
  std::string err;
  LevelData::TranslatePieces(
      LevelData::SplitMapData(hardest->challenge ? files.challMap : files.map)[hardest->number - 1], goods,
      err, "map", hardest->number);
  // Level numbers count from 1 and the parsed lists from 0: level 12 is entry 11, here and in the
  // map data.
  const auto& layout = lf.levels[hardest->number - 1];
  SolverBoard board = DealVariants::BoardOf(DealVariants::InjectWeekly(goods, 2, hardest->number), layout);
  size_t moves = 0;
  long nodes = 0;
  for (auto _ : state) {
    SolveResult res = Solver(board).Solve();
    moves = res.moves.size();
    nodes = res.nodes;
  }
  state.SetLabel(hardest->Name());
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
