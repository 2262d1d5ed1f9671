// The shelf made for each kind's row: the component that plays it and the full-board rescue, which
// a kind that offers no room refuses.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/board/MovingShelve.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/SingleShelve.h"
#include "game/scenes/BoardScene.h"

namespace qm::test {
namespace {

TEST(ShelfKinds, EachTemplatePlaysItsKindAndOnlyKindsWithRoomTakeTheRescue) {
  struct Case {
    ShelfKind kind;
    bool single, moving, rescued;
  } cases[] = {{ShelfKind::Plain, false, false, true},
               {ShelfKind::Counter, true, false, false},
               {ShelfKind::Sliding, false, true, true}};
  Engine engine;
  Scene& scene = engine.CreateScene("Kinds");
  Scene::BuildScope scope(scene);
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.kind);
    Shelve* sh = scene.Instantiate(MakeShelfTemplate(value), {0, 0, 0}, glm::quat(1, 0, 0, 0), nullptr)
                     ->GetComponent<Shelve>();
    ASSERT_NE(sh, nullptr) << value;
    EXPECT_EQ(sh->shelveType, value);
    EXPECT_EQ(dynamic_cast<SingleShelve*>(sh) != nullptr, c.single) << value;
    EXPECT_EQ(dynamic_cast<MovingShelve*>(sh) != nullptr, c.moving) << value;
    // A full front row with an odd one out: the rescue lifts it behind, where the kind allows.
    GoodsRow front;
    for (int type : {4, 4, 7}) {
      Goods* g = scene.CreateObject("Good", sh->gameObject())->AddComponent<Goods>();
      g->type = type;
      g->shelvePos = static_cast<int>(front.size());
      front.push_back(g);
    }
    sh->goodsInLayerList = {front};
    EXPECT_EQ(sh->RelocateGoods(), c.rescued ? 1 : 0) << value;
    EXPECT_EQ(sh->goodsInLayerList[0].size(), c.rescued ? 2u : 3u) << value;
  }
}

}  // namespace
}  // namespace qm::test
