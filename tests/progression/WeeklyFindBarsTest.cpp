// The weekly find as the player sees it: both bars' labels, counts and timer, the dialog's tier
// rows, the Sunday countdown and the Monday reset through the bridge's clock (with the game open and
// over a closed weekend), payouts that never repeat, and a saved model or tier out of range.
#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/ItemWeekly.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/pages/WeeklyFindUI.h"
#include "game/ui/UIManager.h"
#include "tests/bridge/Launches.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

TEST(WeeklyFindTiers, EveryTierHasItsLabelAndReward) {
  const char* labels[] = {"200", "2", "30m", "2", "400", "3", "3"};
  for (int t = 0; t < 7; ++t) EXPECT_STREQ(WeeklyFindManager::RewardLabel(t), labels[t]) << t;
}

class WeeklyBars : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"gold", 0}, {"hammer", 0}, {"freeze", 0}};
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    Clock("2026-12-23 10:00:00");  // a Wednesday
  }
  void Clock(const std::string& local) { Value({{"cmd", "clock"}, {"local", local}}); }
  json Weekly(bool init = false) { return Value({{"cmd", "weekly"}, {"init", init}}); }
};

// The pictures of goods come from the catalogue the game loaded: a badge has a body, the stand-in
// for a kind the catalogue lacks does not.
TEST_F(WeeklyBars, TheBarsAndTheNewGoodsRevealPictureTheCataloguesKinds) {
  for (const char* path : {"Canvas/MenuUI/Pages/HomePage/WeeklyFindHomeBar/ModelFrame/Model0/Body",
                           "Canvas/WeeklyFindUI/board/WeeklyFindBar/ModelFrame/Model6/Body",
                           "Canvas/NewGoodsUI/Unlock0/Item0/Picture/Badge/Body",
                           "Canvas/NewGoodsUI/Unlock4/Challenge1/Item0/Picture/Badge/Body"})
    EXPECT_NE(engine.Find(path), nullptr) << path;
  const Object* name = engine.Find("Canvas/NewGoodsUI/Unlock0/Item0/Picture/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_NE(name->GetComponent<Text>()->text, "");
}

TEST_F(WeeklyBars, EachTierPaysItsRewardAndTheBarsShowIt) {
  // tier, reward key, amount; tier 2 is 30 minutes of unlimited lives.
  const std::vector<std::tuple<int, std::string, int>> table = {
      {0, "gold", 200}, {1, "freeze", 2}, {2, "", 0},      {3, "hammer", 2},
      {4, "gold", 400}, {5, "hammer", 3}, {6, "freeze", 3}};
  for (auto& [tier, key, amount] : table) {
    SetKey("currentFindReward", tier);
    SetKey("foundedGoodCounter", 13 * tier + 15);
    const int before = key.empty() ? 0 : Key(key);
    json w = Weekly(true);
    EXPECT_EQ(w["homeBar"]["reward"], WeeklyFindManager::RewardLabel(tier)) << tier;
    EXPECT_EQ(w["dialogBar"]["rewardShown"], tier);
    EXPECT_EQ(Key("currentFindReward"), tier + 1);
    if (key.empty())
      EXPECT_TRUE(KeyJson("isUnlimitedLife"));
    else
      EXPECT_EQ(Key(key), before + amount) << tier;
    WaitMs(2100);
  }
  json w = Weekly();
  for (const char* bar : {"homeBar", "dialogBar"}) {
    EXPECT_EQ(w[bar]["time"], "COMPLETE WEEKLY");
    EXPECT_EQ(w[bar]["progress"], "Full");
    EXPECT_EQ(w[bar]["reward"], "");
    EXPECT_FLOAT_EQ(w[bar]["fill"].get<float>(), 1.0f);
    EXPECT_TRUE(w[bar]["complete"]);
    EXPECT_FALSE(w[bar]["banner"]);
  }
}

TEST_F(WeeklyBars, AHundredAtTierZeroStopsAtTierThreeShowingSixteenOfFiftyFour) {
  SetKey("foundedGoodCounter", 100);
  Weekly(true);
  WaitMs(3 * 2100 + 1200);
  json w = Weekly();
  EXPECT_EQ(w["tier"], 3);
  EXPECT_EQ(w["homeBar"]["progress"], "16 / 54");
  EXPECT_EQ(w["dialogBar"]["progress"], "16 / 54");
  EXPECT_EQ(w["homeBar"]["reward"], "2");
  EXPECT_NEAR(w["homeBar"]["fill"].get<float>(), 16.0f / 54.0f, 0.01f);
  EXPECT_EQ(w["homeBar"]["time"], "4d left");
}

TEST_F(WeeklyBars, ATierIsNeverPaidTwiceEvenWhenTheWeekIsCheckedInThePause) {
  SetKey("foundedGoodCounter", 20);
  Weekly(true);
  EXPECT_EQ(Key("gold"), 200);
  Weekly(true);  // midnight's check, 1 frame into the 2 s pause
  WaitMs(2500);
  EXPECT_EQ(Key("gold"), 200);
  EXPECT_EQ(Key("currentFindReward"), 1);
  EXPECT_EQ(Weekly()["homeBar"]["progress"], "5 / 28");
}

TEST_F(WeeklyBars, SundaysCountDownToMidnightAndMondayStartsANewWeek) {
  SetKey("weeklyDate", "2026-12-21 08:00:00");  // the Monday this week started
  SetKey("currentFindReward", 2);
  SetKey("foundedGoodCounter", 10);
  SetKey("currentFindModel", 6);
  Clock("2026-12-27 22:30:00");  // Sunday
  json w = Weekly(true);
  EXPECT_TRUE(w["countdown"]);
  EXPECT_EQ(w["homeBar"]["time"], "01h:30m:00s");
  WaitMs(1000);
  EXPECT_EQ(Weekly()["dialogBar"]["time"], "01h:29m:59s");
  Clock("2026-12-27 23:59:59");
  WaitMs(1500);  // midnight: the Monday check runs by itself
  w = Weekly();
  EXPECT_FALSE(w["countdown"]);
  EXPECT_EQ(w["tier"], 0);
  EXPECT_EQ(w["counter"], 0);
  EXPECT_EQ(w["model"], 0);  // the seventh model wraps to the first
  EXPECT_EQ(w["homeBar"]["time"], "6d left");
  EXPECT_EQ(w["homeBar"]["progress"], "0 / 15");
  EXPECT_EQ(w["weeklyDate"].get<std::string>().substr(0, 10), "2026-12-28");
}

TEST_F(WeeklyBars, ASavedModelOrTierOutOfRangeReadsAsZero) {
  Log::Clear();
  SetKey("currentFindModel", 12);
  SetKey("currentFindReward", -4);
  json w = Weekly(true);
  EXPECT_EQ(w["model"], 0);
  EXPECT_EQ(w["modelGood"], 2);
  EXPECT_EQ(w["tier"], 0);
  EXPECT_EQ(w["homeBar"]["modelShown"], 0);
  int logged = 0;
  for (auto& l : Log::Recent()) logged += l.text.find("reading it as 0") != std::string::npos;
  EXPECT_GE(logged, 2);
}

TEST_F(WeeklyBars, TheDialogFramesTheCurrentTierAndTicksThePaidOnes) {
  SetKey("currentFindReward", 2);
  Weekly(true);
  ShowScreen("MenuUI");
  TapOk("MenuUI/Pages/HomePage/WeeklyFindHomeBar");
  WaitMs(700);
  EXPECT_TRUE(Shown("WeeklyFindUI"));
  for (int i = 0; i < 7; ++i) {
    const std::string row = fmt::format("Canvas/WeeklyFindUI/board/Tier{}", i);
    EXPECT_EQ(Label(row + "/NumberBorder/Number"), std::to_string(i + 1));
  }
  auto* ui = UIManager::Instance()->GetUI("WeeklyFindUI")->GetComponent<WeeklyFindUI>();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ui->items[i]->numberBorderImg->spriteName(), i == 2 ? "weekly_border_1" : "weekly_border_0")
        << i;
    EXPECT_EQ(ui->items[i]->lockGO->GetComponent<Image>()->spriteName(),
              i < 2 ? "weekly_status_1" : "weekly_status_0")
        << i;
  }
  TapOk("WeeklyFindUI/board/CloseBtn");
  WaitMs(500);
  EXPECT_FALSE(Shown("WeeklyFindUI"));
}

// Closed over the weekend: the first launch on Monday resets the week once.
class WeeklyAcrossLaunches : public Launches {};

TEST_F(WeeklyAcrossLaunches, AWeekWithoutAMondayVisitResetsOnWhicheverDayTheGameOpens) {
  // The event week began on Monday 21 December; the next one on Monday 28 December.
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    SetClock(DateTime(2026, 12, 22, 9, 0, 0));  // Tuesday of the old week: no reset, progress made
    Launch();
    Set("weeklyDate", "2026-12-21 08:00:00");
    Set("currentFindReward", 3);
    Set("foundedGoodCounter", 12);
    Set("currentFindModel", 2);
    Quit();
    SetClock(DateTime(2026, 12, 28, 18, 0, 0).AddDays(day));  // a day of the next week, to Sunday 3 January
    Launch();
    EXPECT_EQ(Key("currentFindReward"), 0);
    EXPECT_EQ(Key("foundedGoodCounter"), 0);
    EXPECT_EQ(Key("currentFindModel"), 3);
    EXPECT_EQ(Key("weeklyDate").get<std::string>().substr(0, 10), "2026-12-28");  // the new week's Monday
    Set("foundedGoodCounter", 5);
    Quit();
    SetClock(DateTime(2026, 12, 28, 20, 0, 0).AddDays(day));  // later the same day: the new week stands
    Launch();
    EXPECT_EQ(Key("foundedGoodCounter"), 5);
    Quit();
  }
}

TEST_F(WeeklyAcrossLaunches, AWeekendWithTheGameClosedStillResetsOnMonday) {
  start = DateTime(2026, 12, 21, 9, 0, 0);  // Monday
  SetClock(start);
  Launch();
  EXPECT_EQ(Key("weeklyDate").get<std::string>().substr(0, 13), "2026-12-21 09");  // the first Monday
  Set("currentFindReward", 3);
  Set("foundedGoodCounter", 12);
  Quit();
  SetClock(DateTime(2026, 12, 25, 18, 0, 0));  // Friday: nothing resets
  Launch();
  EXPECT_EQ(Key("currentFindReward"), 3);
  Quit();
  SetClock(DateTime(2026, 12, 28, 7, 30, 0));  // the next Monday, after a closed weekend
  Launch();
  EXPECT_EQ(Key("currentFindReward"), 0);
  EXPECT_EQ(Key("foundedGoodCounter"), 0);
  EXPECT_EQ(Key("currentFindModel"), 1);
  EXPECT_EQ(Key("weeklyDate").get<std::string>().substr(0, 10), "2026-12-28");
  Quit();
  SetClock(DateTime(2026, 12, 28, 12, 0, 0));  // later that Monday: the new week stands
  Launch();
  Set("foundedGoodCounter", 6);
  Quit();
  Launch();
  EXPECT_EQ(Key("foundedGoodCounter"), 6);
  EXPECT_EQ(Key("currentFindModel"), 1);
}

}  // namespace
}  // namespace qm::test
