// The menu pages' painted pictures: what painting them costs (each is painted the first time it is
// drawn, once per process, and then shared; a headless run paints none).
#include <benchmark/benchmark.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Sprite.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/PageArt.h"

namespace qm {
namespace {

// The five theme backdrops at the size the board's materials use.
void BM_PaintThemeBackdrops(benchmark::State& state) {
  for (auto _ : state)
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      benchmark::DoNotOptimize(
          BackdropArt::PaintWindow(t, 400, 700, false, BackdropArt::kVisibleShare, true)->Pixels().data());
  state.SetLabel("5 backdrops, 400 x 700");
}
BENCHMARK(BM_PaintThemeBackdrops)->Unit(benchmark::kMillisecond);

// The background list's ten previews (owned and greyed), cut from the painted backdrops.
void BM_ThemePreviews(benchmark::State& state) {
  for (const auto& m : BackdropArt::ThemeMaterials()) m->texture->Pixels();
  for (auto _ : state)
    for (int t = 0; t < BackdropArt::kThemeCount; ++t)
      for (bool dim : {false, true}) benchmark::DoNotOptimize(BackdropArt::Preview(t, dim)->Pixels().data());
}
BENCHMARK(BM_ThemePreviews)->Unit(benchmark::kMillisecond);

// Every sprite of the pages painted: the challenge pictures and frames, day icons, chests, title
// plates and frames (each list once; the benchmark's first pass pays, the later ones reuse).
void BM_PaintPageSprites(benchmark::State& state) {
  for (auto _ : state)
    for (const PageArt::Sprites* list :
         {&PageArt::ChallengePictures(), &PageArt::CardFrames(), &PageArt::DailyIcons(),
          &PageArt::ChestStates(), &PageArt::ThemeTitlePlates(true), &PageArt::ThemeFrames()})
      for (const auto& sprite : *list)
        if (auto tex = TextureLibrary::Find(sprite->name)) benchmark::DoNotOptimize(tex->Pixels().data());
}
BENCHMARK(BM_PaintPageSprites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qm
