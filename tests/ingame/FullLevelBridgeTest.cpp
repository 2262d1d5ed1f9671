// A whole level played through the bridge alone, the way an outside tester drives the game: from
// the first touch to the well-done dialog, then on to the new-goods reveal and home.
#include <gmock/gmock.h>

#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class FullLevel : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 2}}; }
};

TEST_F(FullLevel, FromTheFirstTouchToTheWellDoneDialogAndHome) {
  json ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "MenuUI");
  ShowScreen("IngameUI", 1000);
  json hud = Hud();
  ASSERT_FALSE(hud.is_null());
  EXPECT_EQ(hud["level"], "Level 2");
  EXPECT_EQ(hud["time"], "04:00");
  EXPECT_FALSE(hud["timerIsRunning"]);
  int gold = Key("gold");
  int clover = Key("clover");

  bool first = true;
  for (int i = 0; i < 60 && !Shown("WellDoneUI"); ++i) {
    if (Board()["allGoods"].get<int>() == 0) {
      WaitMs(500);
      continue;
    }
    ASSERT_TRUE(SolveStep()) << Board().dump();
    if (first) {
      EXPECT_TRUE(Hud()["timerIsRunning"]);
    }
    first = false;
  }
  // The completion animation, the sweep of the shelves, then the card.
  for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(500);
  ASSERT_TRUE(Shown("WellDoneUI"));
  WaitMs(1500);
  EXPECT_EQ(Label("Canvas/WellDoneUI/board/LevelText"), "Level 2");
  EXPECT_EQ(Key("unlockedLevel"), 3);
  EXPECT_EQ(Key("gold"), gold + 10);
  EXPECT_EQ(Key("clover"), clover + 1);
  EXPECT_EQ(Key("chestStarAmount"), 0);
  EXPECT_GT(Key("starAmount"), 0);
  // The chest's star bundle carries the level's stars; it flies once the player is home.
  EXPECT_EQ(Label("Canvas/MenuUI/Pages/HomePage/StarRewardItem/Amount"),
            fmt::format("+{}", Key("starAmount")));

  // The next level is 3: the reveal of the first new goods.
  TapOk("WellDoneUI/board/ConfirmBtn");
  WaitMs(600);
  EXPECT_FALSE(Shown("WellDoneUI"));
  EXPECT_TRUE(Shown("NewGoodsUI"));
  EXPECT_TRUE(KeyJson("showGainResources"));
  WaitMs(2500);  // fade in, chest, fly-in, then the claim button
  TapOk("NewGoodsUI/ClaimBtn");
  EXPECT_FALSE(Shown("NewGoodsUI"));
  WaitMs(3100);
  ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "MenuUI");
  EXPECT_TRUE(ui["screens"]["MenuUI"]);
  EXPECT_FALSE(ui["screens"]["IngameUI"]);
  // 1.4 s after the wipe opens the chest's new stars fly in (0.1 s delay, 0.3 s out, 0.3 s for the
  // label, 0.5 s, 0.75 s flight).
  WaitMs(3500);
  EXPECT_EQ(Label("Canvas/MenuUI/Pages/HomePage/ChestStarBtn/Progress"),
            fmt::format("{}/80", Key("starAmount")));
}

}  // namespace
}  // namespace qm::test
