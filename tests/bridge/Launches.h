#pragma once
// One launch of the whole game after another on the same data folder, as a player closes the game
// and opens it again; the wall clock is the test's, set between launches.
//   Launch();            // loading scene, advert rules, then the main scene
//   Quit(); SetClock(later); Launch();
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/AppState.h"
#include "engine/platform/Folders.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/GameApp.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

class Launches : public testing::Test {
 protected:
  using json = nlohmann::json;
  static constexpr int kMaxLoadingFrames = 60 * 6;

  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    AppStateNotifier::Reset();
    const int64_t t = start.ToUnixMilliseconds();
    auto clock = std::make_unique<ManualClock>(t, t);
    _clock = clock.get();
    WallClock::SetCurrent(std::move(clock));
  }
  void TearDown() override {
    Quit();
    WallClock::UseSystemClock();
    Folders::Reset();
  }

  // Starts the game; `before` runs once the loading scene stands, before its first frame (set the
  // advert provider there). Then, with `untilMain`, frames run until the main scene has started.
  void Launch(const std::function<void()>& before = {}, bool untilMain = true) {
    _engine = std::make_unique<Engine>();
    _bridge = std::make_unique<Bridge>(*_engine);
    _client = std::make_unique<BridgeClient>(*_bridge);
    GameOptions options;
    options.dataDir = dir.path();
    GameApp::Start(*_engine, options);
    if (before) before();
    if (!untilMain) return;
    for (int i = 0; i < kMaxLoadingFrames && SceneName() != "Main"; ++i) Step(1);
    Step(1);
  }
  void Quit() {
    _client.reset();
    _bridge.reset();
    _engine.reset();
  }
  void SetClock(const DateTime& t) { _clock->Set(t.ToUnixMilliseconds(), t.ToUnixMilliseconds()); }
  std::string SceneName() { return Value({{"cmd", "scene"}})["name"].get<std::string>(); }
  void Step(int frames) { Value({{"cmd", "step"}, {"frames", frames}}); }
  void WaitMs(int ms) { Value({{"cmd", "wait"}, {"ms", ms}}); }
  json Value(const json& r) { return _client->Value(r); }
  json Ask(const json& r) { return _client->Ask(r); }
  json Key(const std::string& k) { return Value({{"cmd", "get"}, {"key", k}}); }
  void Set(const std::string& k, json v) { Value({{"cmd", "set"}, {"key", k}, {"value", v}}); }
  double GameTime() { return Value({{"cmd", "step"}, {"frames", 0}})["time"].get<double>(); }

  DateTime start{2026, 12, 23, 10, 0, 0};
  ScratchFolder dir;
  ManualClock* _clock = nullptr;
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<Bridge> _bridge;
  std::unique_ptr<BridgeClient> _client;
};

}  // namespace qm::test
