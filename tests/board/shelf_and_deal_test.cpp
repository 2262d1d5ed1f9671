#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "game/board/MovingShelve.h"
#include "game/board/SingleShelve.h"
#include "game/ingame/IngameUI.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/save/SaveKey.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

class ShelfAndDeal : public BoardFixture {
 protected:
  // A plain shelf made from the scene's template, with goods of `type` put in (row, col) spots.
  Shelve* MakeShelf(std::vector<std::pair<int, int>> spots, int type = 0) {
    Object* o =
        Instantiate(gm->shelvePrefabs[0], glm::vec3(0, 10, 0), glm::quat(1, 0, 0, 0), gm->Root3D.get());
    Shelve* sh = o->GetComponent<Shelve>();
    for (auto [row, col] : spots) {
      Goods* g = Instantiate(gm->goodsCollection[type], gm->Root3D.get())->GetComponent<Goods>();
      sh->FillGoods(g, gm->objectPosition, row, col, type);
    }
    return sh;
  }
};

TEST_F(ShelfAndDeal, FillGoodsPlacesTintsAndShadesByLayer) {
  Shelve* sh = MakeShelf({{2, 1}, {0, 0}});
  Goods* behind = sh->GoodsBelowByDepth()[1];
  Goods* front = sh->GoodsBelowByDepth()[0];
  EXPECT_EQ(behind->transform()->localPosition(), glm::vec3(1.45f, -0.45f, 3.0f));
  EXPECT_EQ(behind->shelvePos, 2);
  EXPECT_EQ(behind->mRender->material()->color, behind->shadedColor);
  EXPECT_EQ(behind->mRender->shadowCastingMode, ShadowCastingMode::Off);
  EXPECT_EQ(front->mRender->material()->color, front->defaultColor);
  EXPECT_EQ(front->mRender->shadowCastingMode, ShadowCastingMode::On);
  // The fade to lit takes 0.4 s; shadows are on from its start.
  behind->SwitchColor(true, true);
  EXPECT_EQ(behind->mRender->shadowCastingMode, ShadowCastingMode::On);
  WaitMs(200);
  glm::vec4 mid = behind->mRender->material()->color;
  EXPECT_GT(mid.r, 0.05f);
  EXPECT_LT(mid.r, 0.99f);
  WaitMs(250);
  EXPECT_EQ(behind->mRender->material()->color, behind->defaultColor);
}

TEST_F(ShelfAndDeal, LayersFollowDepthAndTheSurfaceOfAnEmptyShelfIsOneEmptyLayer) {
  Shelve* empty = MakeShelf({});
  EXPECT_FALSE(empty->HasLayer());
  EXPECT_TRUE(empty->GetSurfaceGoods().empty());
  EXPECT_EQ(empty->RemainLayer(), 1);

  Shelve* sh = MakeShelf({{0, 0}, {1, 0}, {0, 1}, {0, 2}});
  sh->UpdateLayerList();
  ASSERT_EQ(sh->RemainLayer(), 3);
  EXPECT_EQ(sh->goodsInLayerList[0].size(), 2u);
  EXPECT_EQ(sh->goodsInLayerList[1].size(), 1u);
  EXPECT_EQ(sh->goodsInLayerList[2].size(), 1u);
  WaitMs(250);  // aligned after 200 ms: layers 0 and 1 shown, deeper hidden
  EXPECT_TRUE(sh->goodsInLayerList[1][0]->gameObject()->activeSelf());
  EXPECT_FALSE(sh->goodsInLayerList[2][0]->gameObject()->activeSelf());

  // After a match the layers at 3 and 6 step to 0 and 3; the new front lights up.
  sh->RemoveMatchedLayer();
  sh->ShowLayerBehind();
  WaitMs(450);
  EXPECT_FLOAT_EQ(sh->goodsInLayerList[0][0]->transform()->position().z, 0.0f);
  EXPECT_FLOAT_EQ(sh->goodsInLayerList[1][0]->transform()->position().z, 3.0f);
  EXPECT_TRUE(sh->goodsInLayerList[1][0]->gameObject()->activeSelf());
  EXPECT_EQ(sh->goodsInLayerList[0][0]->mRender->material()->color, glm::vec4(1.0f));
}

TEST_F(ShelfAndDeal, ClearingTheBoardDestroysGoodsInFlightToo) {
  StartLevel(2);
  Goods* g = gm->allGoods[0].get();
  g->transform()->SetParent(&gm->Root3D->transform());
  Handle<Goods> flying(g);
  gm->ClearAll3DObject();
  engine.Step(1);
  EXPECT_FALSE(flying.Alive());
  EXPECT_EQ(gm->Root3D->transform().childCount(), 0);
  EXPECT_TRUE(gm->shelvesList.empty());
}

TEST_F(ShelfAndDeal, DealBuildsLayersMysteryLookAndCounters) {
  json b = StartLevel(6);
  json good = b["shelves"][0]["layers"][0][0];
  EXPECT_EQ(good["type"], 2);  // "q3" deals type 2 with the mystery look
  EXPECT_EQ(good["mystery"], true);
  EXPECT_EQ(b["shelves"][0]["layers"][0][1]["mystery"], false);
  Goods* mystery = gm->ShelfAt(0)->goodsInLayerList[0][0].get();
  ASSERT_EQ(mystery->transform()->childCount(), 1);
  // Its "?" stands on its face inside its outline, so behind the front row it never shows above the
  // good in front of it.
  {
    Transform* q = mystery->transform()->GetChild(0);
    const Bounds face = mystery->mRender->mesh->GetBounds();
    const Bounds mark =
        q->gameObject()->GetComponentInChildren<MeshRenderer>()->mesh->GetBounds().Transformed(
            glm::translate(glm::mat4(1.0f), q->localPosition()) *
            glm::scale(glm::mat4(1.0f), q->localScale()));
    EXPECT_GE(mark.min.x, face.min.x);
    EXPECT_LE(mark.max.x, face.max.x);
    EXPECT_GE(mark.min.y, face.min.y);
    EXPECT_LE(mark.max.y, face.max.y) << "the mark's top " << mark.max.y << ", the good's " << face.max.y;
    EXPECT_LT(mark.max.z, face.min.z) << "in front of its face";
  }
  // Its "?" is bright in the front row and dims with the good behind it, fading back in as it steps up.
  auto mark = [&] {
    return mystery->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->material()->color;
  };
  EXPECT_EQ(mark(), glm::vec4(1.0f));
  mystery->SwitchColor(false, false);
  EXPECT_LT(mark().r, 0.5f);
  mystery->SwitchColor(true, true);
  WaitMs(450);
  EXPECT_EQ(mark(), glm::vec4(1.0f));

  b = StartLevel(4);  // shelf 1 is a counter shelf holding 3 + 5 + 5 + 5
  EXPECT_EQ(b["shelves"][1]["counter"], (json{{"currentAmount", 4}, {"maxCap", 4}}));
  auto* single = dynamic_cast<SingleShelve*>(gm->ShelfAt(1));
  EXPECT_EQ(single->tmCounter->text, "4/4");
  int shown = 0;
  for (auto& layer : b["shelves"][1]["layers"])
    for (auto& g : layer) shown += g["shown"].get<bool>() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(ShelfAndDeal, WeeklyGoodIsSeededFromLevelThreeOnWhenTheLevelLacksIt) {
  // Level 5 holds no 3 (the week's good, type 2): the first three goods of the first kind dealt
  // become the weekly good, later ones stay.
  json b = StartLevel(5);
  std::vector<int> first, second;
  for (auto& g : b["shelves"][0]["layers"][0]) first.push_back(g["type"]);
  for (auto& g : b["shelves"][1]["layers"][0]) second.push_back(g["type"]);
  EXPECT_THAT(first, ElementsAre(2, 2, 2));
  EXPECT_THAT(second, ElementsAre(5, 5, 5));
  // Level 2 is exempt; so is a level that already holds the good.
  b = StartLevel(2);
  EXPECT_EQ(b["shelves"][0]["layers"][0][0]["type"], 0);
  b = StartLevel(3);
  EXPECT_EQ(b["shelves"][2]["layers"][0][0]["type"], 3);
}

TEST_F(ShelfAndDeal, ChallengeGoodsReplaceFrequentKindsOnceChallengesAreUnlocked) {
  store->Set(&GameData::unlockedChalLevel, 1);
  json b = StartLevel(13);
  EXPECT_EQ(b["shelves"][0]["layers"][0][0]["type"], 2);
  // With one challenge done every draw is 301: the first six 3s become challenge goods.
  store->Set(&GameData::unlockedChalLevel, 2);
  b = StartLevel(13);
  int challenge = 0;
  for (auto& s : b["shelves"])
    for (auto& layer : s["layers"])
      for (auto& g : layer) challenge += g["type"] == 300 ? 1 : 0;
  EXPECT_EQ(challenge, 6);
  EXPECT_EQ(b["shelves"][0]["layers"][0][0]["type"], 300);
  EXPECT_EQ(b["shelves"][0]["layers"][2][0]["type"], 2);
  // A saved count beyond the catalogue draws only kinds that exist.
  store->Set(&GameData::unlockedChalLevel, 500);
  b = StartLevel(13);
  for (auto& s : b["shelves"])
    for (auto& layer : s["layers"])
      for (auto& g : layer) EXPECT_LT(g["type"].get<int>(), 309);
}

TEST_F(ShelfAndDeal, OnlyTheFirstDrawIsRememberedSoALaterTargetDrawingItStaysAsWritten) {
  StartLevel(2);                                // the level HUD is shown; level 2 seeds no weekly good
  store->Set(&GameData::unlockedChalLevel, 2);  // every draw is 301
  // Value 4 fifteen times, the empty spot nineteen times, 4 first: two targets.
  LevelGoods data;
  for (int k = 0; k < 5; ++k) data.push_back({{4, 4, 4}, {0, 0, 2}});
  data.push_back({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  std::vector<ShelveData> layout(data.size());
  for (size_t k = 0; k < layout.size(); ++k) layout[k].position = {k * 5.0f - 12.0f, 10, 0};
  gm->CreateShelveByData(layout);
  gm->allGoods.clear();
  gm->AddGoodsToShelves(data);
  int challenge = 0, empty = 0;
  for (auto& shelf : data)
    for (auto& layer : shelf)
      for (int v : layer) {
        challenge += v == 301 ? 1 : 0;
        empty += v == 0 ? 1 : 0;
      }
  EXPECT_EQ(challenge, 6);  // the first six 4s
  EXPECT_EQ(empty, 19);     // the second target drew 301 again: left as it is
  EXPECT_EQ(gm->allGoods.size(), 20u);
}

TEST_F(ShelfAndDeal, BadLevelDataIsReportedAndNotBuiltAndTheGameGoesOn) {
  struct Case {
    int level;
    std::string message;
  } cases[] = {
      {7, "map.txt: line 7, piece 0, layer 0: token \"x3y\" is not an integer"},
      {8, "map.txt: line 8: 2 pieces for 4 shelves; piece 2 is missing"},
      {9, "map.txt: line 9, piece 0, layer 0: value 150 is good type 149, not in the catalogue"},
      {10, "shelves.json: level 10, shelf 0: \"type\" is not an integer"},
      {40, "map.txt: there is no line 40"},
  };
  for (const Case& c : cases) {
    // Past the fixture's 15 levels the game replays the saved pick: one a larger set left.
    if (c.level > 15) store->Set(&GameData::randomCurrentLevel, c.level);
    std::string err = Error({{"cmd", "start_level"}, {"level", c.level}});
    EXPECT_THAT(Errors(), testing::Contains(HasSubstr(c.message))) << c.level;
    // The answer carries the reason too, not only "Level 7 is not built".
    EXPECT_THAT(err, HasSubstr(c.message)) << c.level;
    EXPECT_TRUE(gm->shelvesList.empty()) << c.level;
    Log::Clear();
  }
  EXPECT_EQ(StartLevel(2)["allGoods"], 9);
}

TEST_F(ShelfAndDeal, ParsedNumberedLevelIsCachedUntilDroppedAndChallengesNeverAre) {
  auto four = gm->TranslateLevel(4);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(gm->TranslateLevel(5), four);  // the cache answers whatever is asked
  gm->ClearLevelData();
  EXPECT_EQ((*gm->TranslateLevel(5))[0][0], (std::vector<int>{6, 6, 6}));
  EXPECT_NE(gm->TranslateChallenge(1), gm->TranslateChallenge(1));
  StartLevel(2);
  EXPECT_EQ(gm->GetTitleCompleteStr(), "Level 2");
}

TEST_F(ShelfAndDeal, SlidingShelvesShareADirectionPerRowAndWrapAround) {
  std::vector<ShelveData> layout(3);
  for (auto& d : layout) d.type = 2;
  layout[0].position = {-4, 4, 0};
  layout[1].position = {4, 4, 0};
  layout[2].position = {0, -6, 0};
  gm->CreateShelveByData(layout);
  auto direction = [&](int k) { return dynamic_cast<MovingShelve*>(gm->ShelfAt(k))->directionModifier; };
  EXPECT_EQ(direction(0), 1);
  EXPECT_EQ(direction(1), 1);
  EXPECT_EQ(direction(2), -1);
  MovingShelve* m = dynamic_cast<MovingShelve*>(gm->ShelfAt(0));
  m->transform()->SetPosition({22.5f, 4, 0});
  engine.Step(1);
  EXPECT_NEAR(m->transform()->position().x, 22.515f, 1e-4);
  engine.Step(1);
  EXPECT_NEAR(m->transform()->position().x, -18.0f + 0.015f, 1e-4);
  // The camera's field of view and the backdrop follow the layout's zoomSize.
  layout[2].zoomSize = 20;
  gm->CreateShelveByData(layout);
  EXPECT_FLOAT_EQ(gm->mainCam->fieldOfView, 20.0f);
  EXPECT_NEAR(gm->ingameUI->backgroundMesh->transform()->localScale().x, 20.0f / 4.7f, 1e-5);
}

}  // namespace
}  // namespace qm::test
