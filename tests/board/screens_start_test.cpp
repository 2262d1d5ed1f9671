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

// The board's first screen after loading: level 1 is played at once, a later level starts on the menu.
class FirstScreen : public ScreensFixture, public testing::WithParamInterface<std::pair<int, const char*>> {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", GetParam().first}};
  }
};

TEST_P(FirstScreen, DependsOnTheLevelToPlay) { EXPECT_EQ(Ui()["currentUIName"], GetParam().second); }

INSTANTIATE_TEST_SUITE_P(ByLevel, FirstScreen,
                         testing::Values(std::pair(1, "IngameUI"), std::pair(2, "MenuUI"),
                                         std::pair(54, "MenuUI")));

// What a screenshot check and a real touch need from the board: where each shelf is drawn, and
// whether a screen lies over a good (a touch there reaches the screen, not the good).
TEST_F(StartThroughScreens, BoardSaysWhereShelvesAreDrawnAndWhatCoversItsGoods) {
  json b = Value({{"cmd", "start_level"}, {"level", 3}});
  auto screenOf = [&](const json& position) {
    return Value({{"cmd", "world_to_screen"}, {"position", position}});
  };
  std::vector<json> rects;
  for (const json& shelf : b["shelves"]) {
    const json& r = shelf["screenRect"];
    ASSERT_TRUE(r.is_array()) << shelf.dump();
    rects.push_back(r);
    for (const json& g : shelf["layers"].empty() ? json::array() : shelf["layers"][0]) {
      EXPECT_TRUE(g["coveredBy"].is_null()) << g.dump();
      const json p = screenOf(g["position"]);
      EXPECT_TRUE(p["x"] > r[0] && p["x"] < r[2] && p["y"] > r[1] && p["y"] < r[3])
          << "a good is drawn inside its shelf: " << p.dump() << " in " << r.dump();
    }
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_TRUE(rects[i][2] <= rects[j][0] || rects[j][2] <= rects[i][0] || rects[i][3] <= rects[j][1] ||
                  rects[j][3] <= rects[i][1])
          << "shelves " << i << " and " << j << " are drawn apart: " << rects[i].dump() << " "
          << rects[j].dump();

  Value({{"cmd", "show_ui"}, {"name", "ConfirmExitUI"}, {"dialog", true}});
  WaitMs(600);
  const json front = Board()["shelves"][0]["layers"].at(0);
  ASSERT_FALSE(front.empty());
  const json covered = front[0]["coveredBy"];
  ASSERT_TRUE(covered.is_string());
  EXPECT_THAT(covered.get<std::string>(), testing::StartsWith("Canvas/ConfirmExitUI"));
}

}  // namespace
}  // namespace qm::test
