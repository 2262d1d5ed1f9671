/*
 * Builds a scene with each shipped kind of good in an eight-column grid, renders it once, then
 * reads pixels back to prove that each good is visible at its own spot. The positions used to
 * place the goods are kept and projected through the same camera, so layout and check cannot drift
 * apart. The failures name the kinds that do not show.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/Goods.h"
#include "game/scenes/art/GoodsArt.h"
#include "tests/art/ArtFixture.h"
#include "tests/art/ShippedCatalogue.h"

namespace qm::test {
namespace {

struct ArtSheetTest : ArtFixture {
  Engine engine;
  Scene& scene = engine.CreateScene("Sheet");

  // Gives the frame a known colour behind the goods, for the pixel check to compare against.
  void Backdrop(const glm::vec3& at, const glm::vec2& size, glm::vec4 top, glm::vec4 bottom) {
    Object* o = scene.CreateObject("Backdrop");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<const Mesh>(MeshBuilder::GradientQuad(size, top, bottom));
    r->SetSharedMaterial(Material::Make("Backdrop", {1, 1, 1, 1}, "backdrop"));
  }
};

// Every kind in a grid, each on a small plinth, as a contact sheet; each good shows at its spot.
TEST_F(ArtSheetTest, EveryGoodDrawsWhereItStands) {
  const std::vector<GoodsKind> kinds = ShippedKinds();
  const int cols = 8;
  const float dx = 1.7f, dy = 1.95f;
  // Rounds up so a partly filled last row counts: 109 kinds give 116 / 8 = 14 rows.
  const int rows = int((kinds.size() + cols - 1) / cols);
  Backdrop({0, 0, 30}, {80, 120}, {0.99f, 0.95f, 0.86f, 1}, {0.96f, 0.86f, 0.78f, 1});
  const float height = rows * dy + 0.6f;
  // Half the 16.5 degree view is 8.25, so at this distance the plane z = 0 fills the frame exactly
  // `height` units tall.
  Camera* cam = AddCamera(scene, {0, 0, -height / 2 / std::tan(glm::radians(8.25f))}, 16.5f);
  auto plinth = std::make_shared<const Mesh>(MeshBuilder::RoundedBox({1.5f, 0.12f, 1.1f}, 0.05f, 2));
  auto plinthMat = Material::Make("Plinth", {0.93f, 0.80f, 0.66f, 1});
  std::vector<glm::vec3> spots;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int c = int(i) % cols, r = int(i) / cols;
    // Centres the grid on the origin, first row on top: columns run from -3.5 * 1.7 = -5.95 to
    // 5.95.
    const glm::vec3 at((c - (cols - 1) / 2.0f) * dx, ((rows - 1) / 2.0f - r) * dy, 0);
    Object* base = scene.CreateObject("Plinth");
    // The extra 0.06 is half the plinth's thickness, which puts its top face right under the
    // good's base.
    base->transform().SetPosition(at + glm::vec3(0, -GoodsArt::kBaseBelowPivot - 0.06f, 0.1f));
    auto* pr = base->AddComponent<MeshRenderer>();
    pr->mesh = plinth;
    pr->SetSharedMaterial(plinthMat);
    Object* o = scene.CreateObject(kinds[i].name);
    o->transform().SetPosition(at);
    GoodsArt::ApplyGoodLook(*o, *o->AddComponent<Goods>(), kinds[i]);
    Object* label = scene.CreateObject("Label");
    // The plinth's front face is at 0.1 - 0.55 = -0.45, so -0.5 keeps the number just in front of
    // it.
    label->transform().SetPosition(at + glm::vec3(0, -0.78f, -0.5f));
    auto* t = label->AddComponent<TextMesh>();
    t->text = std::to_string(kinds[i].type);
    t->characterSize = 0.16f;
    t->color = {0.35f, 0.25f, 0.2f, 1};
    t->outlineColor = {1, 1, 1, 0.8f};
    spots.push_back(at);
  }
  const FrameImage image = Render(scene, "art-goods");
  ASSERT_FALSE(image.Empty());
  // The backdrop colour where no good stands, and a different one at the middle of each good.
  const glm::u8vec4 empty = image.At(4, image.height / 2);
  int missing = 0;
  for (size_t i = 0; i < spots.size(); ++i) {
    // Rings and wedges leave the very middle empty: look at a few points around it.
    int drawn = 0;
    for (float ox : {-0.12f, 0.0f, 0.12f}) {
      for (float oy : {-0.2f, 0.0f, 0.2f}) {
        const glm::ivec2 p = Project(*cam, spots[i] + glm::vec3(ox, oy, 0), image);
        const glm::u8vec4 c = image.At(p.x, p.y);
        // Differences are summed over the channels, so 8 in each just counts. The backdrop is a
        // gradient and `empty` comes from mid-height, so other rows need some slack.
        drawn +=
            std::abs(int(c.r) - empty.r) + std::abs(int(c.g) - empty.g) + std::abs(int(c.b) - empty.b) >= 24;
      }
    }
    // Three of the nine points are enough, as thin or hollow shapes miss many of them.
    if (drawn < 3) {
      const glm::ivec2 p = Project(*cam, spots[i], image);
      ++missing;
      ADD_FAILURE() << kinds[i].name << " does not show at " << p.x << "," << p.y;
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace qm::test
