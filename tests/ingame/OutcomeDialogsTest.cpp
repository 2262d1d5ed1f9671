// The level outcome dialogs on the running game: prices, "Not enough gold!", the videos, leaving a
// level and its costs, the one-minute warning's countdown, and the well-done dialog's branches.
#include <gmock/gmock.h>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/board/GameManager.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/NewGoodsUI.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

using testing::Contains;

// Three fixtures bring the game to the dialogs around a level's end: Outcome mostly forces a
// time-out or a no-move ending, WellDone plays to a win, and Reveal opens the new-goods screen
// directly. Buttons are tapped by object path, and the effects are read from saved keys, the HUD
// and the screens shown. The waits between are part of the checks, since cards, videos and
// transitions take game time, and a read made too early meets the state before the change.
// Balances are set before the tap that spends them.
class Outcome : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  IngameUI* Level() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
  // The solving move comes first because the level's clock starts with a drop; the last 0.1 s then
  // runs out inside the wait and the rest lets the dialog open. A failed ASSERT returns from this
  // helper only, not from the test that called it.
  void StartAndTimeOut() {
    PlayLevel(5);
    ASSERT_TRUE(SolveStep());
    Level()->TimeRemaining(0.1f);
    WaitMs(900);
    ASSERT_TRUE(Shown("TimeUpUI"));
  }
  // The ending is called for directly instead of playing the board full. The move before it starts
  // the level's clock, which goes on behind the dialog; the test of a time-out over this dialog
  // depends on that.
  void NoMoveLeft() {
    PlayLevel(5);
    ASSERT_TRUE(SolveStep());
    GameManager::Instance()->GameOver();
    WaitMs(700);
    ASSERT_TRUE(Shown("FullSlotUI"));
  }
};

TEST_F(Outcome, TimeUpForGoldNeedsEightHundred) {
  // One gold short of the price: the tap must be refused with nothing taken.
  SetKey("gold", 799);
  StartAndTimeOut();
  TapOk("TimeUpUI/board/PaidGoldBtn");
  EXPECT_EQ(Label("Canvas/TimeUpUI/board/Info/Text"), "Not enough gold!");
  EXPECT_EQ(Key("gold"), 799);
  WaitMs(400);  // the shake ends
  EXPECT_EQ(Label("Canvas/TimeUpUI/board/Info/Text"), "+2:00");
  EXPECT_TRUE(Shown("TimeUpUI"));

  // Exactly the price is enough and leaves 0. The clock stood at zero, so the 120 s bought read as
  // 02:00.
  SetKey("gold", 800);
  TapOk("TimeUpUI/board/PaidGoldBtn");
  EXPECT_EQ(Key("gold"), 0);
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), 120.0f, 0.1f);
  EXPECT_EQ(Hud()["time"], "02:00");
  WaitMs(700);
  EXPECT_FALSE(Shown("TimeUpUI"));
  EXPECT_THAT(Events(), Contains("time_up_ads"));
  EXPECT_FALSE(Hud()["timerIsRunning"]);  // it runs again at the next drop
}

TEST_F(Outcome, TimeUpVideoWatchedOrClosed) {
  StartAndTimeOut();
  // The choice is given to the provider before the advert opens. Closing it early pays nothing, so
  // the clock stays at 0 and the dialog stays up for another try.
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "close"}});
  TapOk("TimeUpUI/board/PaidAdsBtn");
  EXPECT_TRUE(Shown("AdsOverlay"));
  WaitMs(1200);
  EXPECT_FALSE(Shown("AdsOverlay"));
  EXPECT_TRUE(Shown("TimeUpUI"));
  EXPECT_FLOAT_EQ(Hud()["TimeRemaining"].get<float>(), 0.0f);

  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "watch"}});
  TapOk("TimeUpUI/board/PaidAdsBtn");
  // The grant is read at 1.3 s and the closing 0.7 s later, because the video has to end before
  // the card can leave.
  WaitMs(1300);
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), 120.0f, 0.1f);
  WaitMs(700);
  EXPECT_FALSE(Shown("TimeUpUI"));
}

TEST_F(Outcome, NoRewardedAdvertShowsTheToastAndGrantsNothing) {
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"fill", false}});
  StartAndTimeOut();
  // The advert loaded at start is used up by the first request; the next load finds none.
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "watch"}});
  TapOk("TimeUpUI/board/PaidAdsBtn");
  // This wait has to stay short: a watched video also closes the dialog within the next 0.7 s, and
  // the second tap needs the button still there.
  WaitMs(1300);
  TapOk("TimeUpUI/board/PaidAdsBtn");
  Step(2);
  EXPECT_EQ(Ui()["toast"], "Reward Ad is not available\n Please try next time!");
}

TEST_F(Outcome, LeavingFromTimeUpCostsALifeAndGoesHome) {
  SetKey("chestStarAmount", 0);
  StartAndTimeOut();
  // Set only once the dialog is up, so nothing earned on the way here can shift the step from 25
  // to 15.
  SetKey("chestStarAmount", 25);
  TapOk("TimeUpUI/board/ExitLevelBtn");
  // Life and stars are charged at the tap itself; the wait further down is for the way to the
  // menu.
  EXPECT_EQ(Key("life"), 4);
  EXPECT_EQ(Key("chestStarAmount"), 15);
  EXPECT_EQ(KeyJson("lifeRegainDates").size(), 1u);
  WaitMs(2500);
  json ui = Ui();
  EXPECT_EQ(ui["currentUIName"], "MenuUI");
  EXPECT_TRUE(ui["screens"]["MenuUI"]);
  EXPECT_FALSE(ui["screens"]["IngameUI"]);
  EXPECT_FALSE(ui["screens"]["TimeUpUI"]);
}

TEST_F(Outcome, TheBoardRescueForGoldClosesTheDialogAndPlayGoesOn) {
  SetKey("gold", 799);
  NoMoveLeft();
  TapOk("FullSlotUI/board/PaidGoldBtn");
  EXPECT_EQ(Label("Canvas/FullSlotUI/board/Info/Text"), "Not enough gold!");
  WaitMs(500);
  EXPECT_EQ(Label("Canvas/FullSlotUI/board/Info/Text"), "Not enough gold!");  // not restored here
  EXPECT_EQ(Key("gold"), 799);
  // The price is 800 here too, so 900 leaves 100.
  SetKey("gold", 900);
  TapOk("FullSlotUI/board/PaidGoldBtn");
  EXPECT_EQ(Key("gold"), 100);
  WaitMs(700);
  EXPECT_FALSE(Shown("FullSlotUI"));
  // The clock runs on at once after this purchase, whereas time bought on the time-up card waits
  // for the next drop.
  EXPECT_TRUE(Hud()["timerIsRunning"]);
  EXPECT_TRUE(SolveStep());  // the board takes moves again
}

TEST_F(Outcome, TheBoardRescueVideoAddsAMinuteAndClosesTheDialog) {
  NoMoveLeft();
  float before = Hud()["TimeRemaining"];
  TapOk("FullSlotUI/board/PaidAdsBtn");
  WaitMs(1300);
  // A second either way is allowed, as the clock was still running when the video was asked for.
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), before + 60.0f, 1.0f);
  // The video's minute leaves the clock stopped, unlike the rescue paid in gold.
  EXPECT_FALSE(Hud()["timerIsRunning"]);
  WaitMs(700);
  EXPECT_FALSE(Shown("FullSlotUI"));
}

TEST_F(Outcome, ATimeOutOverTheNoMoveDialogOpensTheTimeUpDialogOnTop) {
  SetKey("gold", 800);
  NoMoveLeft();
  Level()->TimeRemaining(0.1f);
  WaitMs(900);
  ASSERT_TRUE(Shown("TimeUpUI"));
  EXPECT_TRUE(Shown("FullSlotUI"));
  WaitMs(600);  // its card is in
  // On top: its buttons take the tap, not the no-move card's button under them.
  TapOk("TimeUpUI/board/PaidGoldBtn");
  EXPECT_EQ(Key("gold"), 0);
  // Both cards charge 800, so the gold alone would not tell which button took the tap; two minutes
  // on the clock is what the time-up card sells.
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), 120.0f, 0.1f);
}

TEST_F(Outcome, LeavingFromNoMoveClearsTheBoardBehindTheTransition) {
  NoMoveLeft();
  TapOk("FullSlotUI/board/ExitLevelBtn");
  EXPECT_EQ(Key("life"), 4);
  // The reads stand on both sides of the switch at 1.5 s: at 0.2 s the cover is up and the board
  // already empty, at 1.4 s the HUD is still the current screen, and at 1.7 s it is the menu. A
  // changed delay shows up here.
  WaitMs(200);
  EXPECT_TRUE(Shown("Transition"));
  EXPECT_EQ(Board()["shelves"].size(), 0u);
  WaitMs(1200);
  EXPECT_EQ(Ui()["currentUIName"], "IngameUI");
  WaitMs(300);  // 1.5 s: the HUD hides at once and the menu shows under the cover
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_TRUE(Shown("Transition"));
  WaitMs(2400);  // 1.5 s more, then the 0.8 s opening
  EXPECT_FALSE(Shown("Transition"));
}

TEST_F(Outcome, QuittingCostsALifeTenGoldAndTenChestStarsNotBelowZero) {
  // Less than the ten that quitting takes, so the balance must stop at 0 instead of reaching -5.
  SetKey("gold", 5);
  SetKey("starAmount", 3);
  PlayLevel(5);
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  TapOk("IngameUI/TopBar/ExitBtn");
  WaitMs(700);
  ASSERT_TRUE(Shown("ConfirmExitUI"));
  // Opening the dialog also puts the settings strip away.
  EXPECT_FALSE(Hud()["settingStrip"]);
  TapOk("ConfirmExitUI/board/DeclineBtn");
  Step(1);
  EXPECT_FALSE(Shown("ConfirmExitUI"));  // hidden at once
  EXPECT_EQ(Key("life"), 5);

  // The strip with the exit button is closed by now, so the dialog is brought back through the
  // bridge. Declining took nothing, and the costs below come from this one confirmation.
  Value({{"cmd", "show_ui"}, {"name", "ConfirmExitUI"}, {"dialog", true}});
  WaitMs(700);
  TapOk("ConfirmExitUI/board/ConfirmBtn");
  EXPECT_EQ(Key("life"), 4);
  EXPECT_EQ(Key("gold"), 0);
  EXPECT_EQ(Key("starAmount"), 0);
  WaitMs(3500);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_EQ(Board()["shelves"].size(), 0u);
}

TEST_F(Outcome, TheWarningCountsDownToTheVideoThatAddsAMinute) {
  SetKey("unlockedLevel", 20);
  PlayLevel(20);
  ASSERT_TRUE(SolveStep());
  // Just over a minute is left, and the warning is up within 0.6 s. The count then falls by one
  // each second: 4 at the first read, 2 two seconds later, and the video is playing after three
  // more.
  Level()->TimeRemaining(61.5f);
  WaitMs(600);
  ASSERT_TRUE(Shown("NotifyTimeUpUI"));
  EXPECT_EQ(Label("Canvas/NotifyTimeUpUI/board/CountDown"), "Video starting in 4...");
  WaitMs(2000);
  EXPECT_EQ(Label("Canvas/NotifyTimeUpUI/board/CountDown"), "Video starting in 2...");
  float before = Hud()["TimeRemaining"];
  WaitMs(3000);
  EXPECT_TRUE(Shown("AdsOverlay"));  // the rewarded interstitial plays
  WaitMs(1200);
  // 4.2 s pass between the two readings but only 1.5 are allowed for, so the clock cannot have run
  // through the whole countdown and video.
  EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), before + 60.0f, 1.5f);
  EXPECT_THAT(Events(), Contains("inter_reward_time_up"));
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The well-done dialog's branches, on levels and challenges played to their end.
class WellDone : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    // The challenge announcement (back home after level 5) would stay over the next level.
    return {{"isTutHammer", true}, {"isTutFreeze", true}, {"isUnlockChallenge", true}};
  }
  void WinAndContinue() {
    WinToWellDone();
    // A fatal failure in WinToWellDone returns from that helper only; without this check the tap
    // would go to a dialog that never opened.
    if (HasFatalFailure()) return;
    WaitMs(1500);
    TapOk("WellDoneUI/board/ConfirmBtn");
    WaitMs(600);
  }
  // Whether the items under a path of the reveal show (its first item is active in the hierarchy).
  bool ItemsShown(const std::string& path) {
    // One item can speak for its group because a parent that is switched off makes it inactive in
    // the hierarchy too.
    return Value({{"cmd", "objects"},
                  {"under", "Canvas/NewGoodsUI/" + path},
                  {"depth", 1}})[0]["activeInHierarchy"]
        .get<bool>();
  }
  // Challenge reveals share the parent Unlock4, and the challenge's group number picks the child
  // under it.
  bool GroupShown(int group) { return ItemsShown(fmt::format("Unlock4/Challenge{}", group)); }
};

TEST_F(WellDone, AfterLevelThreeTheWayLeadsStraightHome) {
  PlayLevel(3);
  WinAndContinue();
  EXPECT_EQ(Key("unlockedLevel"), 4);
  EXPECT_FALSE(Shown("NewGoodsUI"));
  EXPECT_TRUE(Shown("Transition"));
  EXPECT_TRUE(Board()["shelves"].empty());
  WaitMs(1500);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  // The menu has only just come up, so the flag is still waiting; the second read, 2.5 s later, is
  // past the flight.
  EXPECT_TRUE(KeyJson("showGainResources"));
  WaitMs(2500);
  EXPECT_FALSE(Shown("Transition"));
  // 1.8 s after the menu showed, the earned gold and clover fly to the counters: the flag is spent.
  EXPECT_FALSE(KeyJson("showGainResources"));
}

TEST_F(WellDone, TheWeeklyTierReachedDuringTheLevelIsPaidOnceHome) {
  // The first tier stands at 15, so from 12 a single match of three models reaches it.
  SetKey("foundedGoodCounter", 12);
  SetKey("currentFindReward", 0);
  PlayLevel(3);
  WinAndContinue();
  // Read after the win, so that the level's own gold is already in and only the tier's 200 is
  // measured.
  int gold = Key("gold");
  const int counted = Key("foundedGoodCounter");  // the level's model matches, three each
  ASSERT_GE(counted, 15);
  WaitMs(4500);  // 1.5 s, the menu, 1.5 s, the wipe opens, 1.4 s
  EXPECT_EQ(Key("gold"), gold + 200);
  // Paying takes the tier's 15 and keeps the surplus: a count of 18 would go on from 3.
  EXPECT_EQ(Key("foundedGoodCounter"), counted - 15);
  WaitMs(2100);
  // The tier number moves on after the payment, hence the further wait; tier 1 then asks for 28.
  EXPECT_EQ(Key("currentFindReward"), 1);
  EXPECT_EQ(WeeklyFindManager::Instance()->maxCount, 28);
}

TEST_F(WellDone, TheRevealsFollowLevelsFiveNineSixteenAndEveryTenthFromFiftyFive) {
  // new_goods.json's later reveals take the groups after the challenges' (4).
  for (auto [level, parent] : {std::pair{5, 1}, {9, 2}, {16, 3}, {55, 5}}) {
    PlayLevel(level);
    WinAndContinue();
    ASSERT_TRUE(Shown("NewGoodsUI")) << level;
    WaitMs(2500);
    EXPECT_TRUE(ItemsShown(fmt::format("Unlock{}", parent))) << level;
    EXPECT_FALSE(ItemsShown(fmt::format("Unlock{}", parent == 1 ? 2 : 1))) << level;
    TapOk("NewGoodsUI/ClaimBtn");
    WaitMs(4500);
    EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  }
}

TEST_F(WellDone, EveryChallengeEndsInTheRevealOfItsGroup) {
  SetKey("unlockedChalLevel", 2);
  PlayChallenge(2);
  // Read once the challenge is under way, so the difference is what winning it pays.
  int gold = Key("gold");
  WinAndContinue();
  EXPECT_EQ(Key("gold"), gold + 150);
  ASSERT_TRUE(Shown("NewGoodsUI"));
  WaitMs(2500);
  EXPECT_TRUE(GroupShown(2));
  EXPECT_FALSE(GroupShown(1));
  TapOk("NewGoodsUI/ClaimBtn");
  // The reveal hides at the tap, while the way back to the menu still needs its 4.5 s.
  EXPECT_FALSE(Shown("NewGoodsUI"));
  WaitMs(4500);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
}

TEST_F(WellDone, ClosingTheRevealAfterALevelWithNoChallengeGroupIsSafe) {
  // Zero matches no group under Unlock4, and the reveal after level 2 must close without needing
  // one.
  SetKey("challengeLevel", 0);
  PlayLevel(2);
  WinAndContinue();
  ASSERT_TRUE(Shown("NewGoodsUI"));
  WaitMs(2500);
  // Emptied right before the tap, so a message found afterwards comes from closing the reveal.
  Log::Clear();
  TapOk("NewGoodsUI/ClaimBtn");
  EXPECT_FALSE(Shown("NewGoodsUI"));
  bool logged = false;
  for (auto& l : Log::Recent())
    logged |= l.text.find("challengeLevel 0 has no group of items") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The new-goods reveal itself: what it shows for each reveal, and items that always come home.
class Reveal : public ScreensFixture {
 protected:
  NewGoodsUI* Goods() { return engine.activeScene()->Find("Canvas/NewGoodsUI")->GetComponent<NewGoodsUI>(); }
  // The number goes in before Show, which chooses the items by it. No level has to be played, so
  // the tests reach a reveal directly.
  void ShowReveal(int unlockNum) {
    NewGoodsUI* g = Goods();
    g->unlockNum = unlockNum;
    g->Show();
  }
  json NewGoods() { return Value({{"cmd", "new_goods"}}); }
};

TEST_F(Reveal, EachRevealShowsTheKindsItsLevelsBring) {
  // After levels 2, 5, 9 and 16 the saved next level is 3, 6, 10 and 17.
  const std::vector<std::vector<std::string>> names = {
      {"Milk Carton", "Candle", "Mug"}, {"Paint Pot"}, {"Eggplant", "Tissue Box"}, {"Perfume", "Heart Box"}};
  for (int n = 0; n < 4; ++n) {
    ShowReveal(n);
    WaitMs(2500);
    json shown = NewGoods();
    EXPECT_EQ(shown["parent"], n);
    // Searching the dumped text leaves the order of the items free.
    for (const auto& name : names[n]) EXPECT_THAT(shown["items"].dump(), testing::HasSubstr(name)) << n;
    EXPECT_TRUE(shown["claim"]);
    // Closed before the next round, so each reveal starts from a hidden screen.
    Goods()->Hide();
  }
}

TEST_F(Reveal, AChallengeWithoutAGroupIsSkippedAndTheClaimStillComes) {
  SetKey("challengeLevel", 2);
  ShowReveal(4);
  WaitMs(2500);
  // A group that exists goes first, so the null for 77 below also shows that the earlier group is
  // not carried over.
  EXPECT_EQ(NewGoods()["group"], 2);
  Goods()->Hide();
  SetKey("challengeLevel", 77);
  Log::Clear();
  ShowReveal(4);
  WaitMs(2500);
  json shown = NewGoods();
  EXPECT_TRUE(shown["group"].is_null());
  // The claim button is what closes the reveal elsewhere in these tests, so it has to appear even
  // with no items to bring in.
  EXPECT_TRUE(shown["claim"]);
  bool logged = false;
  for (auto& l : Log::Recent()) logged |= l.text.find("challengeLevel 77 has no group") != std::string::npos;
  EXPECT_TRUE(logged);
  Goods()->Hide();
}

TEST_F(Reveal, ARevealCutShortLeavesNoItemAstrayForTheNextOne) {
  Object* item = engine.activeScene()->Find("Canvas/NewGoodsUI/Unlock0/Item2");
  // Copied before any reveal has moved the item, so it is the true resting place to compare with.
  const glm::vec3 rest = item->transform().localPosition();
  ShowReveal(0);
  WaitMs(1500 + 250);  // the fade and "a1"; the last item is part-way in
  Goods()->Hide();
  // The item is still off its place after Hide, which proves the cut came mid-flight; bringing it
  // home is left to the next Show.
  EXPECT_NE(item->transform().localPosition(), rest);
  ShowReveal(0);
  WaitMs(2500);
  // Compared exactly, so an item that settles even slightly off its place fails.
  EXPECT_EQ(item->transform().localPosition(), rest);
  EXPECT_NEAR(item->transform().localScale().x, 90.0f, 0.01f);
}

}  // namespace
}  // namespace qm::test
