// The challenge tab: the nine cards' states, frames and texts, the new-challenge dot and the
// one-time announcement, and what pressing a card does in each state (including a ready card at
// 0 lives, with and without an unlimited-lives period, and a replay by advert watched or closed).
#include <gmock/gmock.h>

#include "game/progression/LifeController.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

// Sets saved counters, shows the menu again, taps cards, then compares the bridge's JSON and the
// saved keys with what the challenge tab should do. Progress must run before OpenTab, because it
// ends by showing the menu, and States flattens the card list for whole-row comparison. The waits
// add up across a test: the 400 ms inside Progress counts towards the announcement's delay, so
// changing it shifts the checks that follow.
class ChallengePage : public PagesFixture {
 protected:
  // The save as given, then the menu shown again (its new-challenge check runs), then the tab.
  void Progress(int unlocked, int chal, bool announced) {
    SetKey("unlockedLevel", unlocked);
    SetKey("unlockedChalLevel", chal);
    SetKey("isUnlockChallenge", announced);
    ShowMenu(400);
  }
  std::vector<std::string> States() {
    std::vector<std::string> out;
    // Kept in a named variable because a range-for over Challenges()["cards"] would refer into a
    // temporary that is already destroyed.
    const json list = Challenges();
    for (auto& c : list["cards"]) out.push_back(c["state"].get<std::string>());
    return out;
  }
};

TEST_F(ChallengePage, CardStatesTheDotAndTheAnnouncementFollowTheTwoCounters) {
  const std::string D = "ITEM_DONE", R = "ITEM_READY", L = "ITEM_LOCK";
  struct Case {
    int u, c;
    bool announced;
    std::vector<std::string> states;
    bool dot, dialog;
  };
  // A card is done when its number is below the challenge counter. With {11, 3}, cards 1 and 2 are
  // done, while card 3 is next but needs level 15, so it stays locked and neither dot nor dialog
  // appears. With {6, 1}, card 1 is ready, and the saved flag decides between dialog and dot.
  const Case cases[] = {
      {1, 1, false, {L, L, L, L, L, L, L, L, L}, false, false},
      {6, 1, false, {R, L, L, L, L, L, L, L, L}, false, true},
      {6, 1, true, {R, L, L, L, L, L, L, L, L}, true, false},
      {11, 3, true, {D, D, L, L, L, L, L, L, L}, false, false},
      {50, 10, true, {D, D, D, D, D, D, D, D, D}, false, false},
  };
  for (const Case& c : cases) {
    Progress(c.u, c.c, c.announced);
    EXPECT_FALSE(Shown("UnlockChallengeUI")) << c.u;  // never before 1.2 s
    // Together with the 400 ms in Progress this makes 1.4 s, just past the announcement's delay.
    WaitMs(1000);
    EXPECT_EQ(Shown("UnlockChallengeUI"), c.dialog) << c.u << "/" << c.c;
    EXPECT_EQ(Challenges()["dot"], c.dot) << c.u << "/" << c.c;
    if (c.dialog) {
      TapOk("UnlockChallengeUI/board/CloseBtn");
      WaitMs(700);
      // Closing the dialog saves the flag, so this case ends in the same state as the {6, 1, true}
      // row.
      EXPECT_TRUE(KeyJson("isUnlockChallenge").get<bool>());
      EXPECT_TRUE(Challenges()["dot"]) << "the closing card lands on the tab's dot";
    }
    OpenTab("ChallengeTab");
    EXPECT_EQ(States(), c.states) << c.u << "/" << c.c;
    OpenTab("HomeTab");
  }
}

TEST_F(ChallengePage, CardsWearTheirFramePictureRewardAndRequirement) {
  OpenTab("ChallengeTab");
  json cards = Challenges()["cards"];
  ASSERT_EQ(cards.size(), 9u);
  // Two columns in rows 558 apart, with the ninth card alone in the centre of the last row.
  const float xs[9] = {-246, 246, -246, 246, -246, 246, -246, 246, 0};
  const float ys[9] = {1116, 1116, 558, 558, 0, 0, -558, -558, -1116};
  for (int i = 0; i < 9; ++i) {
    // The index starts at 0, so the third card (i = 2) pays 200 and asks for Level 15.
    EXPECT_EQ(cards[i]["gold"], fmt::format("{}", 50 * i + 100));
    EXPECT_EQ(cards[i]["requirement"], fmt::format("Level {}", 5 * i + 5));
    EXPECT_FLOAT_EQ(cards[i]["x"].get<float>(), xs[i]);
    EXPECT_FLOAT_EQ(cards[i]["y"].get<float>(), ys[i]);
    EXPECT_EQ(cards[i]["name"], cards[i]["image"]);
  }
  EXPECT_EQ(cards[6]["frame"], "CardFrame6");
  EXPECT_EQ(cards[7]["frame"], "CardFrame1");
  EXPECT_EQ(cards[8]["frame"], "CardFrame1");
  EXPECT_EQ(cards[8]["image"], "Grand Bazaar");  // picture 8
  // Plain values pin the two formulas above: 5 * 7 + 5 = 40 and 50 * 8 + 100 = 500.
  EXPECT_EQ(cards[7]["requirement"], "Level 40");
  EXPECT_EQ(cards[8]["gold"], "500");
}

TEST_F(ChallengePage, ALockedCardPastItsLevelNamesTheChallengeBeforeIt) {
  // Level 54 with no challenge won: every gate but the first challenge is the challenge before.
  Progress(54, 1, true);
  OpenTab("ChallengeTab");
  json cards = Challenges()["cards"];
  for (int i = 1; i < 9; ++i) EXPECT_EQ(cards[i]["requirement"], fmt::format("Win Challenge {}", i)) << i;
  // Level 12 with two won: the third waits for its level, the fourth for both.
  OpenTab("HomeTab");
  Progress(12, 3, true);
  OpenTab("ChallengeTab");
  cards = Challenges()["cards"];
  EXPECT_EQ(cards[2]["requirement"], "Level 15");
  EXPECT_EQ(cards[3]["requirement"], "Level 20");
}

TEST_F(ChallengePage, ALockedCardOnlySaysSo) {
  OpenTab("ChallengeTab");
  Clips();
  TapCard(1);
  EXPECT_EQ(Ui()["toast"], "Requirement not fulfilled");
  EXPECT_THAT(Clips(), ::testing::Contains("WRONG"));
  EXPECT_EQ(Key("challengeLevel"), 1);
  // A ready card reaches its screen within this same wait, so a start would be seen here.
  WaitMs(1600);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
}

TEST_F(ChallengePage, AReadyCardNeedsALifeOrAnUnlimitedPeriod) {
  struct Case {
    int life;
    bool unlimited, starts;
  };
  for (const Case& c : {Case{0, false, false}, Case{0, true, true}, Case{2, false, true}}) {
    SetKey("life", c.life);
    const DateTime later = LifeController::UtcNow().AddSeconds(3000);
    // One pending return for each life missing from five: 0 lives need five dates and 2 lives need
    // three. All lie 3000 s ahead, so none falls due during the case.
    SetKey("lifeRegainDates", json(std::vector<std::string>(5 - c.life, later.ToString())));
    SetKey("isUnlimitedLife", c.unlimited);
    SetKey("unlimitedDate",
           c.unlimited ? LifeController::DateText(LifeController::UtcNow().AddSeconds(1800)) : std::string());
    // An earlier case may have left 2 here, which would hide a tap that saved nothing.
    SetKey("challengeLevel", 1);
    Progress(11, 2, true);
    OpenTab("ChallengeTab");
    TapCard(2);
    EXPECT_EQ(Ui()["toast"], c.starts ? json(nullptr) : json("No life left")) << c.life << c.unlimited;
    EXPECT_EQ(Key("challengeLevel"), c.starts ? 2 : 1);
    WaitMs(1600);
    EXPECT_EQ(Ui()["currentUIName"], c.starts ? "ChallengeUI" : "MenuUI") << c.life << c.unlimited;
    WaitMs(1600);
    LeaveToMenu();
  }
}

TEST_F(ChallengePage, ADoneCardReplaysAfterAWatchedAdvertOnly) {
  // Counter 4 makes cards 1 to 3 done, so both taps below are replays.
  Progress(26, 4, true);
  OpenTab("ChallengeTab");
  // Closed early: the challenge chosen is saved at once, and nothing starts.
  Value({{"cmd", "ads"}, {"choice", "close"}});
  TapCard(2);
  EXPECT_EQ(Key("challengeLevel"), 2);
  // Longer than the 2.8 s the watched path needs, so a late start would show too.
  WaitMs(4500);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  // Watched: the wipe, then the challenge screen with that challenge.
  Value({{"cmd", "ads"}, {"choice", "watch"}});
  TapCard(3);
  EXPECT_EQ(Key("challengeLevel"), 3);
  WaitMs(1200 + 1600);
  EXPECT_EQ(Ui()["currentUIName"], "ChallengeUI");
  WaitMs(1600);
  EXPECT_EQ(Board()["level"], 3);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(ChallengePage, TheAnnouncementGoesWithTheMenuAndComesBackOnTheNextVisit) {
  Progress(6, 1, false);
  WaitMs(1000);
  ASSERT_TRUE(Shown("UnlockChallengeUI"));
  ShowScreen("IngameUI", 1200);
  EXPECT_FALSE(Shown("UnlockChallengeUI")) << "it would cover the level";
  // The flag is still unset because the dialog was never closed by its button, which is why the
  // next visit announces again.
  EXPECT_FALSE(KeyJson("isUnlockChallenge").get<bool>());
  LeaveToMenu();
  WaitMs(1000);
  EXPECT_TRUE(Shown("UnlockChallengeUI"));
}

}  // namespace
}  // namespace qm::test
