// The frame time of the busiest shipped level as the player sees it: the whole game started
// in-process (loading scene, main scene, board, every screen), the level with the most goods started
// through the bridge as a player's tap would, every good dealt and the HUD up. Two figures: the
// frame's update alone (what a headless run pays) and update plus the GL draw at 720 x 1280 on
// whatever GL the SDL offscreen driver gives (Mesa's llvmpipe here), the draw waited for with
// glFinish so the software rasteriser's work is counted. Each sample is one frame; the counters give
// the median and the 99th percentile in milliseconds. QM_BENCH_QUICK=1 measures 60 frames, not 600.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GLRenderer.h"
#include "game/GameApp.h"
#include "game/board/LevelData.h"
#include "tests/platform/ScratchFolder.h"

namespace qm {
namespace {

struct Busiest {
  bool challenge = false;
  int number = 0;
  size_t goods = 0;
};

std::string ReadFile(const std::string& path) { return ReadWholeFile(path).text.value_or(""); }

// The shipped level (numbered or challenge) whose goods line holds the most goods.
Busiest FindBusiest() {
  Busiest best;
  const std::string folder = GameApp::DefaultLevelsFolder();
  for (bool challenge : {false, true}) {
    const std::string name = challenge ? "chall_map.txt" : "map.txt";
    auto lines = LevelData::SplitMapData(ReadFile(folder + "/" + name));
    for (size_t n = 0; n < lines.size(); ++n) {
      LevelGoods g;
      std::string err;
      if (!LevelData::TranslatePieces(lines[n], g, err, name, static_cast<int>(n + 1))) continue;
      size_t count = 0;
      for (auto& shelf : g)
        for (auto& layer : shelf)
          for (int v : layer) count += v != 0 ? 1 : 0;
      if (count > best.goods) best = {challenge, static_cast<int>(n + 1), count};
    }
  }
  return best;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// menu: the home page instead of the level, its counters and side buttons up and a tab slide
// always running (a tab tapped every 20 frames, outside the timed part; a slide takes 18).
// chosen: that level instead of the busiest.
void Measure(benchmark::State& state, bool draw, bool menu = false,
             std::optional<Busiest> chosen = std::nullopt) {
  Log::SetEcho(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<Window> window;
  std::unique_ptr<GLRenderer> renderer;
  if (draw) {
    WindowConfig config;
    config.vsync = false;
    config.fitToDisplay = false;
    window = Window::Create(config);
    if (window) renderer = GLRenderer::Create(window->IsGles(), window->Width(), window->Height());
    if (!renderer) {
      state.SkipWithError("no GL context (SDL offscreen driver with Mesa needed)");
      return;
    }
    const Letterbox box = renderer->Screen();
    Screen::SetSize(box.width, box.height);
  } else {
    Screen::SetSize(720, 1280);
  }
  const Busiest level = chosen ? *chosen : FindBusiest();
  test::ScratchFolder dir;
  std::vector<double> ms, submitMs;  // the whole frame; the draw's calls before the wait
  size_t goodsOnBoard = 0;
  {
    Engine engine;
    Bridge bridge(engine);
    GameOptions options;
    options.dataDir = dir.path();
    GameApp::Start(engine, options);
    auto ask = [&](const nlohmann::json& line) {
      return nlohmann::json::parse(bridge.HandleLine(line.dump()));
    };
    ask({{"cmd", "ads"}, {"kind", "interstitial"}, {"fill", false}});
    if (menu)
      for (auto& [key, value] :
           std::vector<std::pair<const char*, int>>{{"unlockedLevel", 9}, {"gold", 1250}})
        ask({{"cmd", "set"}, {"key", key}, {"value", value}});
    ask({{"cmd", "step"}, {"frames", 1}});
    ask({{"cmd", "wait"}, {"ms", 1700}});  // the opening wipe
    nlohmann::json started = menu ? ask({{"cmd", "menu"}})
                             : level.challenge
                                 ? ask({{"cmd", "start_challenge"}, {"challenge", level.number}})
                                 : ask({{"cmd", "start_level"}, {"level", level.number}});
    ask({{"cmd", "wait"}, {"ms", 1500}});  // the HUD's show and the deal settle
    nlohmann::json board = ask({{"cmd", "board"}});
    for (auto& s : board["value"]["shelves"])
      for (auto& layer : s["layers"]) goodsOnBoard += layer.size();
    if (!draw && !menu) {
      // One move, so the level's countdown runs as in play: the first good that goes somewhere.
      const int shelves = static_cast<int>(board["value"]["shelves"].size());
      bool moved = false;
      for (int from = 0; from < shelves && !moved; ++from)
        for (int spot = 0; spot < 3 && !moved; ++spot)
          for (int to = 0; to < shelves && !moved; ++to)
            if (to != from)
              moved = ask({{"cmd", "move"}, {"from", from}, {"spot", spot}, {"to", to}}).value("ok", false);
      ask({{"cmd", "wait"}, {"ms", 1000}});
    }
    const int frames = std::getenv("QM_BENCH_QUICK") ? 60 : 600;
    // Warm-up: caches, glyphs, the atlas, and the pictures that a window's frames would have
    // prepared ahead during the waits above (which drew nothing).
    for (int i = 0; i < 30 || (renderer && renderer->PicturesToPrepare() > 0 && i < 1200); ++i) {
      engine.Frame(1.0 / 60.0);
      if (renderer) renderer->Render(engine);
    }
    if (renderer) gl::Finish();
    const int redrawsBefore = renderer ? renderer->LayerRedraws() : 0;
    for (auto _ : state) {
      for (int i = 0; i < frames; ++i) {
        using Clock = std::chrono::steady_clock;
        auto since = [](Clock::time_point t) {
          return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        };
        if (menu && i % 20 == 0)
          ask({{"cmd", "tap"},
               {"path", (i / 20) % 2 ? "Canvas/MenuUI/TabBar/HomeTab" : "Canvas/MenuUI/TabBar/ShopTab"}});
        const auto t0 = Clock::now();
        engine.Frame(1.0 / 60.0);
        if (renderer) {
          const auto t1 = Clock::now();
          renderer->Render(engine);
          submitMs.push_back(since(t1));
          gl::Finish();
        }
        ms.push_back(since(t0));
      }
    }
    if (const char* dump = std::getenv("QM_BENCH_DUMP"); dump && renderer) renderer->CapturePng(dump);
    if (renderer) {
      state.counters["drawCalls"] = double(renderer->LastStats().drawCalls);
      state.counters["triangles"] = double(renderer->LastStats().triangles);
      // How often the still layer was drawn again while measured (0 when it is off).
      state.counters["layerRedraws"] = double(renderer->LayerRedraws() - redrawsBefore);
    }
    if (!started.value("ok", false)) {
      static std::string why;
      why = (menu ? "the menu is not up: " : "the busiest level did not start: ") +
            started.dump().substr(0, 300);
      state.SkipWithError(why.c_str());
    }
  }
  Folders::Reset();
  state.counters["level"] = level.challenge ? -level.number : level.number;  // negative: a challenge
  state.counters["goods"] = double(goodsOnBoard);
  state.counters["medianMs"] = Percentile(ms, 0.5);
  state.counters["p99Ms"] = Percentile(ms, 0.99);
  state.counters["maxMs"] = Percentile(ms, 1.0);
  if (draw) state.counters["submitMedianMs"] = Percentile(submitMs, 0.5);
  // A headless run's speed: game time per wall time at the median frame.
  if (!draw && !menu) state.counters["xRealTime"] = 1000.0 / 60.0 / Percentile(ms, 0.5);
}

void BM_FrameBusiestLevelUpdate(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_FrameBusiestLevelUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FrameBusiestLevelUpdateDraw(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_FrameBusiestLevelUpdateDraw)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with every renderer on its near mesh: what the far meshes save, in the same run.
void BM_FrameBusiestLevelUpdateDrawNearMeshesOnly(benchmark::State& state) {
  DrawListBuilder::SetLevelsOfDetail(false);
  Measure(state, true);
  DrawListBuilder::SetLevelsOfDetail(true);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawNearMeshesOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the front meshes off (small goods draw their whole far mesh): what leaving out the
// faces turned away from the board camera saves, in the same run.
void BM_FrameBusiestLevelUpdateDrawFarMeshesOnly(benchmark::State& state) {
  DrawListBuilder::SetFrontMeshes(false);
  Measure(state, true);
  DrawListBuilder::SetFrontMeshes(true);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawFarMeshesOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

// Update plus draw with the renderer's choices forced (then back to its own), in the same run.
void MeasureForced(benchmark::State& state, GLRenderer::Batching batching, GLRenderer::Layer layer,
                   std::optional<Busiest> chosen = std::nullopt) {
  GLRenderer::SetDrawBatching(batching);
  GLRenderer::SetStillLayer(layer);
  Measure(state, true, false, chosen);
  GLRenderer::SetDrawBatching(GLRenderer::Batching::Auto);
  GLRenderer::SetStillLayer(GLRenderer::Layer::Auto);
}
constexpr auto kAutoBatching = GLRenderer::Batching::Auto;
constexpr auto kAutoLayer = GLRenderer::Layer::Auto;

// Still shelves merged and goods instanced forced on (on two cores the software rasteriser's default
// draws every item on its own), and forced off.
void BM_FrameBusiestLevelUpdateDrawBatched(benchmark::State& state) {
  MeasureForced(state, GLRenderer::Batching::On, kAutoLayer);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawBatched)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FrameBusiestLevelUpdateDrawUnbatched(benchmark::State& state) {
  MeasureForced(state, GLRenderer::Batching::Off, kAutoLayer);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawUnbatched)->Unit(benchmark::kMillisecond)->Iterations(1);

// The backdrops and still shelves drawn once into a layer each frame starts from (the default on a
// software rasteriser only), forced on and off.
void BM_FrameBusiestLevelUpdateDrawLayered(benchmark::State& state) {
  MeasureForced(state, kAutoBatching, GLRenderer::Layer::On);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawLayered)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FrameBusiestLevelUpdateDrawUnlayered(benchmark::State& state) {
  MeasureForced(state, kAutoBatching, GLRenderer::Layer::Off);
}
BENCHMARK(BM_FrameBusiestLevelUpdateDrawUnlayered)->Unit(benchmark::kMillisecond)->Iterations(1);

// Update plus draw by level, for the curve of frame time against triangles: (challenge?, number).
void BM_FrameLevelUpdateDraw(benchmark::State& state) {
  Measure(state, true, false, Busiest{state.range(0) != 0, static_cast<int>(state.range(1)), 0});
}
BENCHMARK(BM_FrameLevelUpdateDraw)
    ->Args({0, 1})
    ->Args({0, 30})
    ->Args({1, 9})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same levels with the still layer forced: (challenge?, number, layer on?).
void BM_FrameLevelUpdateDrawLayer(benchmark::State& state) {
  MeasureForced(state, kAutoBatching, state.range(2) != 0 ? GLRenderer::Layer::On : GLRenderer::Layer::Off,
                Busiest{state.range(0) != 0, static_cast<int>(state.range(1)), 0});
}
BENCHMARK(BM_FrameLevelUpdateDrawLayer)
    ->Args({0, 1, 1})
    ->Args({0, 1, 0})
    ->Args({0, 30, 1})
    ->Args({0, 30, 0})
    ->Args({1, 9, 1})
    ->Args({1, 9, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FrameMenuUpdate(benchmark::State& state) { Measure(state, false, true); }
BENCHMARK(BM_FrameMenuUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FrameMenuUpdateDraw(benchmark::State& state) { Measure(state, true, true); }
BENCHMARK(BM_FrameMenuUpdateDraw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qm
