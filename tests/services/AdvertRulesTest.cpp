// The advert rules as a player meets them: each caller's reward, the toast when no advert is ready,
// the music around a rewarded advert, and the app-open advert on a return to the foreground.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/AppState.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ingame/IngameUI.h"
#include "game/pages/ThemeContent.h"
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
  IngameUI* LevelHud() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
  // The frame the reward of a watched advert (1 s here) arrives in.
  void Watched() { WaitMs(1200); }
  bool MusicPaused() { return SfxManager::Instance()->_bmgSource->isPaused(); }
  bool LoggedContaining(const std::string& text) {
    for (auto& line : Value({{"cmd", "log"}}))
      if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
  json Playing() { return Value({{"cmd", "ads"}})["playing"]; }
  // The hammer's top-up dialog, opened as the player does: the hammer button with none left.
  void OpenHammerTopUp() {
    SetKey("hammer", 0);
    TapOk("IngameUI/BottomBar/HammerBtn");
    WaitMs(800);
  }
  void OpenTab(const std::string& tab) {
    TapOk("MenuUI/TabBar/" + tab);
    WaitMs(800);
  }
};

TEST_F(Adverts, EveryRewardOfTheLevelGrantsItsReward) {
  PlayLevel(5);
  int goods = Board()["allGoods"];
  LevelHud()->WatchAdsForHammer();
  Watched();
  WaitMs(1800);
  EXPECT_EQ(Board()["allGoods"].get<int>(), goods - 3);

  LevelHud()->WatchAdsForFreeze();
  Watched();
  EXPECT_TRUE(Hud()["isFreeze"]);

  OpenHammerTopUp();
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  Watched();
  EXPECT_EQ(Key("hammer"), 1);
  TapOk("BuyMoreUI/board/CloseBtn");

  // A finished challenge replayed from its card.
  SetKey("unlockedChalLevel", 2);
  SetKey("isUnlockChallenge", true);
  LeaveToMenu();
  OpenTab("ChallengeTab");
  Value({{"cmd", "challenges"}, {"show", 0}});
  TapOk("MenuUI/Pages/ChallengePage/List/Content/Card1");
  Watched();
  WaitMs(1600);
  EXPECT_EQ(Ui()["currentUIName"], "ChallengeUI");
  WaitMs(1600);
  EXPECT_FALSE(Ui()["blockUI"]);
}

TEST_F(Adverts, MenuPageRewardsGoToTheirPage) {
  SetKey("gold", 0);
  OpenTab("ShopTab");
  for (int i = 0; i < 2; ++i) {
    TapOk("MenuUI/Pages/ShopPage/FreeGold/WatchAdsBtn");
    Watched();
  }
  EXPECT_EQ(Key("gold"), 200);  // the shop page: 100 a time

  // The daily page pays a doubled claim while one is open, and nothing once it is taken (a reward
  // delivered again); the background page's reward does nothing.
  SetKey("daily", 0);
  const int hammer = Key("hammer");
  OpenTab("DailyTab");
  TapOk("MenuUI/Pages/DailyPage/DailyRewardBtn");
  WaitMs(800);
  TapOk("DailyRewardUI/board/Content/ClaimX2Btn");
  Watched();
  EXPECT_EQ(Key("daily"), 1);
  EXPECT_EQ(Key("hammer"), hammer + 2);
  Ads()->RewardAgain("reward_daily");
  Step(2);
  Transform* themes = UIManager::Instance()->GetUI("MenuUI")->transform().Find("Pages/ThemesPage");
  ASSERT_NE(themes, nullptr);
  themes->gameObject()->GetComponent<ThemeContent>()->WatchAdsForBackground();
  Watched();
  EXPECT_EQ(Key("gold"), 200);
  EXPECT_EQ(Key("daily"), 1);
  EXPECT_EQ(Key("hammer"), hammer + 2);

  // A reward asked for under no name so far: logged, nothing granted.
  Ads()->RewardAgain("use_hammer");
  EXPECT_TRUE(LoggedContaining("nothing has asked for a \"use_hammer\" reward yet"));
}

TEST_F(Adverts, ARewardWhoseScreenIsGoneGrantsNothing) {
  PlayLevel(5);
  OpenHammerTopUp();
  Object* topUp = UIManager::Instance()->GetUI("BuyMoreUI");
  ASSERT_NE(topUp, nullptr);
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  Step(2);
  topUp->scene()->Destroy(topUp);
  Watched();
  EXPECT_EQ(Key("hammer"), 0);
  EXPECT_FALSE(MusicPaused());
}

// The overlay promises a reward only under the kinds that pay for watching.
TEST_F(Adverts, OnlyRewardedAdvertsPromiseARewardForWatching) {
  auto promised = [&] {
    for (auto& o : Value({{"cmd", "objects"}, {"under", "Canvas/AdsOverlay"}, {"depth", 1}}))
      if (o["name"] == "Hint") return o["activeInHierarchy"].get<bool>();
    return false;
  };
  Value({{"cmd", "ads"}, {"length_ms", 3000}});  // still playing once the level has opened
  PlayLevel(5);
  OpenHammerTopUp();
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  Step(2);
  ASSERT_EQ(Playing(), "rewarded");
  EXPECT_TRUE(promised());
  WaitMs(3500);
  TapOk("BuyMoreUI/board/CloseBtn");

  // The interstitial as level 10 opens (its first load was refused; it tries again 10 s later).
  Value({{"cmd", "ads"}, {"kind", "interstitial"}, {"fill", true}});
  WaitMs(10500);
  LeaveToMenu();
  PlayLevel(10);
  ASSERT_EQ(Playing(), "interstitial");
  EXPECT_FALSE(promised());
  WaitMs(3500);

  SetKey("firstLoginDate", "2020-01-01 08:00:00");
  Value({{"cmd", "app_state"}, {"state", "background"}});
  Value({{"cmd", "app_state"}, {"state", "foreground"}});
  WaitMs(300);
  ASSERT_EQ(Playing(), "app_open");
  EXPECT_FALSE(promised());
}

TEST_F(Adverts, NoRewardedAdvertShowsTheTwoLineToastAndLeavesTheMusicPlaying) {
  PlayLevel(5);
  WaitMs(2000);  // the level music is in
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"fill", false}});
  OpenHammerTopUp();
  TapOk("BuyMoreUI/board/BuyAdsBtn");  // watched; its reload finds nothing
  Watched();
  ASSERT_FALSE(Value({{"cmd", "ads"}})["rewardedLoaded"]);
  SetKey("hammer", 3);
  WaitMs(500);
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  EXPECT_EQ(Ui()["toast"], "Reward Ad is not available\n Please try next time!");
  EXPECT_FALSE(MusicPaused());
  Watched();
  EXPECT_EQ(Key("hammer"), 3);
}

TEST_F(Adverts, ClosingARewardedAdvertEarlyGrantsNothingAndBringsTheMusicBack) {
  PlayLevel(5);
  WaitMs(2000);
  OpenHammerTopUp();
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "close"}});
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  EXPECT_TRUE(MusicPaused());
  WaitMs(700);  // closed after 500 ms
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_FALSE(MusicPaused());
  EXPECT_EQ(Key("hammer"), 0);

  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "watch"}});
  WaitMs(500);
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  EXPECT_TRUE(MusicPaused());
  Watched();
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
