// The star chest button after a level: the stars move into the chest at completion, and on the
// menu a "+N" bundle pops out, flies into the chest icon, and only then the button redraws.
#include "engine/anim/SkeletonGraphic.h"
#include "game/ingame/ChestStarBtn.h"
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

}  // namespace
}  // namespace qm::test
