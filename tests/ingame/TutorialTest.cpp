// The level-1 tutorial's four steps, captions and collider rules, on the real shelves of level 1.
#include <gmock/gmock.h>

#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/board/Shelve.h"
#include "game/ingame/TutorialLevel1.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class FirstLevel : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  // A new player: the game goes straight into level 1 and starts the tutorial 0.5 s later.
  void SetUp() override {
    ScreensFixture::SetUp();
    WaitMs(1200);
  }
  TutorialLevel1* Tut() { return GameManager::Instance()->tutorialLevel1.get(); }
  Object* Shelf(int i) { return GameManager::Instance()->shelvesList.at(i)->gameObject(); }
  std::vector<bool> Colliders() {
    std::vector<bool> out;
    json board = Board();
    for (auto& s : board["shelves"]) out.push_back(s["collider"].get<bool>());
    return out;
  }
  std::string Caption() { return Tut()->tutorialTM->text; }
  glm::vec3 Arrow() { return Tut()->arrow->transform()->localPosition(); }
};

TEST_F(FirstLevel, FourStepsWithTheirCaptionsAndColliders) {
  ASSERT_TRUE(Shown("IngameUI"));
  TutorialLevel1* t = Tut();
  ASSERT_TRUE(t->gameObject()->activeSelf());
  EXPECT_EQ(t->step, 1);
  EXPECT_EQ(Caption(), "Touch good to pick up!");
  std::vector<bool> colliders = Colliders();
  ASSERT_GE(colliders.size(), 3u);
  EXPECT_TRUE(colliders[0]);
  for (size_t i = 1; i < colliders.size(); ++i) EXPECT_FALSE(colliders[i]) << i;

  // Step 1 waits for the good of type 5: another good changes nothing.
  glm::vec3 bobbing = Arrow();
  t->DoMove2(Shelf(1), 3);
  EXPECT_EQ(t->step, 1);
  WaitMs(300);
  EXPECT_NE(Arrow(), bobbing);  // it keeps bobbing over shelf 0

  t->DoMove2(Shelf(1), 5);
  EXPECT_EQ(t->step, 2);
  EXPECT_EQ(Caption(), "Drag then drop to a new shelve to match");
  EXPECT_TRUE(t->good1GO->activeSelf());
  EXPECT_TRUE(Colliders()[1]);

  t->DoMove3(Shelf(0));
  EXPECT_EQ(t->step, 3);
  EXPECT_EQ(Caption(), "Touch good to pick up!");
  EXPECT_FALSE(t->good1GO->activeSelf());
  EXPECT_FALSE(Colliders()[1]);

  t->DoMove4(Shelf(2), 2);
  EXPECT_EQ(t->step, 3);
  t->DoMove4(Shelf(2), 1);
  EXPECT_EQ(t->step, 4);
  EXPECT_TRUE(t->good2GO->activeSelf());
  EXPECT_TRUE(Colliders()[2]);

  t->Finish();  // the second guided good has landed on shelf 2
  EXPECT_EQ(t->step, 0);
  EXPECT_FALSE(t->gameObject()->activeSelf());
  EXPECT_FALSE(t->good2GO->activeSelf());
  // Every shelf takes touches again for the rest of the level.
  for (bool on : Colliders()) EXPECT_TRUE(on);
}

TEST_F(FirstLevel, StartingAnotherLevelEndsTheTutorial) {
  ASSERT_EQ(Tut()->step, 1);
  LeaveToMenu();
  PlayLevel(2);
  EXPECT_EQ(Tut()->step, 0);
  EXPECT_FALSE(Tut()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

class FirstLevelByTouch : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  void SetUp() override {
    ScreensFixture::SetUp();
    WaitMs(1200);
  }
  int TutStep() { return GameManager::Instance()->tutorialLevel1->step; }
};

TEST_F(FirstLevelByTouch, TheFirstMoveIsLedByTouches) {
  ASSERT_EQ(TutStep(), 1);
  // Shelf 1 cannot be touched yet; the good of type 5 on shelf 0 moves the tutorial on.
  EXPECT_FALSE(Value({{"cmd", "pick"}, {"shelf", 1}, {"spot", 0}})["picked"].get<bool>());
  Value({{"cmd", "release"}});
  Step(2);
  json picked = Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}});
  ASSERT_TRUE(picked["picked"].get<bool>());
  EXPECT_EQ(picked["good"]["type"], 5);
  EXPECT_EQ(TutStep(), 2);
  // Dropping it back where it came from keeps step 2.
  Value({{"cmd", "drop"}, {"shelf", 0}});
  WaitMs(400);  // its flight home
  EXPECT_EQ(TutStep(), 2);
  picked = Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}});
  ASSERT_TRUE(picked["picked"].get<bool>());
  ASSERT_EQ(picked["good"]["type"], 5);
  Value({{"cmd", "drop"}, {"shelf", 1}});
  EXPECT_EQ(TutStep(), 3);
  EXPECT_TRUE(Hud()["timerIsRunning"]);
  WaitMs(1500);  // the row of three on shelf 1 clears

  // Step 3 waits for the good of type 1 on shelf 0; dropping it on shelf 2 ends the tutorial.
  int spot = -1;
  for (auto [s, type] : FrontRow(Board(), 0))
    if (type == 1) spot = s;
  ASSERT_GE(spot, 0) << "level 1 puts a good of type 1 on shelf 0";
  ASSERT_TRUE(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", spot}})["picked"].get<bool>());
  EXPECT_EQ(TutStep(), 4);
  Value({{"cmd", "drop"}, {"shelf", 2}});
  EXPECT_EQ(TutStep(), 0);
  EXPECT_FALSE(GameManager::Instance()->tutorialLevel1->gameObject()->activeSelf());
  // The first free move onto shelf 1 (emptied by the first match) lands there.
  WaitMs(1500);
  json board = Board();
  int from = -1, fromSpot = -1;
  for (int s : {0, 2})
    if (auto row = FrontRow(board, s); !row.empty() && from < 0) {
      from = s;
      fromSpot = row.front().first;
    }
  ASSERT_GE(from, 0) << board.dump();
  const int type = [&] {
    for (auto [sp, t] : FrontRow(board, from))
      if (sp == fromSpot) return t;
    return -1;
  }();
  Move(from, fromSpot, 1);
  WaitMs(500);
  auto landed = FrontRow(Board(), 1);
  ASSERT_EQ(landed.size(), 1u) << Board().dump();
  EXPECT_EQ(landed[0].second, type);
}

}  // namespace
}  // namespace qm::test
