#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/board/Goods.h"
#include "game/scenes/art/GoodsArt.h"
#include "tests/art/ShippedCatalogue.h"
#include "tests/art/Silhouette.h"

namespace qm::test {
namespace {

TEST(GoodsArtTest, EveryKindStandsOnItsSpotWithinTheSpotWidth) {
  const std::vector<GoodsKind> kinds = ShippedKinds();
  ASSERT_GE(kinds.size(), 109u);
  for (const GoodsKind& k : kinds) {
    const Mesh m = GoodsArt::Build(k);
    ASSERT_FALSE(m.indices.empty()) << k.name;
    const Bounds& b = m.GetBounds();
    // Resting on the board top, which lies kBaseBelowPivot under the spot.
    EXPECT_NEAR(b.min.y, -GoodsArt::kBaseBelowPivot, 0.02f) << k.name;
    // Neighbouring spots are 1.45 apart: no good reaches into the next one.
    EXPECT_LE(b.max.x - b.min.x, 1.45f) << k.name;
    EXPECT_LE(b.max.y - b.min.y, GoodsArt::kTallest + 1e-3f) << k.name;
    EXPECT_LT(std::abs(b.Center().x), 0.2f) << k.name << " is off its spot";
  }
}

// Every tier a good is drawn with.
const struct Tier {
  const char* name;
  std::shared_ptr<const Mesh> (*mesh)(const GoodsKind&);
} kTiers[] = {
    {"near", &GoodsArt::MeshFor}, {"far", &GoodsArt::FarMeshFor}, {"front", &GoodsArt::FrontMeshFor}};

class GoodsArtTiers : public testing::TestWithParam<Tier> {};

// Colour-blind players tell kinds apart by outline alone. Two silhouettes count as different when
// their masks overlap by less than 85% of their union (at phone size a good is about 70 px tall, so
// 15% of it is several hundred pixels of different outline), or when some part of one (a stem, a
// handle, a spout) stands at least 0.12 units (7% of a good's height, 6 px on a phone) beyond the
// other.
TEST_P(GoodsArtTiers, NoTwoKindsShareASilhouette) {
  const std::vector<GoodsKind> kinds = ShippedKinds();
  std::vector<Silhouette> masks;
  for (const GoodsKind& k : kinds) masks.push_back(Silhouette::Of(*GetParam().mesh(k)));
  int clashes = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      const float iou = Silhouette::IoU(masks[i], masks[j]);
      if (iou < 0.85f) continue;
      const float far = Silhouette::Hausdorff(masks[i], masks[j]);
      if (far >= 0.12f) continue;
      ++clashes;
      ADD_FAILURE() << kinds[i].name << " and " << kinds[j].name << ": overlap " << iou << ", farthest part "
                    << far;
    }
  }
  EXPECT_EQ(clashes, 0);
}
INSTANTIATE_TEST_SUITE_P(All, GoodsArtTiers, testing::ValuesIn(kTiers),
                         [](const testing::TestParamInfo<Tier>& info) {
                           return std::string(info.param.name);
                         });

TEST(GoodsArtTest, MeshesAreBuiltOncePerKindAndShared) {
  GoodsArt::ClearCache();
  const std::vector<GoodsKind> kinds = ShippedKinds();
  const std::shared_ptr<const Mesh> first = GoodsArt::MeshFor(kinds[0]);
  for (const GoodsKind& k : kinds) GoodsArt::MeshFor(k);
  EXPECT_EQ(GoodsArt::CachedMeshCount(), kinds.size());
  EXPECT_EQ(GoodsArt::MeshFor(kinds[0]).get(), first.get());

  // Two goods of one kind draw the same mesh but tint their own materials.
  Engine engine;
  Scene& scene = engine.CreateScene("Art");
  Object* a = scene.CreateObject("a");
  Object* b = scene.CreateObject("b");
  Goods* ga = a->AddComponent<Goods>();
  Goods* gb = b->AddComponent<Goods>();
  GoodsArt::ApplyGoodLook(*a, *ga, kinds[0]);
  GoodsArt::ApplyGoodLook(*b, *gb, kinds[0]);
  EXPECT_EQ(ga->mRender.get()->mesh.get(), gb->mRender.get()->mesh.get());
  EXPECT_EQ(ga->mRender.get()->makeFarMesh().get(), gb->mRender.get()->makeFarMesh().get());
  ga->mRender.get()->material()->color = GoodsArt::kShadedColor;
  EXPECT_EQ(gb->mRender.get()->material()->color, glm::vec4(1.0f));
  EXPECT_EQ(GoodsArt::CachedMeshCount(), kinds.size() + 1);  // and the one kind's far mesh
}

// Small on screen a good is drawn with its far mesh, and on the board (seen from ahead) with its
// front mesh: fewer triangles, the same outline to within 1.5 pixels at phone size (where a good is
// about 70 px tall, against 94 in the mask), so kinds stay apart by outline as their near meshes do.
TEST(GoodsArtTest, EveryTierKeepsItsKindsSilhouetteWithFewerTriangles) {
  // Of the near meshes' triangles, over the catalogue, at most.
  const std::pair<Tier, double> tiers[] = {{kTiers[1], 0.5}, {kTiers[2], 0.3}};
  const float maxPixels = 1.5f * 94.0f / 70.0f;
  for (const auto& [tier, maxShareOfNear] : tiers) {
    SCOPED_TRACE(tier.name);
    size_t nearTriangles = 0, tierTriangles = 0;
    for (const GoodsKind& k : ShippedKinds()) {
      SCOPED_TRACE(k.name);
      const std::shared_ptr<const Mesh> nearMesh = GoodsArt::MeshFor(k), coarse = tier.mesh(k);
      nearTriangles += nearMesh->TriangleCount();
      tierTriangles += coarse->TriangleCount();
      EXPECT_LE(coarse->TriangleCount(), nearMesh->TriangleCount());
      const Silhouette a = Silhouette::Of(*nearMesh), b = Silhouette::Of(*coarse);
      EXPECT_GE(Silhouette::IoU(a, b), 0.95f);
      EXPECT_LE(Silhouette::Hausdorff(a, b) / Silhouette::kUnitsPerPixel, maxPixels);
    }
    EXPECT_LT(double(tierTriangles), double(nearTriangles) * maxShareOfNear);
  }
}

}  // namespace
}  // namespace qm::test
