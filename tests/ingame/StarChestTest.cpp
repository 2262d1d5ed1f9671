// The star chest button after a level: the stars move into the chest at completion, and on the
// menu a "+N" bundle pops out, flies into the chest icon, and only then the button redraws.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/pages/ChestStarUI.h"
#include "game/progression/StickerRewardItem.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class StarChest : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"starAmount", 79}, {"chestStarLevel", 0}};
  }
  ChestStarBtn* Chest() {
    return UIManager::Instance()->GetUI("MenuUI")->GetComponentInChildren<ChestStarBtn>(true);
  }
  std::string Progress() { return Label("Canvas/MenuUI/Pages/HomePage/ChestStarBtn/Progress"); }
  std::string Icon() { return Chest()->chestStarAnim->state().CurrentAnimationName(0); }
};

TEST_F(StarChest, BundleFliesInThenTheChestFills) {
  ShowScreen("MenuUI");
  ChestStarBtn* chest = Chest();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->starRewardItem);
  EXPECT_EQ(Progress(), "79/80");
  EXPECT_FALSE(chest->allowToTouch);
  EXPECT_EQ(Icon(), "icon_idle");

  SetKey("chestStarAmount", 3);
  chest->SaveDataAfterComplete();
  EXPECT_EQ(Key("starAmount"), 82);
  EXPECT_EQ(Key("chestStarAmount"), 0);
  EXPECT_EQ(Progress(), "79/80");  // not redrawn until the stars have flown in
  EXPECT_EQ(Label("Canvas/MenuUI/Pages/HomePage/StarRewardItem/Amount"), "+3");

  StickerRewardItem* bundle = chest->starRewardItem.get();
  chest->AddNewStarAfterPlay();
  WaitMs(450);  // 0.1 s delay, 0.3 s out, then the label unfolds over 0.3 s
  EXPECT_TRUE(bundle->gameObject()->activeSelf());
  EXPECT_NEAR(bundle->transform()->localScale().x, 1.0f, 0.01f);
  EXPECT_EQ(Progress(), "79/80");
  WaitMs(1000);  // the unfold and the pause; the flight is under way
  EXPECT_EQ(Progress(), "79/80");
  WaitMs(700);  // the rest of the 0.75 s flight, then the redraw
  EXPECT_FALSE(bundle->gameObject()->activeSelf());
  EXPECT_EQ(bundle->transform()->localPosition(), bundle->originLocalPos);
  EXPECT_EQ(Progress(), "82/80");
  EXPECT_TRUE(chest->allowToTouch);
  EXPECT_EQ(Icon(), "icon");
}

TEST_F(StarChest, ATapOnAChestThatIsNotFullSaysHowManyStarsOpenIt) {
  ShowScreen("MenuUI");
  for (auto [stars, toast] :
       {std::pair{79, "1 more star to open the chest"}, {12, "68 more stars to open the chest"}}) {
    SetKey("starAmount", stars);
    Chest()->RefreshData();
    TapOk("MenuUI/Pages/HomePage/ChestStarBtn");
    EXPECT_EQ(Ui()["toast"], toast);
    EXPECT_FALSE(Shown("ChestStarUI"));
    EXPECT_EQ(Key("starAmount"), stars);
    WaitMs(3000);  // the toast goes
  }
}

TEST(StarChestSize, GrowsWithEveryChestOpened) {
  for (auto [level, size] :
       {std::pair{-3, 80}, {0, 80}, {1, 400}, {2, 550}, {3, 700}, {4, 1200}, {5, 1500}, {7, 1500}})
    EXPECT_EQ(ChestStarBtn::ChestSize(level), size) << level;
}

class StarChestOpening : public StarChest {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"starAmount", 82}, {"chestStarLevel", 0},
            {"gold", 10},         {"hammer", 0},      {"freeze", 0}};
  }
  static constexpr const char* kChestBtn = "MenuUI/Pages/HomePage/ChestStarBtn";
};

TEST_F(StarChestOpening, AFullChestPaysAtOnceAndTheDialogClosesOnlyOnceTheRewardsAreOut) {
  ShowScreen("MenuUI");
  EXPECT_EQ(Progress(), "82/80");
  TapOk(kChestBtn);
  EXPECT_TRUE(Shown("ChestStarUI"));
  EXPECT_EQ(Key("starAmount"), 2);
  EXPECT_EQ(Key("chestStarLevel"), 1);
  EXPECT_EQ(Progress(), "2/400");
  EXPECT_EQ(Icon(), "icon_idle");
  EXPECT_EQ(Key("gold"), 60);
  EXPECT_EQ(Key("hammer"), 1);
  EXPECT_EQ(Key("freeze"), 1);

  TapOk("ChestStarUI/TapArea");  // the chest is still opening: ignored
  EXPECT_TRUE(Shown("ChestStarUI"));
  WaitMs(1600);  // "open" ends; the three rewards pop out 0.15 s apart
  auto* dialog = UIManager::Instance()->GetUI("ChestStarUI")->GetComponent<ChestStarUI>();
  EXPECT_TRUE(dialog->allowToClose);
  TapOk("ChestStarUI/TapArea");
  WaitMs(2100);
  EXPECT_FALSE(Shown("ChestStarUI"));
  EXPECT_EQ(Label("Canvas/MenuUI/TopBar/GoldCounter/GoldText"), "60");
  EXPECT_EQ(Key("gold"), 60);  // paid once

  TapOk(kChestBtn);  // 2 of 400: nothing
  EXPECT_FALSE(Shown("ChestStarUI"));
  EXPECT_EQ(Key("starAmount"), 2);
}

TEST_F(StarChestOpening, ALargeSurplusLeavesTheNextChestFullAtOnce) {
  SetKey("starAmount", 1000);
  SetKey("chestStarLevel", 1);
  ShowScreen("MenuUI");
  Chest()->RefreshData();
  EXPECT_EQ(Progress(), "1000/400");
  TapOk(kChestBtn);
  EXPECT_EQ(Key("starAmount"), 600);
  EXPECT_EQ(Key("chestStarLevel"), 2);
  EXPECT_EQ(Progress(), "600/550");
  EXPECT_TRUE(Chest()->allowToTouch);
  EXPECT_EQ(Icon(), "icon");
}

TEST_F(StarChestOpening, ATapDuringTheBundlesFlightLeavesTheCountRightAndNeverBelowZero) {
  SetKey("starAmount", 850);
  SetKey("chestStarLevel", 1);
  ShowScreen("MenuUI");
  ChestStarBtn* chest = Chest();
  chest->RefreshData();
  SetKey("chestStarAmount", 10);
  chest->SaveDataAfterComplete();  // 860 saved, 850/400 still drawn
  chest->AddNewStarAfterPlay();
  WaitMs(600);
  TapOk(kChestBtn);  // opens the full chest mid-flight: 460 against 550
  EXPECT_EQ(Key("starAmount"), 460);
  WaitMs(2500);  // the flight ends and redraws what is saved
  EXPECT_EQ(Progress(), "460/550");
  EXPECT_FALSE(chest->allowToTouch);
  EXPECT_EQ(Icon(), "icon_idle");
  chest->allowToTouch = true;  // even a stale flag opens nothing the save does not hold
  chest->ClickStarChest();
  EXPECT_EQ(Key("starAmount"), 460);
  EXPECT_EQ(Key("chestStarLevel"), 2);
}

}  // namespace
}  // namespace qm::test
