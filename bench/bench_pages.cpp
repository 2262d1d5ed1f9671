// The menu pages' painted pictures: what the first scene pays to paint them (each is painted once
// per process and then shared).
#include <benchmark/benchmark.h>

#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/PageArt.h"

namespace qm {
namespace {

// The five theme backdrops at the size the board's materials use.
void BM_PaintThemeBackdrops(benchmark::State& state) {
  for (auto _ : state)
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      benchmark::DoNotOptimize(
          BackdropArt::PaintWindow(t, 400, 700, false, BackdropArt::kVisibleShare, true));
  state.SetLabel("5 backdrops, 400 x 700");
}
BENCHMARK(BM_PaintThemeBackdrops)->Unit(benchmark::kMillisecond);

// The background list's ten previews (owned and greyed), cut from the painted backdrops.
void BM_ThemePreviews(benchmark::State& state) {
  BackdropArt::ThemeMaterials();
  for (auto _ : state)
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      for (bool dim : {false, true}) benchmark::DoNotOptimize(BackdropArt::Preview(t, dim));
}
BENCHMARK(BM_ThemePreviews)->Unit(benchmark::kMillisecond);

// Every sprite of the pages painted: the challenge pictures and frames, day icons, chests, title
// plates and frames (each list once; the benchmark's first pass pays, the later ones reuse).
void BM_PaintPageSprites(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PageArt::ChallengePictures());
    benchmark::DoNotOptimize(PageArt::CardFrames());
    benchmark::DoNotOptimize(PageArt::DailyIcons());
    benchmark::DoNotOptimize(PageArt::ChestStates());
    benchmark::DoNotOptimize(PageArt::ThemeTitlePlates(true));
    benchmark::DoNotOptimize(PageArt::ThemeFrames());
  }
}
BENCHMARK(BM_PaintPageSprites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qm
