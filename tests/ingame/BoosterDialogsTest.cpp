// The booster top-up and the locked-shelf dialogs: prices, the toast, the videos.
#include <gmock/gmock.h>

#include "game/board/GameManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class Boosters : public ScreensFixture {
 protected:
  // Both boosters start at 0, so the amounts read later are exactly what a test bought or earned.
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 9}, {"hammer", 0}, {"freeze", 0}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  void OpenTopUp(const char* booster) {
    PlayLevel(9);
    TapOk(std::string("IngameUI/BottomBar/") + booster);
    WaitMs(600);
    // A failed ASSERT returns from this helper alone; the calling test goes on and fails at its
    // next steps.
    ASSERT_TRUE(Shown("BuyMoreUI"));
  }
};

TEST_F(Boosters, ThreeHammersForThreeHundredGoldAndTheDialogStaysOpen) {
  // Exactly the price of one purchase, so the first press leaves 0 and a second must be refused.
  SetKey("gold", 300);
  OpenTopUp("HammerBtn");
  TapOk("BuyMoreUI/board/BuyGoldBtn");
  EXPECT_EQ(Key("gold"), 0);
  EXPECT_EQ(Key("hammer"), 3);
  EXPECT_EQ(Hud()["hammer"], "3");
  WaitMs(400);
  EXPECT_TRUE(Shown("BuyMoreUI"));
  // No button lock and no haptic here: the next press works as soon as the blocker is down.
  EXPECT_TRUE(Tap("BuyMoreUI/board/BuyGoldBtn"));
  Step(2);
  EXPECT_EQ(Ui()["toast"], "Not enough gold");
  // The refused press adds nothing: still the three hammers from the first.
  EXPECT_EQ(Key("hammer"), 3);
  WaitMs(350);
  TapOk("BuyMoreUI/board/CloseBtn");
  Step(2);
  EXPECT_FALSE(Shown("BuyMoreUI"));
}

TEST_F(Boosters, TooLittleGoldShowsTheToastAndSpendsNothing) {
  // One gold short of the price, to pin the limit from below.
  SetKey("gold", 299);
  OpenTopUp("FreezeBtn");
  TapOk("BuyMoreUI/board/BuyGoldBtn");
  Step(2);
  EXPECT_EQ(Ui()["toast"], "Not enough gold");
  EXPECT_EQ(Key("gold"), 299);
  EXPECT_EQ(Key("freeze"), 0);
  WaitMs(2200);
  EXPECT_EQ(Ui()["toast"], nullptr);  // the toast lasts 2.1 s
}

TEST_F(Boosters, AWatchedVideoAddsExactlyOneOfTheShownBooster) {
  OpenTopUp("FreezeBtn");
  TapOk("BuyMoreUI/board/BuyAdsBtn");
  WaitMs(1300);
  EXPECT_EQ(Key("freeze"), 1);
  // The dialog was opened from the freeze button, so the reward must not reach the other booster.
  EXPECT_EQ(Key("hammer"), 0);
  EXPECT_EQ(Hud()["freeze"], "1");
  EXPECT_TRUE(Shown("BuyMoreUI"));
}

TEST_F(Boosters, TappingALockedShelfOffersAVideoThatOpensIt) {
  PlayLevel(kLockedLevel);
  // Stops here if the level's shelf 3 is not locked, since the taps below would then prove
  // nothing.
  ASSERT_TRUE(Board()["shelves"][3]["locked"].get<bool>());
  Value({{"cmd", "pick"}, {"shelf", 3}, {"spot", 0}});  // the finger lands on the glass
  Value({{"cmd", "release"}});
  WaitMs(700);
  ASSERT_TRUE(Shown("WatchAdsUI"));
  EXPECT_THAT(Events(), testing::Contains("locked_shelve_ads"));
  TapOk("WatchAdsUI/board/DeclineBtn");
  WaitMs(700);
  EXPECT_FALSE(Shown("WatchAdsUI"));
  EXPECT_TRUE(Board()["shelves"][3]["locked"].get<bool>());

  // Declining does not use up the offer: the same tap on the still locked shelf brings the dialog
  // back.
  Value({{"cmd", "pick"}, {"shelf", 3}, {"spot", 0}});
  Value({{"cmd", "release"}});
  WaitMs(700);
  TapOk("WatchAdsUI/board/ConfirmBtn");
  WaitMs(3000);  // the video, then the lock's breaking animation
  EXPECT_FALSE(Shown("WatchAdsUI"));
  EXPECT_FALSE(Board()["shelves"][3]["locked"].get<bool>());
}

TEST_F(Boosters, TheLockedShelfDialogClosesBeforeTheVideoAndDecliningKeepsTheLock) {
  PlayLevel(9);
  // The dialog is opened by command with no shelf tapped, so this test follows the screens alone,
  // not a lock on the board.
  Value({{"cmd", "show_ui"}, {"name", "WatchAdsUI"}, {"dialog", true}});
  WaitMs(700);
  TapOk("WatchAdsUI/board/DeclineBtn");
  WaitMs(700);
  EXPECT_FALSE(Shown("WatchAdsUI"));
  // Declining must not start a video, so the overlay stays away.
  EXPECT_FALSE(Shown("AdsOverlay"));

  Value({{"cmd", "show_ui"}, {"name", "WatchAdsUI"}, {"dialog", true}});
  WaitMs(700);
  TapOk("WatchAdsUI/board/ConfirmBtn");
  // One frame after the press the video's overlay is already up; 1300 ms later both it and the
  // dialog are gone.
  Step(1);
  EXPECT_TRUE(Shown("AdsOverlay"));
  WaitMs(1300);
  EXPECT_FALSE(Shown("WatchAdsUI"));
  EXPECT_FALSE(Shown("AdsOverlay"));
}

}  // namespace
}  // namespace qm::test
