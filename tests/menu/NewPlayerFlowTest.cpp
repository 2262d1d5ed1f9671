// A new player's first minutes through the bridge alone, with real taps: level 1 won, Continue,
// home to the menu, Play, and level 2 starts.
#include <gmock/gmock.h>

#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class NewPlayer : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
};

TEST_F(NewPlayer, WinsLevelOneComesHomeAndPlaysLevelTwo) {
  // A new save starts in level 1.
  ASSERT_EQ(Ui()["currentUIName"], "IngameUI");
  EXPECT_EQ(Hud()["level"], "Level 1");
  // The tutorial's two guided moves: the 5 onto the shelf of 5s, the 1 onto the shelf of 1s.
  Move(0, 0, 1);
  WaitMs(1500);
  Move(0, 1, 2);
  WaitMs(1500);
  for (int i = 0; i < 40 && !Shown("WellDoneUI"); ++i) {
    if (Board()["allGoods"].get<int>() == 0) {
      WaitMs(500);
      continue;
    }
    ASSERT_TRUE(SolveStep()) << Board().dump();
  }
  for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(500);
  ContinueHome("level 1");
  json menu = Value({{"cmd", "menu"}});
  ASSERT_TRUE(menu["shown"]);
  EXPECT_EQ(menu["tab"], "HOME");
  EXPECT_EQ(menu["home"]["level"], "LEVEL 2");
  EXPECT_EQ(menu["counters"]["life"], "5");
  // Level 2: the sticker tutorial's opening holds the screen for 1.5 s, then Play is free again.
  WaitMs(500);
  for (int i = 0; i < 30 && Ui()["blockUI"].get<bool>(); ++i) WaitMs(100);

  TapOk("MenuUI/Pages/HomePage/PlayHolder/PlayBtn");
  EXPECT_TRUE(Shown("Transition"));
  WaitMs(1600);
  json ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "IngameUI");
  EXPECT_EQ(ui["hud"]["level"], "Level 2");
  WaitMs(600);
  EXPECT_EQ(Board()["level"], 2);
  EXPECT_GT(Board()["allGoods"].get<int>(), 0);
}

}  // namespace
}  // namespace qm::test
