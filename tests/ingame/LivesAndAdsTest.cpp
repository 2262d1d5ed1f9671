// The failure cost of a life, and the rescue videos and advert rules through the local provider.
#include <gmock/gmock.h>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/progression/LifeController.h"
#include "game/services/AdsManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

// Checks the life economy and the advert rules on a running game by calling LifeController and
// AdsManager directly, then reading saved keys, labels and HUD state. The set-up pins the clocks
// to a known instant, so return dates can be compared exactly. Tests move time on with WaitMs and
// look just before or after a deadline. Most life tests start from five lives, and
// RemoveLifeForFailure ties together the life count, the chest stars and the list of return dates.
// A second fixture starts from a save whose unlimited period has already ended.
class Lives : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 5}}; }
  bool Interstitials() const override { return true; }
  void SetUp() override {
    ScreensFixture::SetUp();
    // 2026-12-23 10:00:00 on both clocks.
    int64_t t = DateTime(2026, 12, 23, 10, 0, 0).ToUnixMilliseconds();
    // Set after the base set-up, so the game is already running when its date changes. The
    // expected dates below count from this instant.
    WallClock::SetCurrent(std::make_unique<ManualClock>(t, t));
  }
  LifeController* L() { return LifeController::Find(); }
  // One entry per life on its way back, oldest first; the list is empty once all have returned.
  std::vector<std::string> Dates() { return KeyJson("lifeRegainDates").get<std::vector<std::string>>(); }
};

TEST_F(Lives, AFullPillSaysFullWhereTheCountdownWouldBe) {
  auto active = [this](const char* part) {
    Object* o = engine.Find(std::string("Canvas/MenuUI/TopBar/LifeCounter/") + part);
    return o && o->activeSelf();
  };
  EXPECT_EQ(Key("life"), 5);
  EXPECT_TRUE(active("Full"));
  EXPECT_FALSE(active("Cooldown"));
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/LifeCounter/Full/FullText"), "Full");
  L()->RemoveLifeForFailure();
  EXPECT_FALSE(active("Full")) << "a life on its way back shows its countdown instead";
  EXPECT_TRUE(active("Cooldown"));
  // One second past the 300-second period.
  WaitMs(301000);
  EXPECT_EQ(Key("life"), 5);
  EXPECT_TRUE(active("Full"));
  EXPECT_FALSE(active("Cooldown"));
}

TEST_F(Lives, AFailureCostsALifeAndChainsTheReturnsOnePeriodApart) {
  ASSERT_NE(L(), nullptr);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 4);
  ASSERT_EQ(Dates().size(), 1u);
  EXPECT_EQ(DateTime::Parse(Dates()[0]), DateTime(2026, 12, 23, 10, 5, 0));
  EXPECT_DOUBLE_EQ(L()->TimeRemaining(), 300.0);
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/LifeCounter/Cooldown/CooldownText"), "05:00");
  EXPECT_TRUE(L()->timerIsRunning);

  // The second failure comes at 10:00:02, yet its return is due at 10:10:00, not 10:05:02: it is
  // counted from the last date in the list, not from now.
  WaitMs(2000);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 3);
  ASSERT_EQ(Dates().size(), 2u);
  EXPECT_EQ(DateTime::Parse(Dates()[1]), DateTime(2026, 12, 23, 10, 10, 0));
}

TEST_F(Lives, UnlimitedLivesCostNothingAndAGrantDuringAPeriodAddsNoTime) {
  L()->ActiveUnlimitedLifeCooldown(1800);
  EXPECT_TRUE(KeyJson("isUnlimitedLife"));
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/LifeCounter/Cooldown/CooldownText"), "30:00");
  SetKey("chestStarAmount", 25);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 5);
  EXPECT_EQ(Key("chestStarAmount"), 25);

  WaitMs(1200000);  // 20 minutes in
  // 1800 - 1200 leaves 600 seconds, and the 3600 granted here neither extends nor replaces them.
  L()->ActiveUnlimitedLifeCooldown(3600);
  EXPECT_NEAR(L()->UnlimitedTimeRemaing(), 600.0, 1.0);
  WaitMs(601000);
  EXPECT_FALSE(L()->unlimitedTimeIsRunning);
  EXPECT_FALSE(KeyJson("isUnlimitedLife"));
  EXPECT_EQ(KeyJson("unlimitedDate"), "");
  L()->ActiveUnlimitedLifeCooldown(1800);  // the next grant starts a fresh period
  EXPECT_DOUBLE_EQ(L()->UnlimitedTimeRemaing(), 1800.0);
}

TEST_F(Lives, LostLivesComeBackOnePeriodApartAsTheCountdownRunsOut) {
  L()->RemoveLifeForFailure();
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 3);
  WaitMs(299000);
  EXPECT_EQ(Key("life"), 3);
  WaitMs(1500);  // 10:05: the first return is due
  EXPECT_EQ(Key("life"), 4);
  // The paid-out date leaves the list, and the one left keeps the timer running.
  EXPECT_EQ(Dates().size(), 1u);
  EXPECT_TRUE(L()->timerIsRunning);
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/LifeCounter/LifeText"), "4");
  WaitMs(300000);
  EXPECT_EQ(Key("life"), 5);
  EXPECT_TRUE(Dates().empty());
  EXPECT_FALSE(L()->timerIsRunning);
}

TEST_F(Lives, ChestStarsFallByTenNotBelowZero) {
  // 7 - 10 stops at 0, while 25 - 10 gives 15. Lives go from 5 to 3 over the loop, staying above
  // zero, where no stars would be taken.
  for (auto [before, after] : {std::pair{7, 0}, {25, 15}}) {
    SetKey("chestStarAmount", before);
    L()->RemoveLifeForFailure();
    EXPECT_EQ(Key("chestStarAmount"), after);
  }
}

TEST_F(Lives, NothingIsTakenDuringUnlimitedLivesOrAtZero) {
  SetKey("chestStarAmount", 30);
  // The flag alone holds off the cost; no end date is set here.
  SetKey("isUnlimitedLife", true);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 5);
  SetKey("isUnlimitedLife", false);
  SetKey("life", 0);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 0);
  EXPECT_EQ(Key("chestStarAmount"), 30);
  EXPECT_TRUE(Dates().empty());
}

TEST_F(Lives, AnUnreadableReturnDateIsLoggedAndTheNextCountsFromNow) {
  // The unreadable entry stays in the list, so there are two. With no date to chain from, the new
  // one is 10:00 plus five minutes.
  SetKey("lifeRegainDates", json::array({"not a date"}));
  L()->RemoveLifeForFailure();
  ASSERT_EQ(Dates().size(), 2u);
  EXPECT_EQ(DateTime::Parse(Dates()[1]), DateTime(2026, 12, 23, 10, 5, 0));
}

TEST_F(Lives, TheRescueVideosAddTheirTimeAndAnAdvertWithoutAGrantGrantsNothing) {
  PlayLevel(5);
  AdsManager* ads = AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  // Both start at zero so that a wrongly granted booster would show.
  SetKey("hammer", 0);
  SetKey("freeze", 0);
  ads->ShowRewardedAd("no_such_reward", nullptr);
  WaitMs(1200);
  EXPECT_EQ(Key("hammer"), 0);
  EXPECT_EQ(Key("freeze"), 0);

  // Read once, so the expected gains add up: 120 for the first video, then 60 more for the second
  // makes 180. The 0.1 tolerance also requires the countdown to stand still during the waits.
  float before = Hud()["TimeRemaining"];
  for (auto [dialog, added] : {std::pair{"TimeUpUI", 120.0f}, {"FullSlotUI", 180.0f}}) {
    SCOPED_TRACE(dialog);
    Value({{"cmd", "show_ui"}, {"name", dialog}, {"dialog", true}});
    WaitMs(800);
    TapOk(std::string(dialog) + "/board/PaidAdsBtn");
    WaitMs(1200);
    EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), before + added, 0.1f);
  }
}

TEST_F(Lives, InterstitialsNeedLevelTenAndThePacingRule) {
  PlayLevel(9);
  WaitMs(300);
  EXPECT_EQ(Ui()["ads"]["playing"], nullptr);  // level 9 never shows one
  LeaveToMenu();
  PlayLevel(10);
  // The pacing rule marked the level-9 request 2 s ago: 30 s must pass first.
  EXPECT_EQ(Ui()["ads"]["playing"], nullptr);
  LeaveToMenu();
  WaitMs(30000);
  // From here the HUD is shown directly, without starting a level, so the saved level has to meet
  // the threshold of ten.
  SetKey("unlockedLevel", 10);
  Value({{"cmd", "show_ui"}, {"name", "IngameUI"}});
  WaitMs(800);
  EXPECT_EQ(Ui()["ads"]["playing"], "interstitial");
}

TEST_F(Lives, TheBannerOfLevelTwentyComesWithTheHudAndGoesWithIt) {
  // Level 19 is checked first to pin the threshold: no banner one level below it.
  PlayLevel(19);
  EXPECT_FALSE(Ui()["ads"]["banner"]);
  LeaveToMenu();
  PlayLevel(20);
  EXPECT_TRUE(Ui()["ads"]["banner"]);
  EXPECT_TRUE(Shown("AdBanner"));
  LeaveToMenu();
  EXPECT_FALSE(Ui()["ads"]["banner"]);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A period saved by an earlier session that ran out while the game was closed ends at start, so
// failures cost lives again.
class StaleUnlimited : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    // The flag says the period is running while its date is long past; the start has to settle
    // this by the date.
    return {{"unlockedLevel", 5}, {"isUnlimitedLife", true}, {"unlimitedDate", "1/1/2020 9:00:00 AM"}};
  }
};

TEST_F(StaleUnlimited, AnEndedPeriodIsClosedAtStart) {
  EXPECT_FALSE(KeyJson("isUnlimitedLife"));
  EXPECT_EQ(KeyJson("unlimitedDate"), "");
  // A flag still set would keep the count at 5.
  LifeController::Find()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 4);
}

}  // namespace
}  // namespace qm::test
