// A new player's way to the first finished picture, through the bridge alone: levels won from the
// menu's Play button pay clover, the clover buys stickers until the Halloween picture is complete,
// the theme chest pays, the next background's picture starts, and the weekly bar fills from the
// week's model matched on the way.
#include <gmock/gmock.h>

#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class StickerJourney : public ScreensFixture {
 protected:
  // A new save just past level 1 (its guided tutorial has a test of its own): the clover it paid.
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 2}, {"clover", 1}};
  }
  json Stickers() { return Value({{"cmd", "stickers"}}); }
  void BuyFirstOffer() {
    TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
    WaitMs(500);
    TapOk("StickerUI/board/ItemSticker0");
    WaitMs(5500);  // the placement show and its trails
  }
};

TEST_F(StickerJourney, CloverFromLevelsFinishesTheFirstPictureAndTheNextOneStarts) {
  int levels = 1;
  ShowScreen("MenuUI", 3500);  // the menu, and the sticker tutorial's opening at level 2
  while (!Stickers()["complete"].get<bool>() && levels < 20) {
    json s = Stickers();
    if (s["dot"].get<bool>()) {
      const size_t before = s["placed"].size();
      BuyFirstOffer();
      ASSERT_EQ(Stickers()["placed"].size(), before + 1) << Stickers().dump();
      continue;
    }
    // At level 6 the challenges are announced over the menu; the player closes the card first.
    for (int i = 0; i < 10 && Shown("BlockUI"); ++i) WaitMs(500);
    if (Shown("UnlockChallengeUI")) {
      TapOk("UnlockChallengeUI/board/CloseBtn");
      WaitMs(1000);
    }
    TapOk("MenuUI/Pages/HomePage/PlayHolder/PlayBtn");
    WaitMs(3500);
    ASSERT_EQ(Ui()["currentUIName"], "IngameUI") << "level " << levels << ": " << Ui().dump();
    WinAndGoHome(fmt::format("level {}", levels));
    WaitMs(3000);  // the star bundle, the clover's flight, a tutorial's opening
    ++levels;
  }
  // The last purchase ends in the whole picture and the theme chest.
  ASSERT_TRUE(Stickers()["complete"]) << levels << " levels";
  EXPECT_EQ(levels, 11);                  // 1 + 1 + 2 + 2 + 2 + 3 clover
  EXPECT_TRUE(KeyJson("isShowSticker"));  // the tutorial ran at level 2
  WaitMs(6000);
  ASSERT_TRUE(Stickers()["dialog"]["prompt"]);
  const int gold = Key("gold");
  TapOk("StickerUI/TapToOpen");
  WaitMs(1600);
  TapOk("StickerUI/TapToOpen");
  WaitMs(2500);
  EXPECT_EQ(Key("gold"), gold + 150);
  EXPECT_EQ(Stickers()["button"]["look"], "NEW THEME");

  // The button now opens the next background's dialog over the finished theme; Unlock starts the
  // next picture.
  TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
  WaitMs(700);
  json themes = Value({{"cmd", "themes"}});
  EXPECT_TRUE(themes["unlockDialog"]);
  EXPECT_EQ(themes["unlockPicture"], "PreviewHalloween");
  EXPECT_EQ(Label("Canvas/UnlockThemeUI/board/Title"), "NEW THEME");
  TapOk("UnlockThemeUI/board/UnlockBtn");
  WaitMs(700);
  EXPECT_FALSE(Shown("UnlockThemeUI"));
  EXPECT_EQ(KeyJson("boughtedBg"), json({0, 1}));
  EXPECT_EQ(Key("currentBackground"), 1);
  json next = Stickers();
  EXPECT_EQ(next["theme"], "CHRISTMAS");
  EXPECT_TRUE(next["picture"]["full"].empty());
  EXPECT_EQ(next["picture"]["blank"].size(), 8u);
  EXPECT_EQ(next["button"]["look"], "STICKER");

  // The week's model was matched along the way: the bar counts it (or has paid a tier for it).
  json w = Value({{"cmd", "weekly"}});
  EXPECT_TRUE(w["tier"].get<int>() > 0 || w["counter"].get<int>() > 0) << w.dump();
  EXPECT_TRUE(w["homeBar"]["shown"]);
}

}  // namespace
}  // namespace qm::test
