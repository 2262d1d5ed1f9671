// The daily page's achievements (goal rows, the tick animation on newly completed rows only, the
// chests at 3, 6 and 10 goals, two quick taps on a chest) and the background list (owned and
// locked looks, choosing an owned background for the board, the unlock in order, the arrow).
#include <gmock/gmock.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/board/GameManager.h"
#include "game/pages/AchievementContent.h"
#include "game/progression/THEME.h"
#include "game/ui/UIManager.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

class AchievementPanel : public PagesFixture {
 protected:
  AchievementContent* InMenu() {
    return UIManager::Instance()->GetUI("MenuUI")->GetComponentInChildren<AchievementContent>(true);
  }
};

std::vector<bool> Animated(const nlohmann::json& a) {
  std::vector<bool> out;
  for (auto& r : a["rows"]) out.push_back(r["animated"].get<bool>());
  return out;
}

TEST_F(AchievementPanel, RowsCompleteFromTheirSourcesAndOnlyNewOnesAnimate) {
  SetKey("unlockedLevel", 25);
  SetKey("unlockedChalLevel", 1);
  OpenTab("DailyTab");
  json a = Achievements();
  EXPECT_EQ(a["rows"][0]["progress"], "10 / 10");
  EXPECT_EQ(a["rows"][1]["progress"], "20 / 20");
  EXPECT_EQ(a["rows"][2]["progress"], "24 / 40");  // level 25 is next: 24 completed
  EXPECT_EQ(a["rows"][7]["progress"], "0 / 3");    // no challenge played
  EXPECT_EQ(a["rows"][3]["text"], "Use Hammer 5 times");
  EXPECT_EQ(a["completed"], json({0, 1}));
  EXPECT_EQ(Key("achievementSize"), 2);
  EXPECT_THAT(Animated(a),
              ::testing::ElementsAre(true, true, false, false, false, false, false, false, false, false));
  EXPECT_TRUE(KeyJson("isShowAchivement").get<bool>());
  // Again: nothing new, nothing moves; then five hammer uses complete one more row.
  OpenTab("HomeTab");
  OpenTab("DailyTab");
  EXPECT_THAT(Animated(Achievements()), ::testing::Each(false));
  SetKey("totalHammerUseTimes", 5);
  OpenTab("HomeTab");
  OpenTab("DailyTab");
  a = Achievements();
  EXPECT_THAT(Animated(a),
              ::testing::ElementsAre(false, false, false, true, false, false, false, false, false, false));
  EXPECT_TRUE(a["rows"][3]["done"]);
  // Completion stays when the source falls.
  SetKey("unlockedLevel", 3);
  OpenTab("HomeTab");
  OpenTab("DailyTab");
  EXPECT_TRUE(Achievements()["rows"][1]["done"]);
}

TEST_F(AchievementPanel, LevelAndChallengeGoalsCountCompletedOnesAndCompleteWhenReached) {
  struct Case {
    int unlockedLevel, unlockedChalLevel;
    const char* levels;  // row 0, "Complete 10 levels"
    bool levelsDone;
    const char* challenges;  // row 7, "Complete 3 challenge levels"
    bool challengesDone;
  } cases[] = {
      {1, 1, "0 / 10", false, "0 / 3", false},   // a new game
      {4, 2, "3 / 10", false, "1 / 3", false},   // three levels won, one challenge
      {10, 3, "9 / 10", false, "2 / 3", false},  // one short of each goal: not yet
      {11, 4, "10 / 10", true, "3 / 3", true},   // reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlockedLevel);
    SetKey("completedTasks", json::array());
    SetKey("achievementSize", 0);
    SetKey("unlockedLevel", c.unlockedLevel);
    SetKey("unlockedChalLevel", c.unlockedChalLevel);
    OpenTab("HomeTab");
    OpenTab("DailyTab");
    json a = Achievements();
    EXPECT_EQ(a["rows"][0]["progress"], c.levels);
    EXPECT_EQ(a["rows"][0]["done"], c.levelsDone);
    EXPECT_EQ(a["rows"][7]["progress"], c.challenges);
    EXPECT_EQ(a["rows"][7]["done"], c.challengesDone);
  }
}

TEST_F(AchievementPanel, ChestsOpenAt3And6And10GoalsAndPayOnceEvenForTwoQuickTaps) {
  struct Case {
    int goals;
    bool c1, c2, c3;
  };
  for (const Case& c :
       {Case{2, false, false, false}, Case{3, true, false, false}, Case{5, true, false, false},
        Case{6, true, true, false}, Case{9, true, true, false}, Case{10, true, true, true}}) {
    std::vector<int> done;
    for (int i = 0; i < c.goals; ++i) done.push_back(i);
    SetKey("completedTasks", json(done));
    SetKey("achievementSize", c.goals);
    OpenTab("HomeTab");
    OpenTab("DailyTab");
    json a = Achievements();
    EXPECT_FLOAT_EQ(a["fill"].get<float>(), c.goals / 10.0f);
    EXPECT_EQ(a["chests"][0]["enabled"], c.c1) << c.goals;
    EXPECT_EQ(a["chests"][1]["enabled"], c.c2) << c.goals;
    EXPECT_EQ(a["chests"][2]["enabled"], c.c3) << c.goals;
  }
  // Ten goals: each chest pays 50 x its number once, however fast the taps come.
  for (int n = 1; n <= 3; ++n) {
    const int gold = Key("gold");
    const std::string chest = fmt::format("MenuUI/Pages/DailyPage/Progress/Chest{}", n);
    TapOk(chest);
    Tap(chest);  // covered by the press's blocker; a second finger's press gets through:
    InMenu()->OnPickChest(n);
    WaitMs(300);
    EXPECT_EQ(Key("gold"), gold + 50 * n) << n;
    EXPECT_EQ(Achievements()["chests"][n - 1]["image"], fmt::format("Chest{}Open", n));
    WaitMs(2500);  // the gold pieces fly and their group goes
    EXPECT_EQ(Menu()["counters"]["gold"], fmt::format("{}", gold + 50 * n));
  }
  EXPECT_EQ(KeyJson("pickedChest"), json({1, 2, 3}));
}

class Backgrounds : public PagesFixture {
 protected:
  std::string BoardBackdrop() {
    Object* o = GameManager::Instance()->scene()->Find("Backdrop");
    auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
  }
  // Every sticker of the current background's picture placed: as many as the picture has.
  void FillStickers() {
    const int max = Value({{"cmd", "stickers"}})["max"].get<int>();
    std::vector<int> all(max);
    for (int i = 0; i < max; ++i) all[i] = i;
    SetKey(KeyName(ThemeStickerKey(static_cast<THEME>(Key("currentBackground")))), json(all));
  }
  // The current background's picture completed, then the home page's sticker button and Unlock.
  void Unlock() {
    FillStickers();
    OpenTab("HomeTab");
    TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
    WaitMs(700);
    TapOk("UnlockThemeUI/board/UnlockBtn");
    WaitMs(700);
  }
};

// The page counts a theme's stickers from its picture: the first has 6, so 6 placed is complete and
// the home page's sticker button offers the next background; 5 placed is not.
TEST_F(Backgrounds, APictureWithAllItsStickersPlacedIsCompleteAndUnlocksTheNext) {
  const int max = Value({{"cmd", "stickers"}})["max"].get<int>();
  ASSERT_EQ(max, 6);
  SetKey("halloweenStickers", json({0, 1, 2, 3, 4}));
  OpenTab("ThemesTab");
  EXPECT_EQ(Themes()["entries"][0]["progress"], "5 / 6");
  OpenTab("HomeTab");
  TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
  WaitMs(700);
  EXPECT_TRUE(Ui()["screens"]["StickerUI"]);
  EXPECT_FALSE(Ui()["screens"]["UnlockThemeUI"]);
  TapOk("StickerUI/board/Close/CloseBtn");
  WaitMs(700);

  SetKey("halloweenStickers", json({5, 0, 1, 2, 3, 4}));
  OpenTab("ThemesTab");
  json entry = Themes()["entries"][0];
  EXPECT_EQ(entry["progress"], "6 / 6");
  EXPECT_FLOAT_EQ(entry["fill"].get<float>(), 1.0f);
  OpenTab("HomeTab");
  TapOk("MenuUI/Pages/HomePage/StickerHolder/StickerBtn");
  WaitMs(700);
  EXPECT_TRUE(Themes()["unlockDialog"]);
  TapOk("UnlockThemeUI/board/UnlockBtn");
  WaitMs(700);
  EXPECT_EQ(Key("currentBackground"), 1);
  EXPECT_EQ(KeyJson("boughtedBg"), json({0, 1}));
  OpenTab("ThemesTab");
  json t = Themes();
  EXPECT_TRUE(t["entries"][1]["owned"]);
  EXPECT_EQ(t["entries"][1]["progress"],
            fmt::format("0 / {}", Value({{"cmd", "stickers"}})["max"].get<int>()));
}

TEST_F(Backgrounds, ANewGameOwnsTheFirstAndUnlocksTheOthersInOrder) {
  SetKey("halloweenStickers", json({0, 1, 2}));
  OpenTab("ThemesTab");
  json t = Themes();
  ASSERT_EQ(t["entries"].size(), 5u);
  EXPECT_TRUE(t["entries"][0]["owned"]);
  EXPECT_EQ(t["entries"][0]["progress"], "3 / 6");
  EXPECT_FALSE(t["entries"][0]["line"]);
  EXPECT_EQ(t["entries"][0]["frame"], "ThemeFrameOwned");
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(t["entries"][i]["owned"]) << i;
    EXPECT_EQ(t["entries"][i]["progress"], nullptr) << i;
    EXPECT_TRUE(t["entries"][i]["line"]) << i;
    EXPECT_EQ(t["entries"][i]["frame"], "ThemeFrameLocked") << i;
    EXPECT_THAT(t["entries"][i]["picture"].get<std::string>(), ::testing::EndsWith("Locked"));
  }
  // Closing the dialog changes nothing; confirming it moves to the next background, in order.
  Value({{"cmd", "show_ui"}, {"name", "UnlockThemeUI"}, {"dialog", true}});
  WaitMs(700);
  EXPECT_EQ(Label("Canvas/UnlockThemeUI/board/Title"), "NEW THEME");
  TapOk("UnlockThemeUI/board/CloseBtn");
  WaitMs(700);
  EXPECT_EQ(Key("currentBackground"), 0);
  for (int next = 1; next < 5; ++next) {
    Unlock();
    EXPECT_EQ(Key("currentBackground"), next);
  }
  EXPECT_EQ(KeyJson("boughtedBg"), json({0, 1, 2, 3, 4}));
  // Past the last there is nothing to unlock: the finished picture's button reads "Coming Soon!"
  // and takes no tap, also for an earlier background chosen again.
  for (int chosen : {4, 0}) {
    OpenTab("ThemesTab");
    Themes(chosen);
    TapOk(fmt::format("MenuUI/Pages/ThemesPage/List/Content/Entries/Theme{}", chosen));
    FillStickers();
    OpenTab("HomeTab");
    EXPECT_EQ(Value({{"cmd", "stickers"}})["button"]["look"], "Coming Soon!") << chosen;
    EXPECT_FALSE(Tap("MenuUI/Pages/HomePage/StickerHolder/StickerBtn")) << chosen;
    EXPECT_EQ(Key("currentBackground"), chosen);
  }
  EXPECT_EQ(KeyJson("boughtedBg"), json({0, 1, 2, 3, 4}));
}

TEST_F(Backgrounds, AFinishedEarlierBackgroundChosenAgainOffersNothingNew) {
  SetKey("boughtedBg", json({0, 1, 2}));
  SetKey("currentBackground", 2);
  OpenTab("ThemesTab");
  Themes(0);
  TapOk("MenuUI/Pages/ThemesPage/List/Content/Entries/Theme0");
  FillStickers();
  OpenTab("HomeTab");
  // Background 1 is owned already: nothing to unlock, the button stays the sticker button.
  EXPECT_EQ(Value({{"cmd", "stickers"}})["button"]["look"], "STICKER");
  // The newest background finished: its next one is new, and the unlock gives it.
  OpenTab("ThemesTab");
  Themes(2);
  TapOk("MenuUI/Pages/ThemesPage/List/Content/Entries/Theme2");
  FillStickers();
  OpenTab("HomeTab");
  EXPECT_EQ(Value({{"cmd", "stickers"}})["button"]["look"], "NEW THEME");
  Unlock();
  EXPECT_EQ(Key("currentBackground"), 3);
  EXPECT_EQ(KeyJson("boughtedBg"), json({0, 1, 2, 3}));
}

TEST_F(Backgrounds, AnOwnedBackgroundIsChosenForTheBoardALockedOneIsNot) {
  SetKey("boughtedBg", json({0, 1}));
  OpenTab("ThemesTab");
  Themes(2);
  TapOk("MenuUI/Pages/ThemesPage/List/Content/Entries/Theme2");
  EXPECT_EQ(Key("currentBackground"), 0);
  EXPECT_THAT(Ui()["toast"].get<std::string>(), ::testing::HasSubstr("stickers"));
  Themes(1);
  TapOk("MenuUI/Pages/ThemesPage/List/Content/Entries/Theme1");
  EXPECT_EQ(Key("currentBackground"), 1);
  json t = Themes();
  EXPECT_EQ(t["background"], "PreviewChristmas");
  EXPECT_FLOAT_EQ(t["tick"]["y"].get<float>(), -1300.0f - 250.0f);
  EXPECT_EQ(BoardBackdrop(), "Christmas");
  // The level shows it too.
  TapOk("MenuUI/TabBar/HomeTab");
  WaitMs(400);
  TapOk("MenuUI/Pages/HomePage/PlayHolder/PlayBtn");
  WaitMs(3500);
  EXPECT_EQ(Ui()["currentUIName"], "IngameUI");
  EXPECT_EQ(BoardBackdrop(), "Christmas");
}

TEST_F(Backgrounds, TheArrowPointsAtTheSecondEntryOnceFromLevel9) {
  SetKey("unlockedLevel", 8);
  OpenTab("ThemesTab");
  EXPECT_EQ(Themes()["arrow"], nullptr);
  EXPECT_FALSE(KeyJson("isShowTheme").get<bool>());
  OpenTab("HomeTab");
  SetKey("unlockedLevel", 9);
  OpenTab("ThemesTab");
  json arrow = Themes()["arrow"];
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow["x"].get<float>(), 0.0f);
  EXPECT_TRUE(KeyJson("isShowTheme").get<bool>());
  OpenTab("HomeTab");
  OpenTab("ThemesTab");
  EXPECT_EQ(Themes()["arrow"], nullptr);
}

}  // namespace
}  // namespace qm::test
