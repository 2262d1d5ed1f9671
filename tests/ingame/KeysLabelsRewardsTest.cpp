// The app's keys on the running game (the back key and the stats overlay, through the bridge's
// `key` as the window sends them), the booster labels after a top-up, what the well-done card and
// the time-up card say, totals at the int limit and show_ui with a name that has no screen.
#include <gmock/gmock.h>

#include <climits>

#include "game/ingame/IngameUI.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

constexpr const char* kStats = "StatsOverlay";

class Keys : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 9}, {"hammer", 0}, {"freeze", 0}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  void Escape() { Value({{"cmd", "key"}, {"key", "escape"}}); }
  IngameUI* Level() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
  // The level's state the back key must never touch by itself.
  json Costs() { return {Key("gold"), Key("life"), Key("hammer"), Key("starAmount")}; }
};

// Each dialog of a level, opened as the player opens it, and what the back key does with it: the
// free ways out are taken, the paid ones (gold, a video, a life) never.
TEST_F(Keys, EscapeClosesTheTopDialogAndNeverChoosesAPaidWayOut) {
  SetKey("gold", 1000);
  PlayLevel(9);
  ASSERT_TRUE(SolveStep());  // the level is under way
  WaitMs(1500);              // past the match's button lock

  // The settings strip folds away.
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  ASSERT_TRUE(Hud()["settingStrip"]);
  Escape();
  Step(1);
  EXPECT_FALSE(Hud()["settingStrip"]);
  EXPECT_FALSE(Shown("SettingIngameUI"));

  // The quit card: "Play On", never "Quit".
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  TapOk("IngameUI/TopBar/ExitBtn");
  WaitMs(700);
  ASSERT_TRUE(Shown("ConfirmExitUI"));
  json costs = Costs();
  Escape();
  Step(1);
  EXPECT_FALSE(Shown("ConfirmExitUI"));
  EXPECT_EQ(Costs(), costs);
  WaitMs(500);

  // The top-up card closes without buying.
  TapOk("IngameUI/BottomBar/HammerBtn");
  WaitMs(600);
  ASSERT_TRUE(Shown("BuyMoreUI"));
  Escape();
  Step(1);
  EXPECT_FALSE(Shown("BuyMoreUI"));
  EXPECT_EQ(Costs(), costs);

  // The locked-shelf card: no video.
  Value({{"cmd", "show_ui"}, {"name", "WatchAdsUI"}, {"dialog", true}});
  WaitMs(600);
  Escape();
  WaitMs(600);
  EXPECT_FALSE(Shown("WatchAdsUI"));
  EXPECT_EQ(Ui()["ads"]["playing"], nullptr);

  // The one-minute warning closes as "No Thanks" does: no video, and the timer runs on.
  Level()->TimeRemaining(61.5f);
  Level()->timerIsRunning = true;
  Value({{"cmd", "show_ui"}, {"name", "NotifyTimeUpUI"}, {"dialog", true}});
  WaitMs(600);
  Escape();
  WaitMs(600);
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));
  WaitMs(5000);
  EXPECT_EQ(Ui()["ads"]["playing"], nullptr);
  EXPECT_TRUE(Hud()["timerIsRunning"]);

  // Time up: every way out costs gold, a video or a life; the key leaves the card up.
  Level()->TimeRemaining(0.1f);
  WaitMs(900);
  ASSERT_TRUE(Shown("TimeUpUI"));
  costs = Costs();
  Escape();
  WaitMs(700);
  EXPECT_TRUE(Shown("TimeUpUI"));
  EXPECT_EQ(Ui()["ads"]["playing"], nullptr);
  EXPECT_EQ(Costs(), costs);
  // Nor does it reach past the card to the screen or a dialog below.
  EXPECT_EQ(Ui()["currentUIName"], "IngameUI");
}

TEST_F(Keys, EscapeLeavesTheNoMoveCardAndTheHomePageAsTheyAre) {
  PlayLevel(9);
  ASSERT_TRUE(SolveStep());
  GameManager::Instance()->GameOver();
  WaitMs(700);
  ASSERT_TRUE(Shown("FullSlotUI"));
  json costs = Costs();
  Escape();
  WaitMs(700);
  EXPECT_TRUE(Shown("FullSlotUI"));
  EXPECT_EQ(Costs(), costs);

  UIManager::Instance()->HideDialog("FullSlotUI");
  LeaveToMenu();
  ShowScreen("MenuUI");
  ASSERT_TRUE(Shown("MenuUI"));
  Escape();
  WaitMs(700);
  EXPECT_TRUE(Shown("MenuUI"));
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
}

// The full screens go back as their own buttons do: a level in play asks whether to leave, the
// well-done card continues, the level map goes home.
TEST_F(Keys, EscapeOnAFullScreenGoesBackAsItsOwnButtonWould) {
  ShowScreen("LevelUI");
  ASSERT_EQ(Ui()["currentUIName"], "LevelUI");
  Escape();
  WaitMs(700);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");

  PlayLevel(9);
  ASSERT_TRUE(SolveStep());
  WaitMs(1500);
  const json costs = Costs();
  Escape();
  WaitMs(700);
  ASSERT_TRUE(Shown("ConfirmExitUI"));
  EXPECT_EQ(Costs(), costs);
  Escape();  // the card is on top now: "Play On"
  WaitMs(700);
  EXPECT_FALSE(Shown("ConfirmExitUI"));
  EXPECT_EQ(Ui()["currentUIName"], "IngameUI");
  EXPECT_EQ(Costs(), costs);

  WinToWellDone();
  WaitMs(1500);
  Escape();
  WaitMs(4000);
  EXPECT_FALSE(Shown("WellDoneUI"));
  EXPECT_EQ(Key("unlockedLevel"), 10);
  const bool onward = Ui()["currentUIName"] == "MenuUI" || Shown("NewGoodsUI");
  EXPECT_TRUE(onward) << Ui().dump();
}

TEST_F(Keys, F3ShowsAndHidesTheStatsOverlay) {
  EXPECT_FALSE(Shown(kStats));
  Value({{"cmd", "key"}, {"key", "f3"}});
  Step(2);
  EXPECT_TRUE(Shown(kStats));
  EXPECT_THAT(Label(std::string("Canvas/") + kStats + "/Text"), testing::HasSubstr("Frame Time"));
  // It lies over the screens without taking their taps.
  PlayLevel(9);
  EXPECT_TRUE(Tap("IngameUI/TopBar/SettingBtn"));
  Value({{"cmd", "key"}, {"key", "f3"}});
  Step(1);
  EXPECT_FALSE(Shown(kStats));
}

// The top-up card serves both HUDs: what it sells shows on the HUD in play.
TEST_F(Keys, ATopUpRedrawsTheChallengeHudsLabel) {
  SetKey("gold", 300);
  PlayChallenge(1);
  ASSERT_EQ(Hud()["hammer"], "+");
  TapOk("ChallengeUI/BottomBar/HammerBtn");
  WaitMs(600);
  ASSERT_TRUE(Shown("BuyMoreUI"));
  TapOk("BuyMoreUI/board/BuyGoldBtn");
  EXPECT_EQ(Key("hammer"), 3);
  EXPECT_EQ(Hud()["hammer"], "3");
  WaitMs(400);
  TapOk("BuyMoreUI/board/CloseBtn");
  WaitMs(400);

  TapOk("ChallengeUI/BottomBar/FreezeBtn");
  WaitMs(600);
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  WaitMs(1300);
  EXPECT_EQ(Key("freeze"), 1);
  EXPECT_EQ(Hud()["freeze"], "1");
}

TEST_F(Keys, AMissingScreenNameAnswersTheScreenManagersErrorAndKeepsTheScreen) {
  ASSERT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_THAT(Error({{"cmd", "show_ui"}, {"name", "NoSuchUI"}}),
              testing::HasSubstr("no screen named \"NoSuchUI\""));
  WaitMs(800);
  EXPECT_TRUE(Shown("MenuUI"));
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_TRUE(Ui()["queue"].empty());
}

// What the cards say, on levels played to their end and run out of time.
class Cards : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"isTutHammer", true}, {"isTutFreeze", true}};
  }
  std::string Card(const std::string& path) { return Label("Canvas/WellDoneUI/board/" + path); }
};

TEST_F(Cards, TheWellDoneCardShowsWhatTheLevelEarned) {
  struct Case {
    bool challenge;
    int number;
    std::string gold;
  };
  for (const Case& c : {Case{false, 5, "+10"}, Case{true, 2, "+150"}}) {
    SCOPED_TRACE(c.challenge ? "challenge" : "level");
    const int stars = Key("starAmount"), gold = Key("gold"), clover = Key("clover");
    c.challenge ? PlayChallenge(c.number) : PlayLevel(c.number);
    WinToWellDone();
    if (HasFatalFailure()) return;
    EXPECT_GT(Key("starAmount"), stars);
    EXPECT_EQ(Card("Icon/StarsText"), std::to_string(Key("starAmount") - stars));
    EXPECT_EQ(Card("Rewards/Gold/Text"), c.gold);
    EXPECT_EQ(Card("Rewards/Gold/Text"), fmt::format("+{}", Key("gold") - gold));
    EXPECT_EQ(Card("Rewards/Clover/Text"), fmt::format("+{}", Key("clover") - clover));
    EXPECT_EQ(Card("Rewards/Clover/Text"), "+1");
    LeaveToMenu();
    UIManager::Instance()->HideDialog("WellDoneUI");
    WaitMs(600);
  }
}

TEST_F(Cards, TheTimeUpCardSaysWhatThePlayerGets) {
  SetKey("unlockedLevel", 5);
  PlayLevel(5);
  ASSERT_TRUE(SolveStep());
  UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>()->TimeRemaining(0.1f);
  WaitMs(900);
  ASSERT_TRUE(Shown("TimeUpUI"));
  EXPECT_EQ(Label("Canvas/TimeUpUI/board/Message"), "Add 2 more minutes?");
  EXPECT_EQ(Label("Canvas/TimeUpUI/board/Info/Text"), "+2:00");
}

// Totals held at the int range: a star award, the chest's total and a bought stock.
TEST_F(Cards, TotalsStopAtTheIntLimitInsteadOfWrapping) {
  SetKey("starAmount", INT_MAX - 1);
  SetKey("unlockedLevel", 5);
  PlayLevel(5);
  SetKey("chestStarAmount", INT_MAX - 1);
  WinToWellDone();
  EXPECT_EQ(Key("starAmount"), INT_MAX);
  LeaveToMenu();
  UIManager::Instance()->HideDialog("WellDoneUI");
  WaitMs(600);

  SetKey("gold", 300);
  SetKey("hammer", INT_MAX - 1);
  SetKey("unlockedLevel", 9);
  PlayLevel(9);
  SetKey("hammer", 0);  // the button opens the top-up at 0 ...
  TapOk("IngameUI/BottomBar/HammerBtn");
  WaitMs(600);
  SetKey("hammer", INT_MAX - 1);  // ... and the purchase lands on a full stock
  TapOk("BuyMoreUI/board/BuyGoldBtn");
  EXPECT_EQ(Key("hammer"), INT_MAX);
  EXPECT_EQ(Hud()["hammer"], std::to_string(INT_MAX));
}

}  // namespace
}  // namespace qm::test
