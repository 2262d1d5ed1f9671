// The board: parsing every shipped level, dealing the largest one, and one frame of a full board
// with every good tweening.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/tween/Tweens.h"
#include "game/board/GameManager.h"
#include "game/board/LevelData.h"
#include "game/scenes/BoardScene.h"

namespace {

using namespace qm;

std::string Read(const std::string& rel) {
  // A file that cannot be read becomes empty text here, with no error raised.
  return ReadWholeFile(std::string(QM_ASSETS_DIR) + "/" + rel).text.value_or("");
}

BoardAssets ShippedAssets() {
  BoardAssets a;
  std::string err;
  GoodsCatalogue::Parse(Read("goods.json"), "goods.json", a.catalogue, err);
  a.mapData = {"map.txt", Read("levels/map.txt")};
  a.challMapData = {"chall_map.txt", Read("levels/chall_map.txt")};
  a.shelveData = {"shelves.json", Read("levels/shelves.json")};
  a.shelveChallData = {"chall_shelves.json", Read("levels/chall_shelves.json")};
  return a;
}

// Every goods line and both layout files, parsed and checked as the game does.
void BM_ParseAllLevelData(benchmark::State& state) {
  BoardAssets a = ShippedAssets();
  size_t levels = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the levels of one pass and not a multiple of the
    // iterations.
    levels = 0;
    for (const TextAsset* goods : {&a.mapData, &a.challMapData}) {
      auto lines = LevelData::SplitMapData(goods->text);
      for (size_t n = 0; n < lines.size(); ++n) {
        LevelGoods g;
        std::string err;
        // Only lines that translate are counted; n + 1 gives the line's number counted from 1.
        if (LevelData::TranslatePieces(lines[n], g, err, goods->name, static_cast<int>(n + 1))) ++levels;
        benchmark::DoNotOptimize(g);
      }
    }
    for (const TextAsset* layout : {&a.shelveData, &a.shelveChallData})
      benchmark::DoNotOptimize(LevelData::ParseLayouts(layout->text, layout->name));
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_ParseAllLevelData);

// A full board: 12 shelves of four full layers (144 goods), the most a layout fits on screen.
struct FullBoard {
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this initialiser
  // calls it.
  Scene& scene = engine.CreateScene("Bench");
  GameManager* gm = nullptr;
  LevelGoods level;
  FullBoard() {
    Log::SetEcho(false);
    gm = BuildBoard(scene, ShippedAssets());
    engine.Step(1);
    ShelveLayout layout;
    for (int k = 0; k < 12; ++k) {
      ShelveData d;
      // Three columns at x = -6.2, 0 and 6.2, and four rows going down from y = 27 in steps of 7.
      // Shelf 7, for example, is in column 1 and row 2, so it sits at (0, 13).
      d.position = Vector3S(k % 3 * 6.2f - 6.2f, 27.0f - (k / 3) * 7.0f, 0.0f);
      layout.push_back(d);
      std::vector<std::vector<int>> shelf;
      // Each layer holds three goods with ids from 1 to 40. The + 1 keeps out 0, which counts as
      // an empty place. Shelf 11, layer 3 gets 8, 15 and 33.
      for (int col = 0; col < 4; ++col)
        shelf.push_back({(k * 4 + col) % 40 + 1, (k + col) % 40 + 1, (col * 7 + k) % 40 + 1});
      level.push_back(shelf);
    }
    gm->CreateShelveByData(layout);
  }
  // Empties the board between deals. The shelves are created once, in the constructor, and are
  // dealt onto again after this. The step belongs to the clean-up, so call this with the timer
  // paused.
  void ClearGoods() {
    gm->allGoods.clear();
    gm->ClearShelves();
    engine.Step(1);  // deferred destroys
  }
};

void BM_DealLargestLevel(benchmark::State& state) {
  FullBoard board;
  for (auto _ : state) {
    state.PauseTiming();
    board.ClearGoods();
    // Each deal gets its own copy, made while the clock is stopped, so board.level stays whole for
    // the next iteration and copying is not timed.
    LevelGoods copy = board.level;
    state.ResumeTiming();
    board.gm->AddGoodsToShelves(copy);
  }
  state.counters["goods"] = static_cast<double>(board.gm->allGoods.size());
}
BENCHMARK(BM_DealLargestLevel)->Unit(benchmark::kMicrosecond);

// The shipped level (numbered or challenge) with the most goods, dealt as the game deals it.
void BM_DealLargestShippedLevel(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Scene& scene = engine.CreateScene("Bench");
  BoardAssets a = ShippedAssets();
  GameManager* gm = BuildBoard(scene, a);
  engine.Step(1);
  LevelGoods largest;
  ShelveLayout layout;
  size_t most = 0;
  for (bool challenge : {false, true}) {
    const TextAsset& goods = challenge ? a.challMapData : a.mapData;
    LayoutFile layouts = LevelData::ParseLayouts((challenge ? a.shelveChallData : a.shelveData).text, "");
    auto lines = LevelData::SplitMapData(goods.text);
    // Goods line n belongs with layout n, so the search ends at the shorter of the two lists.
    for (size_t n = 0; n < lines.size() && n < layouts.levels.size(); ++n) {
      LevelGoods g;
      std::string err;
      if (!LevelData::TranslatePieces(lines[n], g, err, goods.name, static_cast<int>(n + 1))) continue;
      size_t count = 0;
      // Zeros are empty places, so a layer of 5, 0, 7 adds two goods.
      for (auto& shelf : g)
        for (auto& layer : shelf)
          for (int v : layer) count += v != 0 ? 1 : 0;
      // The strict comparison keeps the first level found on a tie, and numbered levels are
      // searched before challenges.
      if (count > most) {
        most = count;
        largest = g;
        layout = layouts.levels[n];
      }
    }
  }
  // The shelves are built once, from the layout kept with the winning goods; the loop below only
  // clears and deals goods.
  gm->CreateShelveByData(layout);
  for (auto _ : state) {
    state.PauseTiming();
    gm->allGoods.clear();
    gm->ClearShelves();
    engine.Step(1);
    LevelGoods copy = largest;
    state.ResumeTiming();
    gm->AddGoodsToShelves(copy);
  }
  state.counters["goods"] = static_cast<double>(gm->allGoods.size());
  state.counters["shelves"] = static_cast<double>(layout.size());
}
BENCHMARK(BM_DealLargestShippedLevel)->Unit(benchmark::kMicrosecond);

// Times one engine step per iteration on a board that is dealt once and never reset, so each step
// carries on from the state the last one left.
void BM_FrameFullBoardAllGoodsTweening(benchmark::State& state) {
  FullBoard board;
  LevelGoods copy = board.level;
  board.gm->AddGoodsToShelves(copy);
  board.engine.StepFor(300);  // layers aligned
  // Handles that no longer lead to a good are skipped. With all 144 goods present this starts 288
  // tweens, two on each good.
  for (auto& h : board.gm->allGoods)
    if (Goods* g = h.get()) {
      // Endless back-and-forth loops keep both tweens running however many iterations the
      // benchmark takes; finite ones would end and leave later frames with less work.
      TweenLocalMoveY(g->transform(), -0.2f, 0.6f).SetLoops(-1, LoopType::Yoyo);
      TweenScale(g->transform(), 1.05f, 0.4f).SetLoops(-1, LoopType::Yoyo);
    }
  for (auto _ : state) board.engine.Step(1);
  state.counters["goods"] = static_cast<double>(board.gm->allGoods.size());
}
BENCHMARK(BM_FrameFullBoardAllGoodsTweening)->Unit(benchmark::kMicrosecond);

}  // namespace
