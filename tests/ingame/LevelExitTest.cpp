// Every way out of a level and a challenge, as a player takes it, followed by the next start: the
// scene then holds exactly the new board's shelves and goods, a challenge given up or quit comes
// back to the challenge tab, and a level starts with no stars of its own.
#include <functional>

#include "game/ingame/LevelHud.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

class WaysOut : public PagesFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    // Past every first-time opening of the menu, so each return shows the tab it chose.
    return {{"unlockedLevel", 12},      {"unlockedChalLevel", 2},    {"isTutHammer", true},
            {"isTutFreeze", true},      {"isUnlockChallenge", true}, {"isShowTheme", true},
            {"isShowAchivement", true}, {"isShowShop", true},        {"isShowSticker", true}};
  }

  // What the scene holds under the board's root: active shelf objects and good objects.
  struct InScene {
    int shelves = 0, goods = 0;
  };
  static void Count(const json& o, InScene& n) {
    for (const auto& c : o["components"]) {
      const std::string kind = c.get<std::string>();
      if (kind == "Shelve" || kind == "SingleShelve" || kind == "MovingShelve")
        n.shelves += o["activeInHierarchy"].get<bool>() ? 1 : 0;
      if (kind == "Goods") ++n.goods;
    }
    for (const auto& ch : o["children"]) Count(ch, n);
  }
  InScene Scene() {
    InScene n;
    for (const auto& o : Value({{"cmd", "objects"}, {"under", "Root3D"}})) Count(o, n);
    return n;
  }
  // The scene against the board being played: the made levels' four shelves and the goods deal
  void ExpectOnlyTheBoard(const std::string& what) {
    json board = Board();
    InScene n = Scene();
    EXPECT_EQ(board["shelves"].size(), 4u) << what;
    EXPECT_EQ(n.shelves, 4) << what;
    EXPECT_EQ(n.goods, board["allGoods"].get<int>()) << what;
    EXPECT_GT(n.goods, 0) << what;
  }

  std::string HudName(bool challenge) const { return challenge ? "ChallengeUI" : "IngameUI"; }
  void WaitForTheMenu(const std::string& what) {
    for (int i = 0; i < 20 && (!Menu()["shown"] || Shown("Transition")); ++i) WaitMs(500);
    ASSERT_TRUE(Menu()["shown"]) << what;
  }
  // Starts the next level from the home page or the next challenge from its card.
  void StartNext(bool challenge) {
    SetKey("life", 5);
    WaitMs(400);  // the menu's own opening holds the input a moment
    if (challenge) {
      OpenTab("ChallengeTab");
      TapCard(2);
    } else {
      OpenTab("HomeTab");
      TapOk(std::string(kHome) + "PlayHolder/PlayBtn");
    }
    WaitMs(1550);
    for (int i = 0; i < 10 && Shown("Transition"); ++i) WaitMs(500);  // the wipe opens on the board
    ASSERT_EQ(Ui()["currentUIName"], HudName(challenge));
  }
  // One move, then the rest the match gives the HUD's buttons.
  bool OneMove() {
    if (!SolveStep()) return false;
    WaitMs(1500);
    return true;
  }
  void TimeOut(bool challenge) {
    LevelHud::ShownHud()->TimeRemaining(0.1f);
    WaitMs(900);
    ASSERT_TRUE(Shown("TimeUpUI")) << challenge;
  }
};

struct Way {
  const char* name;
  // Leaves the level being played (one move made) and comes to the screen the way leads to.
  std::function<void(bool challenge)> leave;
  const char* tabAfterChallenge;  // where the menu opens after a challenge left this way
};

TEST_F(WaysOut, EveryWayOutLeavesOnlyTheNextBoardInTheScene) {
  const std::vector<Way> ways = {
      {"give up after the time-up",
       [this](bool challenge) {
         TimeOut(challenge);
         TapOk("TimeUpUI/board/ExitLevelBtn");
         WaitForTheMenu("time-up");
       },
       "CHALLENGE"},
      {"give up with no move left",
       [this](bool) {
         GameManager::Instance()->GameOver();
         WaitMs(700);
         TapOk("FullSlotUI/board/ExitLevelBtn");
         WaitForTheMenu("no move");
       },
       "CHALLENGE"},
      {"give up with no move left, then the time runs out",
       [this](bool challenge) {
         GameManager::Instance()->GameOver();
         WaitMs(700);
         TimeOut(challenge);
         WaitMs(600);
         TapOk("TimeUpUI/board/ExitLevelBtn");
         WaitForTheMenu("no move, then time-up");
       },
       "CHALLENGE"},
      {"the exit confirmation",
       [this](bool challenge) {
         TapOk(HudName(challenge) + "/TopBar/SettingBtn");
         WaitMs(450);
         TapOk(HudName(challenge) + "/TopBar/ExitBtn");
         WaitMs(700);
         TapOk("ConfirmExitUI/board/ConfirmBtn");
         WaitForTheMenu("exit");
       },
       "CHALLENGE"},
      {"won and continued", [this](bool) { WinAndGoHome("won"); }, "HOME"},
  };
  for (bool challenge : {false, true})
    for (const Way& way : ways) {
      const std::string what = std::string(challenge ? "challenge: " : "level: ") + way.name;
      SetKey("unlockedChalLevel", 2);
      StartNext(challenge);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(OneMove()) << what;
      way.leave(challenge);
      if (HasFatalFailure()) return;
      EXPECT_EQ(Scene().shelves, 0) << what;
      if (challenge) {
        EXPECT_EQ(Menu()["tab"], way.tabAfterChallenge) << what;
      }
      StartNext(challenge);
      if (HasFatalFailure()) return;
      ExpectOnlyTheBoard(what);
      LeaveToMenu();
    }
}

TEST_F(WaysOut, TheLevelMapAndAReplayLeaveOnlyTheNextBoard) {
  for (bool challenge : {false, true}) {
    StartNext(challenge);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OneMove());
    TapOk(HudName(challenge) + "/TopBar/ReplayBtn");
    WaitMs(1000);
    ExpectOnlyTheBoard(challenge ? "challenge replayed" : "level replayed");
    LeaveToMenu();
  }
  StartNext(false);
  ASSERT_TRUE(OneMove());
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  TapOk("IngameUI/TopBar/LevelBtn");
  WaitMs(600);
  ASSERT_EQ(Ui()["currentUIName"], "LevelUI");
  TapOk("LevelUI/TopBar/HomeBtn");
  WaitForTheMenu("level map");
  StartNext(false);
  ExpectOnlyTheBoard("level left for the map");
}

// A save written by a game closed mid-level still holds that level's stars.
class StarsLeftInTheSave : public WaysOut {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    auto keys = WaysOut::StartKeys();
    keys.emplace_back("chestStarAmount", 5);
    keys.emplace_back("starAmount", 20);
    return keys;
  }
};

TEST_F(StarsLeftInTheSave, ALevelStartsWithNoStarsOfItsOwnAndBanksOnlyItsOwn) {
  StartNext(false);
  EXPECT_EQ(Hud()["stars"], "0");
  EXPECT_EQ(Key("chestStarAmount"), 0);
  ASSERT_TRUE(SolveStep());
  const int earned = Key("chestStarAmount");
  ASSERT_GT(earned, 0);
  WaitMs(1500);  // the match rests the HUD's buttons
  // A replay is a new start: the stars of the deal given up are not banked either.
  TapOk("IngameUI/TopBar/ReplayBtn");
  WaitMs(1000);
  EXPECT_EQ(Hud()["stars"], "0");
  WinToWellDone();
  const std::string drawn = Hud()["stars"];
  EXPECT_EQ(Key("starAmount"), 20 + std::stoi(drawn));
}

}  // namespace
}  // namespace qm::test
