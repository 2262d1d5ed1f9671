#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/SingleShelve.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/Tutorial.h"
#include "game/ingame/TutorialLevel1.h"
#include "game/save/SaveKey.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::Contains;

class TouchAndMatch : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    landings = GameManager::OnMoveGoodSuccessfully.Subscribe([this](int k) { landed.push_back(k); });
  }
  void TearDown() override {
    GameManager::OnMoveGoodSuccessfully.Unsubscribe(landings);
    BoardFixture::TearDown();
  }
  EventToken landings = 0;
  std::vector<int> landed;
};

TEST_F(TouchAndMatch, PickTakesTheNearestFrontGoodAndPopsItOut) {
  StartLevel(2);
  // Goods in spots 0 and 2; a touch at local x = -0.2 is nearer spot 0 (1.25 against 1.65).
  GoodsRow row{gm->ShelfAt(1)->goodsInLayerList[0][0], gm->ShelfAt(1)->goodsInLayerList[0][2]};
  gm->ShelfAt(1)->goodsInLayerList[0] = row;
  EXPECT_EQ(gm->SelectClosestGoodFromTouchPoint({-0.2f, -0.45f, 0}, 1)->shelvePos, 0);
  EXPECT_EQ(gm->SelectClosestGoodFromTouchPoint({0.3f, -0.45f, 0}, 1)->shelvePos, 2);
  EXPECT_EQ(gm->SelectClosestGoodFromTouchPoint({0, 0, 0}, 3), nullptr);  // empty front row

  json p = Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 1}});
  EXPECT_EQ(p["picked"], true);
  Goods* g = gm->CurrentGood();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->transform()->localScale(), glm::vec3(1.2f));
  EXPECT_FLOAT_EQ(g->transform()->position().z, -5.0f);
  // Dragging puts the good under the finger on the board.
  glm::vec3 target = gm->ShelfAt(3)->transform()->position();
  Input::Get().PointerMove(glm::vec2(gm->mainCam->WorldToScreenPoint(target)));
  engine.Step(1);
  EXPECT_NEAR(g->transform()->position().x, target.x, 0.05f);
  EXPECT_NEAR(g->transform()->position().y, target.y, 0.05f);
}

TEST_F(TouchAndMatch, DropsThatFindNoRoomReturnTheGood) {
  StartLevel(4);  // shelf 1 is a counter shelf
  auto home = [&](int shelf, int spot) {
    for (auto& g : gm->ShelfAt(shelf)->goodsInLayerList[0])
      if (g->shelvePos == spot) return g->transform()->position();
    return glm::vec3(-99);
  };
  glm::vec3 before = home(0, 0);
  Move(0, 0, 1);  // onto the counter shelf
  WaitMs(600);
  EXPECT_EQ(home(0, 0), before);
  EXPECT_EQ(Front(0).size(), 2u);
  EXPECT_TRUE(landed.empty());  // not its own shelf: no match check on arrival

  // Released over empty space: back home, no match check either.
  Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}});
  Input::Get().PointerMove({5, 5});
  engine.Step(1);
  Input::Get().PointerUp();
  engine.Step(1);
  WaitMs(600);
  EXPECT_EQ(home(0, 0), before);
  EXPECT_TRUE(landed.empty());
}

TEST_F(TouchAndMatch, DroppingOnTheGoodsOwnShelfMovesItToAFreeSpot) {
  StartLevel(2);  // shelf 0: spots 0 and 1 taken
  Move(0, 0, 0);
  WaitMs(600);
  std::map<int, int> f = Front(0);
  EXPECT_EQ(f.size(), 2u);
  EXPECT_TRUE(f.count(2));  // never back to its own spot
  EXPECT_THAT(landed, Contains(0));
  // Alone in its row: to the nearer of the two other spots.
  StartLevel(2);
  Move(2, 0, 2);
  WaitMs(600);
  EXPECT_EQ(Front(2).begin()->first, 1);
}

TEST_F(TouchAndMatch, FirstDropStartsTheTimerUnlessFrozenAndLevelSevenSchedulesTheFreezeTutorial) {
  StartLevel(2);
  IngameUI* hud = gm->ingameUI.get();
  EXPECT_FALSE(hud->timerIsRunning);
  hud->isFreeze = true;
  Move(0, 0, 3);
  EXPECT_FALSE(hud->timerIsRunning);
  hud->isFreeze = false;
  Move(0, 1, 3);
  EXPECT_TRUE(hud->timerIsRunning);

  store->Set(&GameData::unlockedLevel, 7);
  gm->CurrentLevel(7);
  hud->timerIsRunning = false;
  StartLevel(2);
  gm->CurrentLevel(7);
  Move(0, 0, 3);
  EXPECT_TRUE(store->Get(&GameData::isTutFreeze));
  Tutorial* tut = hud->tutorial.get();
  WaitMs(9900);
  EXPECT_FALSE(tut->gameObject()->activeSelf());
  WaitMs(200);
  EXPECT_TRUE(tut->gameObject()->activeSelf());

  // In a challenge a drop starts a stopped timer even during a freeze.
  Value({{"cmd", "start_challenge"}, {"challenge", 1}});
  ChallengeUI* chall = gm->challengeUI.get();
  chall->isFreeze = true;
  Move(1, 0, 2);
  EXPECT_TRUE(chall->timerIsRunning);
}

TEST_F(TouchAndMatch, TheDragRaisesPickReleaseAndMoveForWhoeverFollowsIt) {
  std::vector<std::string> seen;
  EventToken picked = GameManager::OnGoodPicked.Subscribe(
      [&](int shelf, int type) { seen.push_back(fmt::format("picked {} type {}", shelf, type)); });
  EventToken released = GameManager::OnGoodReleased.Subscribe(
      [&](int shelf) { seen.push_back(fmt::format("released {}", shelf)); });
  EventToken moved = GameManager::OnGoodMoved.Subscribe(
      [&](int from, int to) { seen.push_back(fmt::format("moved {} {}", from, to)); });
  StartLevel(4);  // shelf 1 is a counter shelf
  const int type = gm->ShelfAt(0)->GetSurfaceGoods()[0]->type;
  Move(0, 0, 1);  // no room there: released, not moved
  WaitMs(600);
  Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}});  // let go over empty space
  Input::Get().PointerMove({5, 5});
  engine.Step(1);
  Input::Get().PointerUp();
  engine.Step(1);
  WaitMs(600);
  Move(0, 0, 3);
  GameManager::OnGoodPicked.Unsubscribe(picked);
  GameManager::OnGoodReleased.Unsubscribe(released);
  GameManager::OnGoodMoved.Unsubscribe(moved);
  const std::string p = fmt::format("picked 0 type {}", type);
  EXPECT_EQ(seen, (std::vector<std::string>{p, "released 1", p, p, "released 3", "moved 0 3"}));
}

TEST_F(TouchAndMatch, MatchFollowsItsTimeline) {
  StartLevel(2);
  Move(1, 0, 0);  // lands 0.25 s after the release
  // Release to landing: the flight; then 0 ms check, ~100 ms burst, ~200 ms layer and combo.
  WaitMs(250);
  ASSERT_THAT(landed, Contains(0));
  EXPECT_EQ(gm->allGoods.size(), 6u);                         // matched goods leave allGoods at once
  EXPECT_EQ(gm->ShelfAt(0)->goodsInLayerList[0].size(), 3u);  // the row still counts as full
  EXPECT_FALSE(gm->ingameUI->buttonsEnabled);
  WaitMs(120);
  int bursts = 0;
  for (Transform* c : gm->Root3D->transform().children())
    bursts += c->gameObject()->GetComponent<ParticleSystem>() ? 1 : 0;
  EXPECT_EQ(bursts, 1);
  WaitMs(120);
  EXPECT_EQ(gm->ComboLevel(), 1);
  EXPECT_EQ(gm->ShelfAt(0)->goodsInLayerList.size(), 1u);
  EXPECT_EQ(store->Get(&GameData::chestStarAmount), 1);
  WaitMs(1400);
  EXPECT_TRUE(gm->ingameUI->buttonsEnabled);
}

TEST_F(TouchAndMatch, MixedRowsAndCounterShelvesNeverMatch) {
  StartLevel(2);
  Move(2, 0, 0);  // shelf 0 becomes 0, 0, 1
  WaitMs(700);
  EXPECT_EQ(gm->allGoods.size(), 9u);
  EXPECT_EQ(gm->ComboLevel(), 0);
  StartLevel(4);  // counter shelf 1: taking its good shows 3/4 and brings the next forward
  Move(1, 1, 0);
  WaitMs(700);
  auto* single = dynamic_cast<SingleShelve*>(gm->ShelfAt(1));
  EXPECT_EQ(single->tmCounter->text, "3/4");
  EXPECT_EQ(gm->ComboLevel(), 1);  // shelf 0 matched the 3 it took
  json b = Board();
  int shown = 0;
  for (auto& layer : b["shelves"][1]["layers"])
    for (auto& g : layer) shown += g["shown"].get<bool>() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(b["shelves"][1]["layers"][0][0]["type"], 4);
}

TEST_F(TouchAndMatch, ComboCountdownShrinksWithEachMatchAndEndsOnItsOwn) {
  gm->MakeComboStack();
  EXPECT_FLOAT_EQ(gm->timerTween.Duration(), 15.0f);
  gm->MakeComboStack();
  EXPECT_EQ(gm->ComboLevel(), 2);
  EXPECT_FLOAT_EQ(gm->timerTween.Duration(), 14.0f);
  for (int i = 0; i < 11; ++i) gm->MakeComboStack();
  EXPECT_EQ(gm->ComboLevel(), 13);
  EXPECT_FLOAT_EQ(gm->timerTween.Duration(), 3.0f);
  gm->MakeComboStack();
  EXPECT_FLOAT_EQ(gm->timerTween.Duration(), 3.0f);
  WaitMs(2900);
  EXPECT_EQ(gm->ComboLevel(), 14);
  WaitMs(200);
  EXPECT_EQ(gm->ComboLevel(), 0);
}

TEST_F(TouchAndMatch, LevelOneTutorialLeadsTheTwoMovesAndGuardsTheShelves) {
  StartLevel(1);
  WaitMs(600);
  TutorialLevel1* tut = gm->tutorialLevel1.get();
  EXPECT_EQ(tut->step, 1);
  EXPECT_EQ(tut->caption, "Touch good to pick up!");
  EXPECT_FALSE(gm->ShelfAt(1)->boxCollider()->enabled());
  Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 1}});  // the 1: not the good asked for
  EXPECT_EQ(tut->step, 1);
  Value({{"cmd", "drop"}, {"shelf", 0}});
  WaitMs(600);
  Move(0, 0, 1);  // the 5 onto shelf 1
  EXPECT_EQ(tut->step, 3);
  WaitMs(800);
  int spot = Front(0).begin()->first;
  Move(0, spot, 2);
  EXPECT_EQ(tut->step, 0);
  // Every shelf takes drops again once the tutorial is over.
  EXPECT_TRUE(gm->ShelfAt(1)->boxCollider()->enabled());
  EXPECT_TRUE(gm->ShelfAt(2)->boxCollider()->enabled());
  WaitMs(800);
  Move(2, Front(2).begin()->first, 0);
  WaitMs(1500);
  EXPECT_EQ(gm->allGoods.size(), 0u);
  EXPECT_EQ(store->Get(&GameData::unlockedLevel), 2);
}

}  // namespace
}  // namespace qm::test
