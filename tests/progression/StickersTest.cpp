// The sticker themes on the running game: prices, offers, the availability dot, a purchase and its
// placement show, the first-time tutorial at level 2, a completed theme with its chest, the next
// theme's picture, and the guards around broken saves and double purchases.
#include <gmock/gmock.h>

#include "engine/platform/Log.h"
#include "game/pages/StickerManager.h"
#include "game/pages/StickerUI.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class Stickers : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 8}, {"gold", 0}, {"hammer", 0}, {"freeze", 0}, {"isShowSticker", true}};
  }
  static constexpr const char* kButton = "MenuUI/Pages/HomePage/StickerHolder/StickerBtn";
  json State() { return Value({{"cmd", "stickers"}}); }
  StickerManager* M() { return StickerManager::Instance(); }
  // Shows the menu on a theme with the given stickers placed and the given clover.
  void Home(int theme, json placed, int clover) {
    static const char* const keys[] = {"halloweenStickers", "christmasStickers", "campingStickers",
                                       "princessStickers", "birthdayStickers"};
    SetKey("currentBackground", theme);
    SetKey(keys[theme], placed);
    SetKey("clover", clover);
    Value({{"cmd", "stickers"}, {"rebuild", true}});
    ShowScreen("MenuUI", 1500);
  }
  std::vector<std::pair<int, int>> Offers() {
    std::vector<std::pair<int, int>> out;
    const json s = State();
    for (auto& o : s["offers"]) out.emplace_back(o["index"].get<int>(), o["price"].get<int>());
    return out;
  }
  void OpenDialog() {
    TapOk(kButton);
    WaitMs(500);
  }
  void CloseDialog() {
    TapOk("StickerUI/board/Close/CloseBtn");
    WaitMs(500);
  }
};

using Pairs = std::vector<std::pair<int, int>>;

TEST(StickerPrice, StepsUpAtTwoFiveAndNine) {
  for (auto [n, price] : {std::pair{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {14, 4}})
    EXPECT_EQ(StickerManager::Price(n), price) << n;
}

TEST_F(Stickers, TheDialogOffersTheLowestMissingStickersAtTheirPrices) {
  Home(3, json::array(), 0);  // PRINCESS: ten stickers
  ASSERT_EQ(State()["max"], 10);
  OpenDialog();
  EXPECT_EQ(Offers(), (Pairs{{0, 1}, {1, 1}, {2, 2}}));
  EXPECT_EQ(State()["dialog"]["progress"], "0 / 10");
  CloseDialog();
  for (auto [placed, offers] : {std::pair{json{0, 1}, Pairs{{2, 2}, {3, 2}, {4, 2}}},
                                {json{0, 1, 2, 3, 4}, Pairs{{5, 3}, {6, 3}, {7, 3}}},
                                {json{1, 3}, Pairs{{0, 1}, {2, 2}, {4, 2}}}}) {
    SetKey("princessStickers", placed);
    OpenDialog();
    EXPECT_EQ(Offers(), offers) << placed.dump();
    CloseDialog();
  }
  SetKey("princessStickers", json{0, 1, 2, 3, 4, 5, 6, 7, 8});
  OpenDialog();
  EXPECT_EQ(Offers(), (Pairs{{9, 4}}));
  EXPECT_EQ(State()["offers"][0]["y"], -45.0f);
  EXPECT_EQ(State()["offers"][0]["name"], "Royal Heart");
}

TEST_F(Stickers, TheDotShowsWhenTheCloverAffordsTheNextSticker) {
  Home(3, json{0, 1, 2, 3, 4, 5, 6, 7, 8}, 3);
  EXPECT_FALSE(State()["dot"]);  // the tenth costs 4
  SetKey("clover", 4);
  M()->CheckStickerAvailible();
  EXPECT_TRUE(State()["dot"]);
  SetKey("princessStickers", json{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  M()->CheckStickerAvailible();
  EXPECT_FALSE(State()["dot"]);
}

TEST_F(Stickers, APurchaseSavesCloverAndStickerAtOnceThenPlacesIt) {
  Home(3, json{0, 1, 2, 3}, 7);
  OpenDialog();
  ASSERT_EQ(Offers().front(), (std::pair{4, 2}));
  TapOk("StickerUI/board/ItemSticker0");
  EXPECT_EQ(Key("clover"), 5);
  EXPECT_EQ(KeyJson("princessStickers"), (json{0, 1, 2, 3, 4}));
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/CloverBoard/CloverText"), "5");
  WaitMs(400);
  EXPECT_FALSE(Shown("StickerUI"));
  // Reopened before the show: the bought sticker is not offered or charged again.
  OpenDialog();
  EXPECT_EQ(Offers(), (Pairs{{5, 3}, {6, 3}, {7, 3}}));
  M()->stickerUI->TryBuySticker(4, 2);
  EXPECT_EQ(Key("clover"), 5);
  EXPECT_EQ(KeyJson("princessStickers"), (json{0, 1, 2, 3, 4}));
  CloseDialog();
  WaitMs(500);  // 1.3 s after the press the sticker is drawn in
  EXPECT_THAT(State()["picture"]["full"], testing::Contains(4));
  EXPECT_TRUE(Ui()["blockUI"].get<bool>());
  WaitMs(3500);  // the trails reach the button and the blocker lifts
  EXPECT_FALSE(Ui()["blockUI"].get<bool>());
  EXPECT_THAT(State()["picture"]["blank"], testing::Not(testing::Contains(4)));
}

// While a sticker is placed the page clears for the picture: Play, the weekly bar, the sticker
// button, the tab bar and the side buttons leave the screen, then all come back to rest.
TEST_F(Stickers, ThePlacementShowClearsThePageAndBringsItBack) {
  Home(3, json{0, 1, 2, 3}, 7);
  auto at = [this](const std::string& path) {
    json p = Value({{"cmd", "screen_pos"}, {"path", "Canvas/" + path}});
    return std::pair{p["x"].get<float>(), p["y"].get<float>()};
  };
  const auto [cx, cy] = at("MenuUI");
  auto onScreen = [&](std::pair<float, float> p) {
    return p.first > 0 && p.first < 2 * cx && p.second > 0 && p.second < 2 * cy;
  };
  const std::vector<std::string> parts = {"MenuUI/Pages/HomePage/PlayHolder/PlayBtn",
                                          "MenuUI/Pages/HomePage/WeeklyFindHomeBar", kButton,
                                          "MenuUI/Pages/HomePage/ChestStarBtn", "MenuUI/TabBar"};
  std::vector<std::pair<float, float>> rest;
  for (auto& p : parts) {
    rest.push_back(at(p));
    EXPECT_TRUE(onScreen(rest.back())) << p;
  }
  OpenDialog();
  TapOk("StickerUI/board/ItemSticker0");
  WaitMs(1200);
  for (auto& p : parts) EXPECT_FALSE(onScreen(at(p))) << p;
  WaitMs(3000);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_NEAR(at(parts[i]).first, rest[i].first, 1.0f) << parts[i];
    EXPECT_NEAR(at(parts[i]).second, rest[i].second, 1.0f) << parts[i];
  }
}

TEST_F(Stickers, NotEnoughCloverBuysNothing) {
  Home(3, json{0, 1}, 1);
  OpenDialog();
  TapOk("StickerUI/board/ItemSticker0");  // costs 2
  EXPECT_EQ(Key("clover"), 1);
  EXPECT_TRUE(Shown("StickerUI"));
  EXPECT_EQ(KeyJson("princessStickers"), (json{0, 1}));
}

TEST_F(Stickers, TheTutorialLeadsFromTheButtonToAStickerToPlay) {
  SetKey("isShowSticker", false);
  SetKey("unlockedLevel", 2);
  Home(0, json::array(), 1);
  WaitMs(2000);  // 1.8 s after the menu shows, the opening holds the screen 1.5 s: the first step
  EXPECT_EQ(State()["tutorialStep"], 1);
  TapOk(kButton);
  WaitMs(500);
  EXPECT_EQ(State()["tutorialStep"], 2);
  EXPECT_EQ(State()["offers"].size(), 1u);  // only the first offer
  TapOk("StickerUI/board/ItemSticker0");
  EXPECT_EQ(State()["tutorialStep"], 3);
  EXPECT_TRUE(KeyJson("isShowSticker"));
  EXPECT_EQ(Key("clover"), 0);
}

TEST_F(Stickers, TheLastStickerCompletesTheThemeAndItsChestPaysOnce) {
  Home(0, json{0, 1, 2, 3, 4}, 3);  // HALLOWEEN: six stickers, the last costs 3
  OpenDialog();
  TapOk("StickerUI/board/ItemSticker0");
  WaitMs(11000);  // the placement, the whole picture revealed, the bar, the chest's flight
  json s = State();
  EXPECT_TRUE(s["complete"]);
  EXPECT_TRUE(s["dialog"]["shown"]);
  EXPECT_TRUE(s["dialog"]["prompt"]);
  EXPECT_EQ(Label("Canvas/StickerUI/TapToOpen/Prompt"), "Tap to open chest");
  TapOk("StickerUI/TapToOpen");
  WaitMs(1600);
  EXPECT_EQ(Label("Canvas/StickerUI/TapToOpen/Prompt"), "Tap to continue");
  EXPECT_EQ(Key("gold"), 0);
  TapOk("StickerUI/TapToOpen");
  WaitMs(1500);
  EXPECT_EQ(Key("gold"), 150);
  EXPECT_EQ(Key("hammer"), 1);
  EXPECT_EQ(Key("freeze"), 1);
  EXPECT_TRUE(KeyJson("isUnlimitedLife"));
  M()->stickerUI->onTap();  // a late tap pays nothing more
  WaitMs(1500);
  EXPECT_EQ(Key("gold"), 150);
  EXPECT_FALSE(Shown("StickerUI"));
  EXPECT_EQ(State()["button"]["look"], "NEW THEME");
  EXPECT_TRUE(State()["button"]["pulsing"]);

  // The backgrounds page unlocks the next background: the next picture starts empty.
  SetKey("boughtedBg", json{0, 1});
  SetKey("currentBackground", 1);
  M()->ChangeStickerThemeController();
  M()->ChangeStickerBtnStatus(false);
  s = State();
  EXPECT_EQ(s["theme"], "CHRISTMAS");
  EXPECT_EQ(s["picture"]["name"], "CHRISTMAS Picture");
  EXPECT_TRUE(s["picture"]["full"].empty());
  EXPECT_EQ(s["button"]["look"], "STICKER");
}

TEST_F(Stickers, AllBackgroundsOwnedLeavesTheButtonComingSoon) {
  SetKey("boughtedBg", json{0, 1, 2, 3, 4});
  Home(4, json{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
  EXPECT_EQ(State()["button"]["look"], "Coming Soon!");
  EXPECT_EQ(State()["button"]["caption"], "Coming Soon!");
}

TEST_F(Stickers, BrokenSavesAndMissingImagesAreHandled) {
  Log::Clear();
  Home(0, json{0}, 0);
  SetKey("currentBackground", 9);
  M()->InitData();
  EXPECT_EQ(State()["theme"], "HALLOWEEN");
  bool logged = false;
  for (auto& l : Log::Recent())
    logged |= l.text.find("currentBackground 9 is outside 0..4") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_NE(M()->GetSprite("HALLOWEEN Full", 5), nullptr);
  EXPECT_EQ(M()->GetSprite("HALLOWEEN Full", 6), nullptr);
  EXPECT_EQ(M()->GetSprite("HALLOWEEN Full", -1), nullptr);
  EXPECT_EQ(M()->GetSprite("NO SUCH Full", 0), nullptr);
  EXPECT_EQ(M()->GetSprite("HALLOWEEN Full", "Ghost")->name, "Ghost");
}

}  // namespace
}  // namespace qm::test
