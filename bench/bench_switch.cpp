// Screen changes end to end, as a player sees them: the whole game started in-process with the GL
// renderer at 720 x 1280, the change started by tapping its real button, and the frames run as the
// window runs them (each frame advances game time by the wall time the one before took, at least
// 1/60 s, at most a third of a second), every draw waited for with glFinish. Counters, in seconds
// of game time from the tap: `switchS` (the next screen shown), `readyS` (the board dealt, or the
// menu up), `openS` (the hole starts opening), `endS` (the wipe gone: the change is over); the same
// length in wall time (`wallS`), and the largest single frame inside it (`maxFrameMs`, at
// `maxFrameAtS`).
// The wipe itself: shut at 0.8 s, the switch at 1.5 s, opening from 3.0 s to 3.8 s.
// QM_TOUR_TRACE=1 prints every frame over 35 ms (with its update's share) and the tour's steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/GameApp.h"
#include "game/board/GameManager.h"
#include "game/board/solver/Solver.h"
#include "game/ui/Transition.h"
#include "tests/levels/BridgeBoard.h"
#include "tests/platform/ScratchFolder.h"

namespace qm {
namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

struct SwitchRun {
  std::unique_ptr<Window> window;
  std::unique_ptr<GLRenderer> renderer;
  test::ScratchFolder dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Bridge> bridge;
  double lastFrameS = 1.0 / 60.0;
  double peakS = 0;  // the longest frame since it was last reset
  int over50 = 0;    // frames over 50 ms

  bool Open() {
    Log::SetEcho(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowConfig config;
    config.vsync = false;
    config.fitToDisplay = false;
    window = Window::Create(config);
    if (window) renderer = GLRenderer::Create(window->IsGles(), window->Width(), window->Height());
    if (!renderer) return false;
    const Letterbox box = renderer->Screen();
    Screen::SetSize(box.width, box.height);
    engine = std::make_unique<Engine>();
    bridge = std::make_unique<Bridge>(*engine);
    GameOptions options;
    options.dataDir = dir.path();
    GameApp::Start(*engine, options);
    Ask({{"cmd", "ads"}, {"kind", "interstitial"}, {"fill", false}});
    return true;
  }
  ~SwitchRun() {
    bridge.reset();
    engine.reset();
    Folders::Reset();
  }
  json Ask(const json& line) { return json::parse(bridge->HandleLine(line.dump())); }
  json Value(const json& line) { return Ask(line)["value"]; }

  // One frame as the window runs it; its wall time in seconds.
  double Frame() {
    const auto t0 = Clock::now();
    engine->Frame(std::clamp(lastFrameS, 1.0 / 60.0, Time::kMaximumDeltaTime));
    const auto t1 = Clock::now();
    renderer->Render(*engine);
    gl::Finish();
    lastFrameS = std::chrono::duration<double>(Clock::now() - t0).count();
    peakS = std::max(peakS, lastFrameS);
    if (getenv("QM_TOUR_TRACE") && lastFrameS > 0.035)
      fprintf(stderr, "  frame %.1f ms, update %.1f ms\n", lastFrameS * 1e3,
              std::chrono::duration<double, std::milli>(t1 - t0).count());
    over50 += lastFrameS > 0.05 ? 1 : 0;
    return lastFrameS;
  }
  void Frames(double seconds) {
    for (double s = 0; s < seconds;) s += std::max(Frame(), 1.0 / 60.0);
  }

  Transition* Wipe() const {
    Object* o = engine->Find("Canvas/Transition");
    return o ? o->GetComponent<Transition>() : nullptr;
  }
  bool Active(const char* path) const {
    Object* o = engine->Find(path);
    return o && o->activeInHierarchy();
  }
  bool Tap(const std::string& path) { return Ask({{"cmd", "tap"}, {"path", path}}).value("ok", false); }

  // The game opened on the home page of `level` (the opening wipe and the menu's show run); with
  // `play`, Play tapped and the level's change run out. False, with the reason set, when it fails.
  bool ToHome(benchmark::State& state, int level, bool play) {
    if (!Open()) {
      state.SkipWithError("no GL context (SDL offscreen driver with Mesa needed)");
      return false;
    }
    Ask({{"cmd", "set"}, {"key", "unlockedLevel"}, {"value", level}});
    Frame();
    Frames(2.5);
    if (!play) return true;
    if (!Tap("Canvas/MenuUI/Pages/HomePage/PlayHolder/PlayBtn")) {
      state.SkipWithError("the Play button did not take the tap");
      return false;
    }
    Frames(4.5);
    return true;
  }

  // Plays the level on screen to its end with the solver's line.
  bool PlayToTheEnd() {
    json board = Value({{"cmd", "board"}});
    SolveResult line = Solver(test::SolverBoardFromBridge(board)).Solve();
    if (line.status != SolveResult::WON) return false;
    for (const SolverMove& m : line.moves) {
      board = Value({{"cmd", "board"}});
      int spot = -1;
      for (auto& s : board["shelves"])
        if (s["index"] == m.from && !s["layers"].empty())
          for (auto& g : s["layers"][0])
            if (g["type"] == m.type) spot = g["spot"];
      if (spot < 0) return false;
      Ask({{"cmd", "move"}, {"from", m.from}, {"spot", spot}, {"to", m.to}});
      Frames(0.7);  // the flight, the match and the layer behind
    }
    return GameManager::Instance() && GameManager::Instance()->allGoods.empty();
  }
};

struct SwitchFigures {
  double switchS = -1, readyS = -1, openS = -1, endS = -1, wallS = 0, maxFrameMs = 0, maxFrameAtS = 0;
};

// Runs frames from a tap until the wipe is gone (at most 10 s of game time).
SwitchFigures Follow(SwitchRun& run, const std::function<bool()>& switched,
                     const std::function<bool()>& ready) {
  SwitchFigures f;
  double game = 0;
  run.Ask({{"cmd", "sounds"}});  // drained: the wipe's sound marks its opening
  while (game < 10.0) {
    const double dt = std::clamp(run.lastFrameS, 1.0 / 60.0, Time::kMaximumDeltaTime);
    const double wall = run.Frame();
    game += dt;
    f.wallS += std::max(wall, 1.0 / 60.0);
    if (wall * 1000.0 > f.maxFrameMs) {
      f.maxFrameMs = wall * 1000.0;
      f.maxFrameAtS = game;
    }
    if (f.openS < 0)
      for (auto& s : run.Value({{"cmd", "sounds"}}))
        if (s.value("clip", "") == "TRANSITION") f.openS = game;
    if (f.switchS < 0 && switched()) f.switchS = game;
    if (f.readyS < 0 && ready()) f.readyS = game;
    Transition* wipe = run.Wipe();
    if (f.openS >= 0 && !(wipe && wipe->Covers())) {
      f.endS = game;
      break;
    }
  }
  return f;
}

void Report(benchmark::State& state, const SwitchFigures& f) {
  state.counters["switchS"] = f.switchS;
  state.counters["readyS"] = f.readyS;
  state.counters["openS"] = f.openS;
  state.counters["endS"] = f.endS;
  state.counters["wallS"] = f.wallS;
  state.counters["maxFrameMs"] = f.maxFrameMs;
  state.counters["maxFrameAtS"] = f.maxFrameAtS;
  if (f.endS < 0) state.SkipWithError("the wipe never opened again");
}

bool BoardDealt() {
  GameManager* gm = GameManager::Instance();
  return gm && !gm->allGoods.empty();
}

// The argument: the level started, the first one this process builds (its goods' meshes are made).
void BM_SwitchMenuToLevel(benchmark::State& state) {
  for (auto _ : state) {
    SwitchRun run;
    if (!run.ToHome(state, int(state.range(0)), false)) return;
    if (!run.Tap("Canvas/MenuUI/Pages/HomePage/PlayHolder/PlayBtn")) {
      state.SkipWithError("the Play button did not take the tap");
      return;
    }
    Report(state, Follow(
                      run, [&] { return run.Active("Canvas/IngameUI"); }, BoardDealt));
  }
}
BENCHMARK(BM_SwitchMenuToLevel)->Arg(4)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1);

bool MenuUp(SwitchRun& run) { return run.Active("Canvas/MenuUI") && !run.Active("Canvas/IngameUI"); }

// Level 4 won on screen, its well-done card's Continue tapped: home through the wipe.
void BM_SwitchWellDoneToMenu(benchmark::State& state) {
  for (auto _ : state) {
    SwitchRun run;
    if (!run.ToHome(state, 4, true)) return;
    if (!run.PlayToTheEnd()) {
      state.SkipWithError("the level was not won");
      return;
    }
    for (int i = 0; i < 20 && !run.Active("Canvas/WellDoneUI"); ++i) run.Frames(0.5);
    run.Frames(1.5);  // the card's show
    if (!run.Tap("Canvas/WellDoneUI/board/ConfirmBtn")) {
      state.SkipWithError("Continue did not take the tap");
      return;
    }
    Report(state, Follow(
                      run, [&] { return MenuUp(run); }, [&] { return MenuUp(run); }));
  }
}
BENCHMARK(BM_SwitchWellDoneToMenu)->Unit(benchmark::kSecond)->Iterations(1);

// Out of level 4 without winning: 0 quits from the settings strip (exit, then yes), 1 gives up in
// the time-up dialog.
void BM_SwitchLeaveToMenu(benchmark::State& state) {
  for (auto _ : state) {
    SwitchRun run;
    if (!run.ToHome(state, 4, true)) return;
    std::string last;
    if (state.range(0) == 0) {
      run.Tap("Canvas/IngameUI/TopBar/SettingBtn");
      run.Frames(0.6);
      run.Tap("Canvas/IngameUI/TopBar/ExitBtn");
      run.Frames(0.8);
      last = "Canvas/ConfirmExitUI/board/ConfirmBtn";
    } else {
      run.Ask({{"cmd", "show_ui"}, {"name", "TimeUpUI"}, {"dialog", true}});
      run.Frames(0.8);
      last = "Canvas/TimeUpUI/board/ExitLevelBtn";
    }
    if (!run.Tap(last)) {
      state.SkipWithError("the last button did not take the tap");
      return;
    }
    Report(state, Follow(
                      run, [&] { return MenuUp(run); }, [&] { return MenuUp(run); }));
  }
}
BENCHMARK(BM_SwitchLeaveToMenu)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// A scripted tour of every page and dialog, as a player would take it from the home page of level
// 11 (past every first-time opening): each tab, each dialog the home page opens (closed with the
// back key), a level with its settings strip won and home through its card, then a level given up
// in the time-up dialog and one in the no-move dialog. Every frame
// drawn and run as the window runs them; `maxFrameMs` is the largest single frame of the tour and
// `maxFrameStep` the step it came in (its index in the list below),
// `over50` the frames over 50 ms, `stepsRefused` the taps that did not take.
void BM_TourEveryPageAndDialog(benchmark::State& state) {
  for (auto _ : state) {
    SwitchRun run;
    if (!run.Open()) {
      state.SkipWithError("no GL context (SDL offscreen driver with Mesa needed)");
      return;
    }
    for (const char* key : {"isTutHammer", "isTutFreeze", "isShowAchivement", "isShowTheme", "isShowShop",
                            "isShowSticker", "isUnlockChallenge"})
      run.Ask({{"cmd", "set"}, {"key", key}, {"value", true}});
    run.Ask({{"cmd", "set"}, {"key", "unlockedLevel"}, {"value", 11}});
    run.Frame();
    run.Frames(3.0);  // the start: the opening wipe and the menu's show
    const std::string home = "Canvas/MenuUI/Pages/HomePage/";
    struct Step {
      std::function<bool()> act;
      double seconds;
    };
    auto tap = [&run](std::string path) { return [&run, path] { return run.Tap(path); }; };
    auto back = [&run] { return run.Ask({{"cmd", "key"}, {"key", "escape"}}).value("ok", false); };
    auto dialog = [&run](std::string name) {
      return [&run, name] {
        return run.Ask({{"cmd", "show_ui"}, {"name", name}, {"dialog", true}}).value("ok", false);
      };
    };
    const std::vector<Step> tour = {
        {tap("Canvas/MenuUI/TabBar/ShopTab"), 1.0},
        {tap("Canvas/MenuUI/TabBar/ChallengeTab"), 1.0},
        {tap("Canvas/MenuUI/TabBar/DailyTab"), 1.0},
        {tap("Canvas/MenuUI/TabBar/ThemesTab"), 1.0},
        {tap("Canvas/MenuUI/TabBar/HomeTab"), 1.5},
        {tap(home + "StickerHolder/StickerBtn"), 1.2},
        {back, 1.0},
        {tap("Canvas/MenuUI/TopBar/SettingBtn"), 1.2},
        {back, 1.0},
        {tap(home + "DailySide/Btn"), 1.2},
        {back, 1.0},
        {tap(home + "WeeklyFindHomeBar"), 1.2},
        {back, 1.0},
        {tap(home + "RateSide/Btn"), 1.2},
        {back, 1.0},
        {tap(home + "LevelsSide/Btn"), 1.5},
        {back, 1.5},
        {tap(home + "PlayHolder/PlayBtn"), 4.5},
        {tap("Canvas/IngameUI/TopBar/SettingBtn"), 1.0},
        {tap("Canvas/IngameUI/TopBar/CloseBtn"), 1.0},
        {[&run] { return run.PlayToTheEnd(); }, 0.0},
        {[&run] {
           for (int i = 0; i < 20 && !run.Active("Canvas/WellDoneUI"); ++i) run.Frames(0.5);
           return run.Active("Canvas/WellDoneUI");
         },
         1.5},
        {tap("Canvas/WellDoneUI/board/ConfirmBtn"), 5.0},
        {tap(home + "PlayHolder/PlayBtn"), 4.5},
        {dialog("TimeUpUI"), 1.2},
        {tap("Canvas/TimeUpUI/board/ExitLevelBtn"), 4.5},
        {tap(home + "PlayHolder/PlayBtn"), 4.5},
        {dialog("FullSlotUI"), 1.2},
        {tap("Canvas/FullSlotUI/board/ExitLevelBtn"), 4.5},
    };
    double maxMs = 0;
    int maxStep = -1, failed = 0;
    // Runs one step of the tour and its frames; notes the step of the longest frame.
    auto step = [&](int index, const std::function<bool()>& act, double seconds) {
      run.peakS = 0;
      const bool took = act();
      failed += took ? 0 : 1;
      run.Frames(seconds);
      if (getenv("QM_TOUR_TRACE"))
        fprintf(stderr, "step %d %s peak %.1f ms\n", index, took ? "ok" : "REFUSED", run.peakS * 1e3);
      if (run.peakS * 1000.0 > maxMs) {
        maxMs = run.peakS * 1000.0;
        maxStep = index;
      }
    };
    run.over50 = 0;
    for (size_t i = 0; i < tour.size(); ++i) step(int(i), tour[i].act, tour[i].seconds);
    state.counters["maxFrameMs"] = maxMs;
    state.counters["maxFrameStep"] = maxStep;
    state.counters["over50"] = run.over50;
    state.counters["stepsRefused"] = failed;
  }
}
BENCHMARK(BM_TourEveryPageAndDialog)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace qm
