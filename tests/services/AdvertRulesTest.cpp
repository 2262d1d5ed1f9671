// The advert rules as a player meets them: the reward routes, the toast when no advert is ready,
// the music around a rewarded advert, and the app-open advert on a return to the foreground.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/AppState.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ingame/IngameUI.h"
#include "game/services/AdsBreak.h"
#include "game/services/AdsManager.h"
#include "game/services/SfxManager.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

int64_t Ms(const DateTime& d) { return d.ToUnixMilliseconds(); }

class Adverts : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 5}}; }
  void SetUp() override {
    AppStateNotifier::Reset();
    ScreensFixture::SetUp();
  }
  AdsManager* Ads() { return AdsManager::Instance(); }
  // Watches a rewarded advert for `msg` to its end, and the frame the reward arrives in.
  void Reward(const std::string& msg) {
    Ads()->ShowRewardedAd(msg);
    WaitMs(1200);
  }
  bool MusicPaused() { return SfxManager::Instance()->_bmgSource->isPaused(); }
  bool LoggedContaining(const std::string& text) {
    for (auto& line : Value({{"cmd", "log"}}))
      if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
  json Playing() { return Value({{"cmd", "ads"}})["playing"]; }
};

TEST_F(Adverts, EveryRouteOfTheLevelGrantsItsReward) {
  PlayLevel(5);
  int goods = Board()["allGoods"];
  Reward("use_hammer");
  WaitMs(1800);
  EXPECT_EQ(Board()["allGoods"].get<int>(), goods - 3);

  Reward("use_freeze");
  EXPECT_TRUE(Hud()["isFreeze"]);

  SetKey("hammer", 0);
  Reward("buy_tools");  // the top-up dialog's last booster: the hammer
  EXPECT_EQ(Key("hammer"), 1);

  Reward("play_challenge");
  WaitMs(1600);
  EXPECT_EQ(Ui()["currentUIName"], "ChallengeUI");
  WaitMs(1600);
  EXPECT_FALSE(Ui()["blockUI"]);
}

TEST_F(Adverts, MenuPageRewardsGoToTheirPageOrAreLoggedAndGrantNothing) {
  SetKey("gold", 0);
  Reward("buy_coins");
  Reward("buy_coins");
  EXPECT_EQ(Key("gold"), 200);  // the shop page: 100 a time

  // The daily page pays a doubled claim while one is open, and nothing once it is taken; the
  // background page's reward does nothing.
  SetKey("daily", 0);
  const int hammer = Key("hammer");
  Reward("reward_daily");
  EXPECT_EQ(Key("daily"), 1);
  EXPECT_EQ(Key("hammer"), hammer + 2);
  Reward("reward_daily");
  Reward("buy_background");
  EXPECT_EQ(Key("gold"), 200);
  EXPECT_EQ(Key("daily"), 1);
  EXPECT_EQ(Key("hammer"), hammer + 2);

  // Unwired pages: logged, nothing granted.
  Ads()->dailyRewardClaim = nullptr;
  Reward("reward_daily");
  EXPECT_EQ(Key("daily"), 1);
  EXPECT_TRUE(LoggedContaining("the page that takes the \"reward_daily\" reward is not in this scene"));

  int daily = 0, themes = 0;
  Ads()->dailyRewardClaim = [&] { ++daily; };
  Ads()->themeBuyAdsSuccess = [&] { ++themes; };
  Reward("reward_daily");
  Reward("buy_background");
  EXPECT_EQ(daily, 1);
  EXPECT_EQ(themes, 1);
}

TEST_F(Adverts, WithoutTheLevelHudTheHudRewardsAreLoggedAndGrantNothing) {
  PlayLevel(5);
  int goods = Board()["allGoods"];
  Object* hud = UIManager::Instance()->GetUI("IngameUI");
  ASSERT_NE(hud, nullptr);
  hud->SetName("IngameUI (gone)");
  Reward("use_hammer");
  Reward("use_freeze");
  WaitMs(1800);
  EXPECT_EQ(Board()["allGoods"], goods);
  EXPECT_FALSE(hud->GetComponent<IngameUI>()->isFreeze);
  EXPECT_TRUE(LoggedContaining("no \"IngameUI\" for the \"use_hammer\" reward"));
  hud->SetName("IngameUI");
}

TEST_F(Adverts, NoRewardedAdvertShowsTheTwoLineToastAndLeavesTheMusicPlaying) {
  PlayLevel(5);
  WaitMs(2000);  // the level music is in
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"fill", false}});
  Reward("buy_tools");  // watched; its reload finds nothing
  ASSERT_FALSE(Value({{"cmd", "ads"}})["rewardedLoaded"]);
  SetKey("hammer", 3);
  Ads()->ShowRewardedAd("buy_tools");
  EXPECT_EQ(Ui()["toast"], "Reward Ad is not available\n Please try next time!");
  EXPECT_FALSE(MusicPaused());
  WaitMs(1200);
  EXPECT_EQ(Key("hammer"), 3);
}

TEST_F(Adverts, ClosingARewardedAdvertEarlyGrantsNothingAndBringsTheMusicBack) {
  PlayLevel(5);
  WaitMs(2000);
  SetKey("hammer", 0);
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "close"}});
  Ads()->ShowRewardedAd("buy_tools");
  EXPECT_TRUE(MusicPaused());
  WaitMs(700);  // closed after 500 ms
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_FALSE(MusicPaused());
  EXPECT_EQ(Key("hammer"), 0);

  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "watch"}});
  Ads()->ShowRewardedAd("buy_tools");
  EXPECT_TRUE(MusicPaused());
  WaitMs(1200);
  EXPECT_FALSE(MusicPaused());
  EXPECT_EQ(Key("hammer"), 1);
}

// The app-open advert on a return to the foreground, by the calendar day of the first launch and
// with the local zone far from UTC.
class Foreground : public Adverts {
 protected:
  void SetClocks(const DateTime& local, const DateTime& utc) {
    WallClock::SetCurrent(std::make_unique<ManualClock>(Ms(local), Ms(utc)));
  }
  // Reloads the app-open advert at the current clock (its load time is now).
  void Reload() {
    Ads()->LoadAppOpenAd();
    Step(1);
    ASSERT_TRUE(Ads()->appOpenLoaded());
  }
  void Return() {
    Value({{"cmd", "app_state"}, {"state", "background"}});
    Value({{"cmd", "app_state"}, {"state", "foreground"}});
  }
};

TEST_F(Foreground, NoAdvertOnTheDayOfTheFirstLaunchAndOneOnALaterDay) {
  const DateTime t(2026, 12, 23, 20, 0, 0);
  SetClocks(t, t);
  Reload();
  SetKey("firstLoginDate", "2026-12-23 08:00:00");
  Return();
  WaitMs(300);
  EXPECT_EQ(Playing(), nullptr);

  SetKey("firstLoginDate", "2026-12-22 23:59:59");
  Return();
  Step(3);  // the 0.1 s delay
  EXPECT_EQ(Playing(), nullptr);
  Step(4);
  EXPECT_EQ(Playing(), "app_open");
}

TEST_F(Foreground, AnUnreadableFirstLoginDateMakesTheReturnIneligible) {
  Reload();
  SetKey("firstLoginDate", "last Tuesday");
  Return();
  WaitMs(300);
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_TRUE(LoggedContaining("\"firstLoginDate\""));
}

TEST_F(Foreground, TheAdvertsAgeIsMeasuredOnOneClockWhateverTheZone) {
  SetKey("firstLoginDate", "2026-01-01 08:00:00");
  // Nine hours west of UTC: loaded a minute ago, still fresh.
  SetClocks(DateTime(2026, 12, 23, 1, 0, 0), DateTime(2026, 12, 23, 10, 0, 0));
  Reload();
  WaitMs(60000);
  EXPECT_TRUE(Ads()->IsAdAvailable());
  Return();
  WaitMs(300);
  EXPECT_EQ(Playing(), "app_open");
  Value({{"cmd", "ads"}, {"close", true}});
  Step(2);

  // Ten hours east: loaded nine hours ago, stale.
  SetClocks(DateTime(2026, 12, 23, 20, 0, 0), DateTime(2026, 12, 23, 10, 0, 0));
  Reload();
  WaitMs(1000);
  dynamic_cast<ManualClock&>(WallClock::Current())
      .Set(Ms(DateTime(2026, 12, 24, 5, 0, 0)), Ms(DateTime(2026, 12, 23, 19, 0, 0)));
  EXPECT_FALSE(Ads()->IsAdAvailable());
  Return();
  WaitMs(300);
  EXPECT_EQ(Playing(), nullptr);
}

// The "advert coming" overlay a scene may bind: fade in with the first text, hold, then go.
TEST(AdsBreakOverlay, FadesInWithTheFirstTextAndLeavesWithTheSecond) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  AdsBreak* brk = nullptr;
  {
    Scene::BuildScope scope(scene);
    Object* root = scene.CreateObject("AdsBreak");
    brk = root->AddComponent<AdsBreak>();
    brk->cvg = root->AddComponent<CanvasGroup>();
    brk->text1 = scene.CreateObject("Text1", root);
    brk->text2 = scene.CreateObject("Text2", root);
    root->SetActive(false);
  }
  brk->Show();
  EXPECT_TRUE(brk->gameObject()->activeSelf());
  EXPECT_TRUE(brk->text1->activeSelf());
  EXPECT_FALSE(brk->text2->activeSelf());
  engine.StepFor(150);
  EXPECT_GT(brk->cvg->alpha, 0.2f);
  EXPECT_LT(brk->cvg->alpha, 1.0f);
  engine.StepFor(200);
  EXPECT_FLOAT_EQ(brk->cvg->alpha, 1.0f);
  brk->Hide();
  EXPECT_FALSE(brk->text1->activeSelf());
  EXPECT_TRUE(brk->text2->activeSelf());
  engine.StepFor(350);
  EXPECT_TRUE(brk->gameObject()->activeSelf());  // the 0.4 s hold
  engine.StepFor(100);
  EXPECT_FALSE(brk->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qm::test
