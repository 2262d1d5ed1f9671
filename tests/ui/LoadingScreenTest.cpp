// The loading scene as a player meets it at each launch: the count, the first launch's date, the
// app-open advert of later launches and the 5 s limit, and one hand-over to the main scene.
#include <gtest/gtest.h>

#include "game/board/GameManager.h"
#include "tests/bridge/Launches.h"

namespace qm::test {
namespace {

class Loading : public Launches {
 protected:
  // A launch after the first: the save already holds a first-login date.
  void SecondLaunch(const json& appOpen) {
    Launch();
    Quit();
    Launch(
        [&] {
          json cmd = appOpen;
          cmd["cmd"] = "ads";
          cmd["kind"] = "app_open";
          Value(cmd);
        },
        false);
  }
  // Runs frames until the main scene is active; the game time then.
  double UntilMain() {
    for (int i = 0; i < kMaxLoadingFrames && SceneName() != "Main"; ++i) Step(1);
    return GameTime();
  }
  json AppOpen() { return Value({{"cmd", "ads"}})["kinds"]["app_open"]; }
  // The advert overlay of whichever scene is up (each has its own "Canvas/AdsOverlay").
  bool OverlayShown() {
    return Value({{"cmd", "objects"}, {"under", "Canvas/AdsOverlay"}, {"depth", 1}})[0]["activeInHierarchy"];
  }
  bool Logged(const std::string& text) {
    for (auto& line : Value({{"cmd", "log"}}))
      if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Loading, TheFirstLaunchCountsNotesTheDateAndGoesStraightIn) {
  Launch({}, false);
  EXPECT_EQ(SceneName(), "Loading");
  Step(1);
  EXPECT_EQ(SceneName(), "Main");
  EXPECT_EQ(Key("openGameTime"), 1);
  EXPECT_EQ(Key("firstLoginDate"), "2026-12-23 10:00:00");
  EXPECT_TRUE(Logged("open num = 0"));
  EXPECT_EQ(AppOpen()["shown"], 0);
}

TEST_F(Loading, ALaterLaunchWithoutAnAdvertWaitsFiveSeconds) {
  SecondLaunch({{"fill", false}});
  EXPECT_NEAR(UntilMain(), 5.0, 0.02);
  EXPECT_EQ(Key("openGameTime"), 2);
  EXPECT_EQ(Key("firstLoginDate"), "2026-12-23 10:00:00");  // kept from the first launch
  EXPECT_TRUE(Logged("App open ad failed to load an ad with error : "));
}

TEST_F(Loading, AnAdvertLoadedAtTwoSecondsAndClosedAtFourLoadsTheMainSceneThen) {
  SecondLaunch({{"latency_ms", 2000}, {"choice", "close"}, {"close_after_ms", 2000}});
  WaitMs(2100);
  EXPECT_EQ(SceneName(), "Loading");
  EXPECT_EQ(AppOpen()["shown"], 1);
  EXPECT_TRUE(OverlayShown());
  EXPECT_NEAR(UntilMain(), 4.0, 0.05);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  WaitMs(2000);  // past the 5 s timer: it died with the loading scene
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(Value({{"cmd", "scene"}})["scenes"], json::array({"Main"}));
  EXPECT_FALSE(OverlayShown());
}

TEST_F(Loading, AnAdvertStillPlayingAtFiveSecondsStaysOnTopOfTheMainScene) {
  SecondLaunch({{"latency_ms", 1000}, {"length_ms", 10000}});
  EXPECT_NEAR(UntilMain(), 5.0, 0.02);
  Step(1);
  EXPECT_TRUE(OverlayShown());
  Value({{"cmd", "ads"}, {"close", true}});
  Step(1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(SceneName(), "Main");
}

TEST_F(Loading, AnAdvertThatLoadsAfterTheHandOverIsDropped) {
  SecondLaunch({{"latency_ms", 6000}});
  EXPECT_NEAR(UntilMain(), 5.0, 0.02);
  WaitMs(1500);
  EXPECT_EQ(AppOpen()["shown"], 0);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(Logged("App open ad loaded after the loading screen finished"));
}

TEST_F(Loading, TheBarFillsOverTheWaitAndIsFullAtTheHandOver) {
  SecondLaunch({{"fill", false}});
  std::vector<double> seen;
  for (int ms : {500, 1500, 2500, 4000}) {
    WaitMs(ms - static_cast<int>(GameTime() * 1000));
    seen.push_back(Value({{"cmd", "scene"}})["loading"]["progress"].get<double>());
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), 0.0);
  EXPECT_LT(seen.back(), 0.9);
  UntilMain();
  EXPECT_EQ(Value({{"cmd", "scene"}})["loading"], nullptr);
}

}  // namespace
}  // namespace qm::test

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/ui/LoadingManager.h"

namespace qm::test {
namespace {

// The additive loader on two bare scenes: its cover goes once both operations are done, and an
// unload of a scene that is not loaded is no operation to wait for.
class Additive : public testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Loading", 0, [](Scene&) {});
    engine.RegisterScene("Main", 1, [](Scene& s) { s.CreateObject("MainRoot"); });
  }
  LoadingManager* Place(Scene& scene) {
    Scene::BuildScope scope(scene);
    Object* cover = scene.CreateObject("Cover");
    cover->SetActive(false);
    auto* lm = scene.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
    lm->loadingObject = cover;
    return lm;
  }
  Engine engine;
};

TEST_F(Additive, SwapsTheScenesBehindTheCoverAndTakesItAway) {
  engine.LoadSceneNow("Loading");
  Scene& holder = engine.CreateScene("Holder");
  LoadingManager* lm = Place(holder);
  engine.Frame(Engine::kHeadlessDeltaTime);  // Start: both operations sent
  ASSERT_EQ(lm->sceneLoading.size(), 2u);
  EXPECT_TRUE(engine.Find("Cover")->activeSelf());
  engine.Frame(Engine::kHeadlessDeltaTime);  // both done at the end of the first frame
  EXPECT_FALSE(engine.Find("Cover")->activeSelf());
  EXPECT_NE(engine.Find("MainRoot"), nullptr);
  for (auto& s : engine.scenes()) EXPECT_NE(s->name(), "Loading");
}

TEST_F(Additive, DoesNotWaitOnAnUnloadThatNeverStarted) {
  Scene& holder = engine.CreateScene("Holder");  // no loading scene is loaded
  LoadingManager* lm = Place(holder);
  engine.Frame(Engine::kHeadlessDeltaTime);
  EXPECT_EQ(lm->sceneLoading.size(), 1u);
  engine.Frame(Engine::kHeadlessDeltaTime);
  EXPECT_FALSE(engine.Find("Cover")->activeSelf());
  EXPECT_FALSE(lm->Loading());
}

}  // namespace
}  // namespace qm::test
