// The weekly find's payouts and week turn on the running game: every reached tier pays, the
// surplus carries over and may pay the next tier 2 s later; the last tier completes the week; the
// event resets on the Monday a week after it started.
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/pages/WeeklyFindManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class WeeklyFind : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"gold", 0}, {"hammer", 0}, {"freeze", 0}};
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    At(DateTime(2026, 12, 23, 10, 0, 0));  // a Wednesday
  }
  static void At(const DateTime& local) {
    int64_t t = local.ToUnixMilliseconds();
    WallClock::SetCurrent(std::make_unique<ManualClock>(t, t));
  }
  WeeklyFindManager* W() { return WeeklyFindManager::Instance(); }
};

TEST_F(WeeklyFind, ACounterOfAHundredPaysThreeTiersAndStopsAtTheFourth) {
  SetKey("foundedGoodCounter", 100);
  W()->InitData(true);
  EXPECT_EQ(Key("gold"), 200);  // tier 0 pays at once, and the advance is saved with it
  EXPECT_EQ(Key("foundedGoodCounter"), 85);
  EXPECT_EQ(Key("currentFindReward"), 1);
  WaitMs(2100);
  EXPECT_EQ(Key("currentFindReward"), 2);
  EXPECT_EQ(Key("freeze"), 2);
  EXPECT_EQ(Key("foundedGoodCounter"), 57);
  WaitMs(2100);
  EXPECT_TRUE(KeyJson("isUnlimitedLife"));  // tier 2: 30 minutes of unlimited lives
  EXPECT_EQ(Key("foundedGoodCounter"), 16);
  WaitMs(2100);
  EXPECT_EQ(Key("currentFindReward"), 3);
  EXPECT_EQ(W()->maxCount, 54);
  EXPECT_EQ(W()->CurrentFoundedGoodCount(), 16);
  WaitMs(3000);
  EXPECT_EQ(Key("hammer"), 0);  // 16 of 54: nothing more
  EXPECT_EQ(Key("currentFindReward"), 3);
  EXPECT_EQ(W()->TimeCounterText(), "4d left");
}

TEST_F(WeeklyFind, TheLastTierCompletesTheWeekAndLaterMatchesCountNothing) {
  SetKey("currentFindReward", 6);
  SetKey("foundedGoodCounter", 95);
  W()->InitData(true);
  EXPECT_EQ(Key("freeze"), 3);
  WaitMs(2100);
  EXPECT_EQ(Key("currentFindReward"), 7);
  EXPECT_EQ(Key("foundedGoodCounter"), 2);
  EXPECT_EQ(W()->TimeCounterText(), "COMPLETE WEEKLY");
  W()->CheckFoundedGoods(W()->GetCurrentModelIndex());
  EXPECT_EQ(Key("foundedGoodCounter"), 2);
}

TEST_F(WeeklyFind, TheWeekResetsOnceOnTheMondayAWeekAfterItStarted) {
  At(DateTime(2026, 12, 27, 22, 29, 59, 500));  // Sunday evening: the countdown to midnight
  W()->InitData(false);
  EXPECT_TRUE(W()->allowCountDownTime);
  Step(1);
  EXPECT_EQ(W()->TimeCounterText(), "01h:30m:00s");
  At(DateTime(2026, 12, 27, 23, 59, 59, 990));
  WaitMs(100);  // midnight: the Monday check runs, the countdown stops
  EXPECT_FALSE(W()->allowCountDownTime);
  EXPECT_EQ(KeyJson("weeklyDate").get<std::string>().substr(0, 10), "2026-12-28");

  SetKey("weeklyDate", "");
  At(DateTime(2026, 12, 28, 9, 0, 0));  // the first Monday ever: the week starts, nothing resets
  SetKey("currentFindReward", 2);
  SetKey("foundedGoodCounter", 10);
  W()->InitData(false);
  EXPECT_EQ(KeyJson("weeklyDate"), "2026-12-28 09:00:00");
  EXPECT_EQ(Key("currentFindReward"), 2);
  EXPECT_EQ(W()->TimeCounterText(), "6d left");

  At(DateTime(2027, 1, 4, 8, 0, 0));  // the next Monday: one reset and the next model
  W()->InitData(false);
  EXPECT_EQ(Key("currentFindReward"), 0);
  EXPECT_EQ(Key("foundedGoodCounter"), 0);
  EXPECT_EQ(Key("currentFindModel"), 1);
  SetKey("foundedGoodCounter", 6);
  W()->InitData(false);  // later that Monday the new week's progress stays
  EXPECT_EQ(Key("foundedGoodCounter"), 6);
  EXPECT_EQ(Key("currentFindModel"), 1);

  SetKey("currentFindModel", 6);  // the last model wraps to the first
  At(DateTime(2027, 1, 11, 8, 0, 0));
  W()->InitData(false);
  EXPECT_EQ(Key("currentFindModel"), 0);
}

}  // namespace
}  // namespace qm::test
