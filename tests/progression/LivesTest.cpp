// Lives as a player meets them: returns that fall due while the game is closed, a second failure
// that leaves the first return where it was, unlimited periods that ended meanwhile, unreadable
// dates, and who may start a level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "game/progression/LifeController.h"
#include "game/save/SaveDate.h"
#include "tests/bridge/Launches.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

int64_t Ms(const DateTime& d) { return d.ToUnixMilliseconds(); }
const DateTime kTen(2026, 12, 23, 10, 0, 0);

// No advert at a later launch: its loading screen waits the full 5 s.
class Sessions : public Launches {
 protected:
  void Open() {
    Launch([this] { Value({{"cmd", "ads"}, {"kind", "app_open"}, {"fill", false}}); });
  }
  void Close() { Quit(); }
};

TEST_F(Sessions, LivesLostInOneSessionComeBackByTheClockInTheNext) {
  Open();
  Set("unlockedLevel", 5);
  SetClock(kTen);
  LifeController::Find()->RemoveLifeForFailure();
  LifeController::Find()->RemoveLifeForFailure();
  LifeController::Find()->RemoveLifeForFailure();
  EXPECT_EQ(Key("life"), 2);
  Close();

  // 10:12 (10:12:05 once the loading screen is done): the returns of 10:05 and 10:10 fell due while
  // the game was closed; 10:15 is pending.
  SetClock(DateTime(2026, 12, 23, 10, 12, 0));
  Open();
  EXPECT_EQ(Key("life"), 4);
  EXPECT_EQ(Key("lifeRegainDates"), nlohmann::json::array({"2026-12-23 10:15:00"}));
  LifeController* lives = LifeController::Find();
  EXPECT_TRUE(lives->timerIsRunning);
  EXPECT_NEAR(lives->TimeRemaining(), 175.0, 0.1);
  Close();

  // A day later everything is back.
  SetClock(DateTime(2026, 12, 24, 10, 0, 0));
  Open();
  EXPECT_EQ(Key("life"), 5);
  EXPECT_TRUE(Key("lifeRegainDates").empty());
  EXPECT_FALSE(LifeController::Find()->timerIsRunning);
}

TEST_F(Sessions, AnUnlimitedPeriodThatEndedWhileClosedIsNoPeriodForTheNextGrant) {
  Open();
  SetClock(kTen);
  LifeController::Find()->ActiveUnlimitedLifeCooldown(1800);
  EXPECT_EQ(Key("unlimitedDate"), "2026-12-23 10:30:00");
  Close();
  // The stored end has passed, but the flag is still set: a grant made before any menu show (the
  // daily reward's) must start a fresh period, not end at the next frame.
  Open();
  SetClock(DateTime(2026, 12, 23, 11, 0, 0));
  Set("isUnlimitedLife", true);
  Set("unlimitedDate", "2026-12-23 10:30:00");
  LifeController* lives = LifeController::Find();
  lives->ActiveUnlimitedLifeCooldown(1800);
  EXPECT_DOUBLE_EQ(lives->UnlimitedTimeRemaing(), 1800.0);
  EXPECT_EQ(Key("unlimitedDate"), "2026-12-23 11:30:00");
  Value({{"cmd", "step"}, {"frames", 2}});
  EXPECT_TRUE(lives->unlimitedTimeIsRunning);
  EXPECT_TRUE(Key("isUnlimitedLife"));
}

class LifeRules : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 5}}; }
  void SetUp() override {
    ScreensFixture::SetUp();
    WallClock::SetCurrent(std::make_unique<ManualClock>(Ms(kTen), Ms(kTen)));
  }
  LifeController* L() { return LifeController::Find(); }
  // The menu's countdown badge as drawn.
  std::string Badge() { return L()->cooldownTM->text; }
};

TEST_F(LifeRules, ASecondFailureTwoMinutesLaterLeavesTheFirstReturnAtItsOwnDate) {
  L()->RemoveLifeForFailure();
  EXPECT_EQ(Badge(), "05:00");
  WaitMs(120000);
  L()->RemoveLifeForFailure();
  EXPECT_EQ(KeyJson("lifeRegainDates"), json::array({"2026-12-23 10:05:00", "2026-12-23 10:10:00"}));
  // The badge goes on counting to 10:05, it does not start a new period.
  EXPECT_EQ(Badge(), "03:00");
  WaitMs(179000);
  EXPECT_EQ(Key("life"), 3);
  WaitMs(1200);  // 10:05
  EXPECT_EQ(Key("life"), 4);
  EXPECT_EQ(Badge(), "04:59");
}

TEST_F(LifeRules, UnreadableDatesCountAsDueNowOrAsNoPeriod) {
  // Two returns that do not read come back at once, beside the one that is due.
  SetKey("life", 2);
  SetKey("lifeRegainDates",
         json::array({"garbage", "2026-12-23 09:59:00", "31.12.2026", "2026-12-23 10:04:00"}));
  L()->CheckForHeartRegen();
  EXPECT_EQ(Key("life"), 5);
  EXPECT_EQ(KeyJson("lifeRegainDates"), json::array({"2026-12-23 10:04:00"}));
  EXPECT_EQ(Badge(), "04:00");

  SetKey("isUnlimitedLife", true);
  SetKey("unlimitedDate", "later today");
  L()->CheckForUnlimitedLife();
  EXPECT_FALSE(KeyJson("isUnlimitedLife"));
  EXPECT_EQ(KeyJson("unlimitedDate"), "");
  bool logged = false;
  for (auto& line : Value({{"cmd", "log"}}))
    logged |= line["text"].get<std::string>().find("\"later today\"") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(LifeRules, ReturnsWrittenUnderAClockSetLaterComeOnePeriodApartFromNow) {
  // Written at 13:00, read at 10:00 after the clock went back three hours.
  SetKey("life", 3);
  SetKey("lifeRegainDates", json::array({"2026-12-23 13:05:00", "2026-12-23 13:10:00"}));
  L()->CheckForHeartRegen();
  EXPECT_EQ(KeyJson("lifeRegainDates"), json::array({"2026-12-23 10:05:00", "2026-12-23 10:10:00"}));
  EXPECT_EQ(Badge(), "05:00");
  // The life the badge counts down to arrives when it reaches zero, not hours later.
  WaitMs(301000);
  EXPECT_EQ(Key("life"), 4);
  EXPECT_EQ(Badge(), "04:59");
  // A failure now chains one period after the last pending return, not after the old 13:10.
  L()->RemoveLifeForFailure();
  EXPECT_EQ(KeyJson("lifeRegainDates"), json::array({"2026-12-23 10:10:00", "2026-12-23 10:15:00"}));
}

TEST_F(LifeRules, AnUnlimitedEndFarAheadIsCappedToTheLongestGrantAndTheBadgeReadsIt) {
  for (const char* end : {"9999-12-31 23:59:59", "2027-06-01 00:00:00", "2026-12-23 11:00:01"}) {
    SCOPED_TRACE(end);
    WallClock::SetCurrent(std::make_unique<ManualClock>(Ms(kTen), Ms(kTen)));
    SetKey("isUnlimitedLife", true);
    SetKey("unlimitedDate", end);
    L()->CheckForUnlimitedLife();
    EXPECT_EQ(KeyJson("unlimitedDate"), "2026-12-23 11:00:00");
    EXPECT_EQ(Badge(), "60:00");
    EXPECT_TRUE(L()->CanPlay());
    // An hour later the period is over.
    WallClock::SetCurrent(std::make_unique<ManualClock>(Ms(kTen) + 3601000, Ms(kTen) + 3601000));
    L()->CheckForUnlimitedLife();
    EXPECT_FALSE(KeyJson("isUnlimitedLife"));
  }
}

TEST_F(LifeRules, DatesOfEarlierVersionsStillCount) {
  SetKey("life", 3);
  SetKey("lifeRegainDates", json::array({"12/23/2026 9:58:00 AM", "12/23/2026 10:03:00 AM"}));
  L()->CheckForHeartRegen();
  EXPECT_EQ(Key("life"), 4);
  L()->RemoveLifeForFailure();  // chained after the old-form entry, written in the new form
  EXPECT_EQ(KeyJson("lifeRegainDates"), json::array({"12/23/2026 10:03:00 AM", "2026-12-23 10:08:00"}));
}

TEST_F(LifeRules, CanPlayWithALifeOrWhileAnUnlimitedPeriodRuns) {
  struct Case {
    int life;
    bool unlimited;
    const char* end;
    bool canPlay;
  };
  for (const Case& c :
       {Case{1, false, "", true}, Case{0, false, "", false}, Case{0, true, "2026-12-23 10:30:00", true},
        Case{0, true, "2026-12-23 09:30:00", false}, Case{0, true, "", false},
        Case{0, false, "2026-12-23 10:30:00", false}}) {
    SCOPED_TRACE(testing::Message() << c.life << " " << c.unlimited << " " << c.end);
    SetKey("life", c.life);
    SetKey("isUnlimitedLife", c.unlimited);
    SetKey("unlimitedDate", c.end);
    EXPECT_EQ(L()->CanPlay(), c.canPlay);
  }
}

}  // namespace
}  // namespace qm::test
