// Still scenery of one material is drawn as one merged mesh; whatever moves is drawn on its own, and
// the merged mesh is rebuilt only when its members change.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/StaticBatcher.h"

namespace qm::test {
namespace {

class StaticBatching : public testing::Test {
 protected:
  void SetUp() override {
    auto box = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    for (int i = 0; i < 3; ++i) {
      MeshDrawItem item;
      item.mesh = box;
      item.world = glm::translate(glm::mat4(1.0f), glm::vec3(float(i) * 2.0f, 0, 0));
      item.staticBatch = true;
      item.source = &sources[i];
      items.push_back(item);
    }
    MeshDrawItem good = items[0];  // not scenery
    good.staticBatch = false;
    good.source = &sources[3];
    items.push_back(good);
    order = {3, 1, 0, 2};  // near to far
  }
  std::vector<StaticBatcher::Entry> Plan() {
    std::vector<StaticBatcher::Entry> out;
    batcher.Plan(items, order, out);
    return out;
  }

  int sources[4] = {};
  std::vector<MeshDrawItem> items;
  std::vector<size_t> order;
  StaticBatcher batcher;
};

TEST_F(StaticBatching, StillPartsOfOneMaterialBecomeOneDrawWhereTheFarthestComes) {
  // The first frame nothing is known to stand still.
  EXPECT_EQ(Plan().size(), 4u);
  auto plan = Plan();
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].item, 3u);
  EXPECT_FALSE(plan[0].merged);
  EXPECT_EQ(plan[1].item, 2u);  // scenery after what stands in front of it
  ASSERT_TRUE(plan[1].merged);
  EXPECT_EQ(plan[1].merged->vertices.size(), 3 * items[0].mesh->vertices.size());
  // In world space: the merged box spans all three places.
  EXPECT_FLOAT_EQ(plan[1].merged->GetBounds().max.x, 4.5f);
  // Unchanged next frame: the same mesh, not rebuilt.
  EXPECT_EQ(Plan()[1].merged, plan[1].merged);
}

TEST_F(StaticBatching, AMovingOrRetintedPartIsDrawnAloneAndTheRestRebuilt) {
  Plan();
  const auto before = Plan()[1].merged;
  items[2].world = glm::translate(items[2].world, glm::vec3(0, 0.1f, 0));  // sliding
  auto plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[1].item, 0u);
  ASSERT_TRUE(plan[1].merged);
  EXPECT_NE(plan[1].merged, before);
  EXPECT_EQ(plan[1].merged->vertices.size(), 2 * items[0].mesh->vertices.size());
  EXPECT_EQ(plan[2].item, 2u);
  EXPECT_FALSE(plan[2].merged);

  // Settled again at its new place it joins again; a part of another colour does not share the draw.
  items[0].color = {1, 0, 0, 1};
  plan = Plan();
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[1].item, 0u);
  EXPECT_FALSE(plan[1].merged);
  EXPECT_EQ(plan[2].item, 2u);
  ASSERT_TRUE(plan[2].merged);
  EXPECT_FLOAT_EQ(plan[2].merged->GetBounds().max.y, 0.6f);
}

TEST_F(StaticBatching, ARemovedPartLeavesTheBatch) {
  Plan();
  Plan();
  items.erase(items.begin() + 2);
  order = {2, 1, 0};
  auto plan = Plan();
  ASSERT_EQ(plan.size(), 2u);
  ASSERT_TRUE(plan[1].merged);
  EXPECT_EQ(plan[1].merged->vertices.size(), 2 * items[0].mesh->vertices.size());
}

}  // namespace
}  // namespace qm::test
