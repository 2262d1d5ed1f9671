// Every booster row as a player meets it: each use counts, from the stock, the tutorial's free copy
// or an advert, and five uses through the HUD's button complete the row's five-uses goal on the
// achievements page.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/board/BoosterDef.h"
#include "game/ingame/IngameUI.h"
#include "game/pages/AchievementContent.h"
#include "game/ui/UIManager.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

constexpr int kLongLevel = 9;

// Plays the rows of Boosters() over and over; each pass writes the saved keys it depends on before
// the level starts, since stock and tutorial flags carry over from the row before.
class BoosterRows : public PagesFixture {
 protected:
  // Level 9 deals six kinds over three layered shelves: five hammers never empty it.
  std::map<int, std::pair<std::string, std::string>> OwnLevels() const override {
    // Four positions for the four slash-separated shelf parts of the level text. Kinds 2 to 7 lie
    // once on each of the first three, 18 goods in all; at three goods a hammer, five hammers take
    // 15 and leave three.
    std::string shelves = "[";
    const float at[4][2] = {{-4.8f, 18}, {4.8f, 18}, {-4.8f, 9}, {4.8f, 9}};
    for (int k = 0; k < 4; ++k)
      shelves += fmt::format(
          R"({}{{"type":0,"locked":false,"lockCount":0,"position":{{"_x":{},"_y":{},"_z":0}},"zoomSize":16.5}})",
          k ? "," : "", at[k][0], at[k][1]);
    return {{kLongLevel, {"2,3,4+5,6,7/2,3,4+5,6,7/2,3,4+5,6,7/0,0,0", shelves + "]"}}};
  }
  static std::string Uses(const BoosterDef& def) { return KeyName(def.useCount); }
  std::string Button(const BoosterDef& def) { return fmt::format("{}Btn", def.objectName); }
  // A button the HUD does not report counts as not pressable.
  bool Pressable(const BoosterDef& def) { return Hud()["buttons"].value(Button(def), false); }
  // Presses the booster's button once it has stopped resting from the last use.
  void Use(const BoosterDef& def) {
    // A freeze holds its button for twenty seconds, so the limit is 30 s of game time; after that
    // the tap is tried anyway.
    for (int waited = 0; !Pressable(def) && waited < 30000; waited += 100) WaitMs(100);
    TapOk(fmt::format("IngameUI/BottomBar/{}", Button(def)));
  }
  IngameUI* LevelHud() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
};

TEST_F(BoosterRows, FiveUsesThroughTheButtonCompleteTheRowsFiveUsesGoal) {
  const auto thresholds = NewDict::Default().ToDictionary();
  int goals = 0;
  for (const BoosterDef& def : Boosters()) {
    // A row without a use counter has nothing to count here.
    if (!def.useCount) continue;
    // Exactly five, so the fifth use ends at zero and no press meets an empty stock, which would
    // open the top-up instead.
    SetKey(KeyName(def.stock), 5);
    if (def.tutorialSeen) SetKey(KeyName(def.tutorialSeen), true);
    PlayLevel(kLongLevel);
    for (int i = 0; i < 5; ++i) Use(def);
    EXPECT_EQ(Key(KeyName(def.stock)), 0) << def.name;
    EXPECT_EQ(Key(Uses(def)), 5) << def.name;
    LeaveToMenu();

    OpenTab("DailyTab");
    json rows = Achievements()["rows"];
    for (int i = 0; i < kAchievementCount; ++i) {
      const auto goal = static_cast<ACHIEVEMENT_TRACKER>(i);
      // Goals are matched to the row by the counter they read, so one booster may have several or
      // none.
      if (AchievementSource(goal) != def.useCount) continue;
      ++goals;
      const int needed = thresholds.at(AchievementName(goal));
      // Progress stops at the threshold: a goal of 3 would read "3 / 3" and be done, one of 20 "5
      // / 20" and not.
      EXPECT_EQ(rows[i]["progress"], fmt::format("{} / {}", std::min(5, needed), needed)) << def.name;
      EXPECT_EQ(rows[i]["done"], needed <= 5) << def.name << " " << AchievementGoalText(goal);
    }
    OpenTab("HomeTab");
  }
  EXPECT_GT(goals, 0);  // the hammer's and the freeze's goals at least
}

TEST_F(BoosterRows, TheTutorialsFreeUseAndAnAdvertsUseCountToo) {
  for (const BoosterDef& def : Boosters()) {
    if (def.cue == TutorialCue::None || !def.useCount) continue;
    SetKey(KeyName(def.stock), 2);
    SetKey(KeyName(def.tutorialSeen), false);
    PlayLevel(def.unlockLevel);
    // This cue waits for a drop, so one move has to be made before the delay starts to count.
    if (def.cue == TutorialCue::AfterFirstDrop) {
      ASSERT_TRUE(SolveStep()) << def.name;
    }
    WaitMs(def.cueDelayMs + 500);
    TapOk(fmt::format("IngameUI/Tutorial/Buttons/Tut{}Btn", def.objectName));
    Step(2);
    EXPECT_EQ(Key(Uses(def)), 1) << def.name;
    // The count rose while the stock stayed at 2: the tutorial's use was free.
    EXPECT_EQ(Key(KeyName(def.stock)), 2) << def.name;

    LevelHud()->WatchAdsForBooster(def);
    WaitMs(1200);  // the advert plays for a second
    EXPECT_EQ(Key(Uses(def)), 2) << def.name;
    EXPECT_EQ(Key(KeyName(def.stock)), 2) << def.name;
    LeaveToMenu();
  }
}

TEST_F(BoosterRows, AnEmptyStockOpensTheTopUpOfThatBoosterAndFillsItsOwnStock) {
  for (const BoosterDef& def : Boosters()) {
    // Every stock gets 2 first and this row's is emptied after, so a sale credited to the wrong
    // booster shows up below.
    for (const BoosterDef& other : Boosters()) SetKey(KeyName(other.stock), 2);
    SetKey(KeyName(def.stock), 0);
    if (def.tutorialSeen) SetKey(KeyName(def.tutorialSeen), true);
    // Just the price, so one purchase must bring the gold to exactly zero.
    SetKey("gold", def.goldPrice);
    PlayLevel(kLongLevel);
    Use(def);
    WaitMs(600);
    ASSERT_TRUE(Shown("BuyMoreUI")) << def.name;
    EXPECT_EQ(Label("Canvas/BuyMoreUI/board/Title"), def.caption);
    TapOk("BuyMoreUI/board/BuyGoldBtn");
    EXPECT_EQ(Key("gold"), 0) << def.name;
    EXPECT_EQ(Key(KeyName(def.stock)), def.goldAmount) << def.name;
    EXPECT_EQ(Hud()[def.name], fmt::format("{}", def.goldAmount)) << def.name;
    // Rows are told apart by address, which relies on Boosters() giving the same elements on each
    // call.
    for (const BoosterDef& other : Boosters())
      if (&other != &def) {
        EXPECT_EQ(Key(KeyName(other.stock)), 2) << def.name << " sold " << other.name;
      }
    EXPECT_EQ(Key(Uses(def)), 0) << def.name;  // a purchase is not a use
    WaitMs(350);
    TapOk("BuyMoreUI/board/CloseBtn");
    WaitMs(300);
    LeaveToMenu();
  }
}

}  // namespace
}  // namespace qm::test
