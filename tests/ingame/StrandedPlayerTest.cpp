// The moments that used to leave a player with no way on: following level 1's arrow, replaying
// level 1, leaving a level during a booster tutorial, letting go of a good over the HUD, a board
// filled by a counter shelf's last good, and the no-move dialog's video. Each is played as a player
// plays it: touches through the touch step, taps through the event system, time through the frames.
#include <gmock/gmock.h>

#include "game/board/GameManager.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/Tutorial.h"
#include "game/ingame/TutorialLevel1.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

// ---- Level 1 and its tutorial, on the shipped level ----

class FirstLevelAgain : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  void SetUp() override {
    ScreensFixture::SetUp();
    WaitMs(1200);  // the tutorial starts half a second into level 1
  }
  int TutStep() { return GameManager::Instance()->tutorialLevel1->step; }
  bool Collider(int shelf) { return Board()["shelves"][shelf]["collider"].get<bool>(); }
  int SpotOfType(int shelf, int type) {
    for (auto [spot, t] : FrontRow(Board(), shelf))
      if (t == type) return spot;
    return -1;
  }
  // The tutorial's first move: the good of type 5 from shelf 0 to shelf 1.
  void FirstMove() {
    ASSERT_EQ(TutStep(), 1);
    const int spot = SpotOfType(0, 5);
    ASSERT_GE(spot, 0);
    Move(0, spot, 1);
    ASSERT_EQ(TutStep(), 3);
    WaitMs(1500);  // the row of three on shelf 1 clears
  }
  // A touch where the arrow points: under its tip, at the height of shelf 0's front row.
  json TouchUnderTheArrow() {
    json arrow = Value({{"cmd", "screen_pos"}, {"path", "Canvas/IngameUI/TutorialLevel1/Arrow"}});
    json good = Board()["shelves"][0]["layers"][0][0];
    json at = Value({{"cmd", "world_to_screen"}, {"position", good["position"]}});
    Value({{"cmd", "touch"}, {"phase", "began"}, {"x", arrow["x"]}, {"y", at["y"]}});
    Step(1);
    return Board();
  }
};

TEST_F(FirstLevelAgain, TheArrowOfTheSecondMovePointsAtTheGoodItWaitsFor) {
  FirstMove();
  const int spot = SpotOfType(0, 1);
  ASSERT_GE(spot, 0);
  ASSERT_NE(spot, 2) << "the level puts the second good elsewhere than on the right";
  json board = TouchUnderTheArrow();
  ASSERT_TRUE(board["dragging"].get<bool>()) << "the touch under the arrow picked nothing";
  EXPECT_EQ(TutStep(), 4) << "the good under the arrow is not the one the step waits for";
  EXPECT_EQ(GameManager::Instance()->CurrentGood()->type, 1);
  Value({{"cmd", "drop"}, {"shelf", 2}});
  EXPECT_EQ(TutStep(), 0);
}

TEST_F(FirstLevelAgain, AReplayStartsTheTutorialOverAndTheLevelCanBeWon) {
  FirstMove();
  WaitMs(400);  // past the match's button lock
  TapOk("IngameUI/TopBar/ReplayBtn");
  WaitMs(1200);  // the new deal, then the tutorial half a second later
  EXPECT_EQ(TutStep(), 1);
  EXPECT_EQ(Value({{"cmd", "text"}, {"path", "Canvas/IngameUI/TutorialLevel1/CaptionBack/Caption"}}),
            "Touch good to pick up!");
  EXPECT_TRUE(Collider(0));
  for (int k = 1; k < static_cast<int>(Board()["shelves"].size()); ++k) EXPECT_FALSE(Collider(k)) << k;

  // The tutorial's two moves again, then the rest of the level.
  FirstMove();
  const int spot = SpotOfType(0, 1);
  ASSERT_GE(spot, 0);
  Move(0, spot, 2);
  EXPECT_EQ(TutStep(), 0);
  WaitMs(700);
  WinToWellDone();
}

// ---- The made levels: the usual small board, and a board a counter shelf fills ----

class Stranded : public ScreensFixture {
 protected:
  static constexpr int kCounterLevel = 12, kAdvanceLevel = 13;
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  // Counter level: shelf 1 is a counter shelf with one good left, shelf 0 has one free spot and the
  // others are full, so that good moved to shelf 0 leaves no move. Advance level: shelf 0's only
  // front good, moved to shelf 1, fills it and brings a full layer forward.
  std::map<int, std::pair<std::string, std::string>> OwnLevels() const override {
    auto layout = [](int secondType) {
      std::string out = "[";
      const float at[4][2] = {{-4.8f, 18}, {4.8f, 18}, {-4.8f, 9}, {4.8f, 9}};
      for (int k = 0; k < 4; ++k)
        out += fmt::format(
            R"({}{{"type":{},"locked":false,"lockCount":0,"position":{{"_x":{},"_y":{},"_z":0}},"zoomSize":16.5}})",
            k ? "," : "", k == 1 ? secondType : 0, at[k][0], at[k][1]);
      return out + "]";
    };
    return {{kCounterLevel, {"2,3,0/4/5,6,7/5,6,7", layout(1)}},
            {kAdvanceLevel, {"2,0,0+4,5,6/3,5,0/6,7,8/7,8,9", layout(0)}}};
  }
  void Leave() {
    TapOk("IngameUI/TopBar/SettingBtn");
    WaitMs(450);
    TapOk("IngameUI/TopBar/ExitBtn");
    WaitMs(700);
    TapOk("ConfirmExitUI/board/ConfirmBtn");
    WaitMs(3500);
    ASSERT_EQ(Ui()["currentUIName"], "MenuUI");
  }
  bool TutorialActive() {
    IngameUI* hud = UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>();
    return hud->tutorial->gameObject()->activeSelf();
  }
  // Every open plain shelf's front row is full.
  bool BoardFull() {
    const json board = Board();
    for (auto& s : board["shelves"])
      if (s["type"] == 0 && !s["locked"].get<bool>() && (s["layers"].empty() || s["layers"][0].size() < 3))
        return false;
    return true;
  }
  void FillTheBoardFromTheCounter() {
    PlayLevel(kCounterLevel);
    ASSERT_EQ(Board()["shelves"][1]["type"], 1);
    Move(1, 1, 0);  // the counter's last good into shelf 0's last free spot
    WaitMs(900);
    ASSERT_TRUE(BoardFull());
  }
};

TEST_F(Stranded, LeavingDuringABoosterTutorialLeavesNoOverlayOnLaterLevels) {
  // The hammer tutorial of level 4, left through the settings strip before its button is pressed.
  SetKey("isTutHammer", false);
  PlayLevel(4);
  WaitMs(800);
  ASSERT_TRUE(TutorialActive());
  Leave();
  PlayLevel(5);
  EXPECT_FALSE(TutorialActive());
  EXPECT_TRUE(Tap("IngameUI/BottomBar/HammerBtn")) << "the real hammer button is covered";
  WaitMs(1600);  // the strike and its button lock
  Leave();

  // The freeze tutorial, still to come 10 s after level 7's first drop, when level 7 is left.
  SetKey("isTutFreeze", false);
  PlayLevel(7);
  ASSERT_TRUE(SolveStep());
  WaitMs(1000);  // past the match's button lock
  Leave();
  PlayLevel(8);
  WaitMs(8000);
  EXPECT_FALSE(TutorialActive());
  EXPECT_TRUE(Tap("IngameUI/BottomBar/FreezeBtn")) << "the real freeze button is covered";
}

TEST_F(Stranded, AGoodReleasedOverTheHudFliesHome) {
  PlayLevel(5);
  for (const char* over : {"IngameUI/TopBar/Timer", "IngameUI/BottomBar/HammerBtn"}) {
    SCOPED_TRACE(over);
    const auto row = FrontRow(Board(), 0);
    ASSERT_FALSE(row.empty());
    const int spot = row.front().first;
    ASSERT_TRUE(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", spot}})["picked"].get<bool>());
    json at = Value({{"cmd", "screen_pos"}, {"path", std::string("Canvas/") + over}});
    Value({{"cmd", "touch"}, {"phase", "moved"}, {"x", at["x"]}, {"y", at["y"]}});
    Step(2);
    Value({{"cmd", "touch"}, {"phase", "ended"}, {"x", at["x"]}, {"y", at["y"]}});
    Step(1);
    EXPECT_FALSE(Board()["dragging"].get<bool>());
    WaitMs(600);  // the flight home
    EXPECT_EQ(FrontRow(Board(), 0), row);
    json good = Board()["shelves"][0]["layers"][0][0];
    EXPECT_NEAR(good["position"][2].get<float>(), 0.0f, 1e-3) << "the good stays in front of the board";
    // The next move takes another good and leaves nothing behind.
    ASSERT_TRUE(SolveStep());
    json board = Board();
    for (auto& s : board["shelves"])
      for (auto& g : s["layers"].empty() ? json::array() : s["layers"][0])
        EXPECT_NEAR(g["position"][2].get<float>(), 0.0f, 1e-3) << "shelf " << s["index"];
    LeaveToMenu();
    PlayLevel(5);
  }
}

TEST_F(Stranded, ACounterShelfsLastGoodFillingTheBoardOpensTheNoMoveDialog) {
  FillTheBoardFromTheCounter();
  EXPECT_TRUE(Shown("FullSlotUI"));
  EXPECT_THAT(Events(), testing::Contains("full_slot_12"));
}

TEST_F(Stranded, TheNoMoveVideoRescuesTheBoardAndPlayGoesOn) {
  PlayLevel(kAdvanceLevel);
  Move(0, 0, 1);
  WaitMs(900);
  ASSERT_TRUE(BoardFull());
  ASSERT_TRUE(Shown("FullSlotUI"));
  const int goods = Board()["allGoods"];
  const float before = Hud()["TimeRemaining"];
  TapOk("FullSlotUI/board/PaidAdsBtn");
  WaitMs(2000);  // the video, its reward, the dialog's way out
  EXPECT_FALSE(Shown("FullSlotUI"));
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), before + 60.0f, 1.5f);
  EXPECT_EQ(Board()["allGoods"].get<int>(), goods);
  for (int k = 0; k < 4; ++k) EXPECT_LE(FrontRow(Board(), k).size(), 2u) << "shelf " << k;
  // A drop lands again and the countdown runs with it.
  const auto row = FrontRow(Board(), 2);
  ASSERT_FALSE(row.empty());
  const size_t onZero = FrontRow(Board(), 0).size();
  Move(2, row.front().first, 0);
  WaitMs(600);
  EXPECT_EQ(FrontRow(Board(), 0).size(), onZero + 1);
  EXPECT_TRUE(Hud()["timerIsRunning"]);
}

TEST_F(Stranded, TheSettingsStripOpenAtTheFinalMatchGoesWithTheLevel) {
  PlayLevel(6);  // no new goods to reveal after it: Continue leads home
  while (Board()["allGoods"].get<int>() > 3) ASSERT_TRUE(SolveStep());
  WaitMs(1000);  // past the last match's button lock
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  ASSERT_TRUE(Hud()["settingStrip"]);
  WinToWellDone();
  // The HUD's buttons are gone with the level; so is the strip they opened.
  EXPECT_FALSE(Shown("SettingIngameUI"));
  EXPECT_FALSE(Hud()["settingStrip"]);
  WaitMs(1500);
  TapOk("WellDoneUI/board/ConfirmBtn");
  WaitMs(5000);
  ASSERT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_FALSE(Shown("SettingIngameUI"));
}

}  // namespace
}  // namespace qm::test
