// start_level and start_challenge in the whole game: the screen manager switches to the HUD, whose
// show starts the level, as when the player plays.
#include <gmock/gmock.h>

#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class StartThroughScreens : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 2}}; }
};

TEST_F(StartThroughScreens, StartLevelAndChallengeSwitchTheMainScreenAsTheGameDoes) {
  ASSERT_EQ(Ui()["currentUIName"], "MenuUI");
  json b = Value({{"cmd", "start_level"}, {"level", 3}});
  EXPECT_EQ(b["mode"], "level");
  EXPECT_EQ(b["level"], 3);
  EXPECT_GT(b["allGoods"].get<int>(), 0);
  json ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "IngameUI");
  EXPECT_EQ(ui["screens"]["MenuUI"], false);
  EXPECT_EQ(Hud()["level"], "Level 3");
  EXPECT_EQ(Hud()["timerIsRunning"], false);

  b = Value({{"cmd", "start_challenge"}, {"challenge", 1}});
  EXPECT_EQ(b["mode"], "challenge");
  EXPECT_EQ(b["level"], 1);
  EXPECT_GT(b["allGoods"].get<int>(), 0);
  ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "ChallengeUI");
  EXPECT_EQ(ui["screens"]["IngameUI"], false);

  // Starting the HUD that is already shown plays it out and in again, with a fresh board.
  b = Value({{"cmd", "start_challenge"}, {"challenge", 2}});
  EXPECT_EQ(b["level"], 2);
  EXPECT_EQ(Ui()["currentUIName"], "ChallengeUI");
}

}  // namespace
}  // namespace qm::test
