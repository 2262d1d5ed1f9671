#include <gtest/gtest.h>

#include <set>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Goods.h"
#include "game/board/PlayMode.h"
#include "game/ingame/IngameUI.h"
#include "game/save/SaveKey.h"
#include "game/scenes/art/GoodsArt.h"
#include "tests/art/ArtFixture.h"
#include "tests/art/ShippedCatalogue.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

// The meshes a frame draws for these renderers.
std::map<const MeshRenderer*, const Mesh*> MeshesDrawn(const Scene& scene,
                                                       const std::vector<MeshRenderer*>& renderers) {
  DrawList list;
  DrawListBuilder::Build(scene, list);
  std::map<const MeshRenderer*, const Mesh*> out;
  for (const MeshDrawItem& item : list.meshes)
    for (const MeshRenderer* r : renderers)
      if (item.source == r) out[r] = item.mesh.get();
  return out;
}

struct GoodsSheet : ArtFixture {
  Engine engine;
  Scene& scene = engine.CreateScene("Sheet");
  std::vector<MeshRenderer*> goods;

  // Every kind in a grid filling a board camera's view to its corners, as small as goods on the
  // board; the last one turned round, its back to the camera.
  void Build() {
    const std::vector<GoodsKind> kinds = ShippedKinds();
    const int cols = 8;
    const int rows = int((kinds.size() + cols - 1) / cols);
    const float dx = 1.75f, dy = 2.05f;
    AddCamera(scene, {0, 0, -(rows * dy) / 2 / std::tan(glm::radians(8.25f))}, 16.5f);
    for (size_t i = 0; i < kinds.size(); ++i) {
      const int c = int(i) % cols, r = int(i) / cols;
      Object* o = scene.CreateObject(kinds[i].name);
      o->transform().SetPosition({(c - (cols - 1) / 2.0f) * dx, ((rows - 1) / 2.0f - r) * dy, 0});
      GoodsArt::ApplyGoodLook(*o, *o->AddComponent<Goods>(), kinds[i]);
      goods.push_back(o->GetComponent<MeshRenderer>());
    }
    goods.back()->transform()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  }
};

// A front mesh leaves out only what the camera culls: the frame is the one the far meshes draw.
TEST_F(GoodsSheet, FrontMeshesDrawTheSameFrameWithFewerTriangles) {
  Build();
  auto triangles = [&] {
    size_t n = 0;
    for (const auto& [r, mesh] : MeshesDrawn(scene, goods)) n += mesh->TriangleCount();
    return n;
  };
  DrawListBuilder::SetFrontMeshes(false);
  const size_t farTriangles = triangles();
  const FrameImage farFrame = Render(scene, "lod-far");
  DrawListBuilder::SetFrontMeshes(true);
  const size_t frontTriangles = triangles();
  const FrameImage frontFrame = Render(scene, "lod-front");
  ASSERT_FALSE(farFrame.Empty());
  ASSERT_EQ(farFrame.rgba.size(), frontFrame.rgba.size());

  const std::map<const MeshRenderer*, const Mesh*> drawn = MeshesDrawn(scene, goods);
  for (size_t i = 0; i + 1 < goods.size(); ++i) {
    ASSERT_NE(goods[i]->frontMesh, nullptr) << i;
    EXPECT_EQ(drawn.at(goods[i]), goods[i]->frontMesh.get()) << goods[i]->gameObject()->name();
  }
  // Seen from behind, the good keeps its whole far mesh.
  EXPECT_EQ(drawn.at(goods.back()), goods.back()->farMesh.get());
  EXPECT_LT(double(frontTriangles), 0.7 * double(farTriangles));

  int differing = 0, covered = 0;
  const glm::u8vec4 clear = farFrame.At(0, 0);
  for (int y = 0; y < farFrame.height; ++y)
    for (int x = 0; x < farFrame.width; ++x) {
      const glm::ivec4 a(farFrame.At(x, y)), b(frontFrame.At(x, y));
      covered += a != glm::ivec4(clear);
      const glm::ivec4 d = glm::abs(a - b);
      differing += std::max({d.r, d.g, d.b}) > 8;
    }
  EXPECT_GT(covered, farFrame.width * farFrame.height / 5);
  EXPECT_LE(differing, covered / 1000) << "of " << covered << " pixels covered by goods";
}

class BoardGoodsLooks : public BoardFixture {};

// A level's kinds are built with its board, before the deal; the deal and later levels with the
// same kinds build none; kinds no level has dealt yet are never built.
TEST_F(BoardGoodsLooks, ALevelsKindsAreBuiltWithItsBoardAndNoneDuringTheDeal) {
  GoodsArt::ClearCache();
  // As the level's HUD starts it, stopping where its board stands and its deal waits for its delay.
  store->Set(&GameData::unlockedLevel, 2);
  gm->ingameUI->gameObject()->SetActive(true);
  gm->StartMode(PlayMode::Level());
  ASSERT_FALSE(gm->shelvesList.empty());
  ASSERT_TRUE(gm->allGoods.empty());
  const size_t built = GoodsArt::CachedMeshCount();
  WaitMs(500);
  std::set<int> kinds;
  for (auto& g : gm->allGoods) kinds.insert(g->type);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(GoodsArt::CachedMeshCount(), built);
  // Near, far and front for each kind dealt, and the weekly find's model (type 2) besides.
  kinds.insert(2);
  EXPECT_EQ(built, 3 * kinds.size());
  Value({{"cmd", "start_level"}, {"level", 2}});  // a replay
  WaitMs(500);
  EXPECT_EQ(GoodsArt::CachedMeshCount(), built);
}

// On the board a good draws its front mesh; held by the player and lifted towards the camera, its
// whole mesh.
TEST_F(BoardGoodsLooks, ABoardGoodDrawsItsFrontMeshAndAHeldOneItsWholeMesh) {
  StartLevel(2);
  WaitMs(500);
  std::vector<MeshRenderer*> goods;
  for (auto& g : gm->allGoods) goods.push_back(g->mRender.get());
  std::map<const MeshRenderer*, const Mesh*> drawn = MeshesDrawn(scene, goods);
  ASSERT_EQ(drawn.size(), goods.size());
  for (const auto& [r, mesh] : drawn) EXPECT_EQ(mesh, r->frontMesh.get()) << r->gameObject()->name();

  Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 1}});
  engine.Step(1);
  Goods* held = gm->CurrentGood();
  ASSERT_NE(held, nullptr);
  drawn = MeshesDrawn(scene, goods);
  EXPECT_EQ(drawn.at(held->mRender.get()), held->mRender.get()->mesh.get());
}

}  // namespace
}  // namespace qm::test
