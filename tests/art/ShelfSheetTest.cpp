#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/board/Goods.h"
#include "game/board/Shelve.h"
#include "game/board/SingleShelve.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/EffectsArt.h"
#include "game/scenes/art/GoodsArt.h"
#include "game/scenes/art/LockArt.h"
#include "tests/art/ArtFixture.h"
#include "tests/art/ShippedCatalogue.h"

namespace qm::test {
namespace {

// The shelf templates as a level shows them, drawn through the real scene walk.
struct ShelfSheetTest : ArtFixture {
  Engine engine;
  Scene& scene = engine.CreateScene("Shelves");
  std::vector<GoodsKind> kinds = ShippedKinds();
  Camera* cam = nullptr;

  void SetUp() override {
    ArtFixture::SetUp();
    if (IsSkipped()) return;
    Scene::BuildScope scope(scene);
    cam = AddCamera(scene, {0, 0, -76}, 16.5f);
    Object* backdrop = scene.CreateObject("Backdrop");
    backdrop->transform().SetPosition({0, 0, 12});
    backdrop->transform().SetLocalScale(glm::vec3(2.0f));
    auto* r = backdrop->AddComponent<MeshRenderer>();
    r->mesh = BackdropArt::BackdropMesh();
    r->SetSharedMaterial(BackdropArt::ThemeMaterials()[0]);
  }

  Shelve* Shelf(int type, glm::vec3 at) {
    Scene::BuildScope scope(scene);
    Object* o = scene.Instantiate(MakeShelfTemplate(type), at, glm::quat(1, 0, 0, 0), nullptr);
    return o->GetComponent<Shelve>();
  }
  Goods* Good(Shelve* sh, int kind, int spot, int layer, bool mystery = false) {
    Scene::BuildScope scope(scene);
    Object* o = scene.CreateObject("Good", sh->gameObject());
    Goods* g = o->AddComponent<Goods>();
    GoodsArt::ApplyGoodLook(*o, *g, kinds[size_t(kind)]);
    const float x = sh->shelveType == 1 ? 0.0f : (spot - 1) * 1.45f;
    o->transform().SetLocalPosition({x, sh->shelveType == 1 ? -0.25f : -0.45f, 3.0f * layer});
    if (mystery) {
      g->mRender.get()->SetSharedMaterial(EffectsArt::GreenMat());
      Object* q = scene.CreateObject("QuestionMark", o);
      EffectsArt::BuildQuestionMark(*q);
      q->transform().SetLocalPosition({0, 1.6f, -2});
    }
    g->SwitchColor(layer == 0, false);
    if (layer > 1) o->SetActive(false);
    return g;
  }
  static bool Gold(const glm::u8vec4& c) { return c.r > 200 && c.g > 130 && c.b < 120; }
};

TEST_F(ShelfSheetTest, ShelvesLocksAndMysteryGoods) {
  Shelve* plain = Shelf(0, {-2.9f, 6.6f, 0});
  for (int s = 0; s < 3; ++s) Good(plain, s * 11, s, 0), Good(plain, s * 7 + 40, s, 1);
  Shelve* counter = Shelf(1, {2.9f, 6.6f, 0});
  Good(counter, 59, 1, 0);
  Good(counter, 60, 1, 1);
  Shelve* sliding = Shelf(2, {-2.9f, 0.0f, 0});
  for (int s = 0; s < 3; ++s) Good(sliding, 26 + s * 5, s, 0);
  Shelve* locked = Shelf(0, {2.9f, 0.0f, 0});
  for (int s = 0; s < 3; ++s) Good(locked, 80 + s, s, 0);
  locked->maxLock = 3;
  locked->ResetLock();
  Shelve* breaking = Shelf(0, {-2.9f, -6.6f, 0});
  for (int s = 0; s < 3; ++s) Good(breaking, 95 + s, s, 0);
  breaking->maxLock = 3;
  breaking->ResetLock();
  Shelve* mystery = Shelf(0, {2.9f, -6.6f, 0});
  Good(mystery, 2, 0, 0);
  Good(mystery, 2, 1, 0, true);
  Good(mystery, 48, 2, 0);
  engine.Step(2);
  if (auto* c = dynamic_cast<SingleShelve*>(counter)) c->SetMaxCap(2);

  const FrameImage before = Render(scene, "art-shelves");
  ASSERT_FALSE(before.Empty());
  const glm::vec3 padlock = breaking->transform()->position() + glm::vec3(0.4f, 0.1f, -1.6f);
  EXPECT_TRUE(Gold(before.At(Project(*cam, padlock, before).x, Project(*cam, padlock, before).y)))
      << "the padlock shows over a locked shelf";
  const glm::ivec2 crate =
      Project(*cam, mystery->transform()->position() + glm::vec3(0, 0.05f, -0.6f), before);
  const glm::u8vec4 green = before.At(crate.x, crate.y);
  EXPECT_TRUE(green.g > green.r + 30 && green.g > green.b + 30) << "a mystery good wears the green crate";

  // The advert opens the lock: chains snap, the padlock pops open and drops, the glass shatters.
  breaking->OpenAllLock();
  engine.Step(15);
  Render(scene, "art-lock-breaking");
  engine.StepFor(1200);
  const FrameImage after = Render(scene, "art-lock-open");
  EXPECT_FALSE(breaking->lockStatus());
  EXPECT_FALSE(Gold(after.At(Project(*cam, padlock, after).x, Project(*cam, padlock, after).y)))
      << "the padlock is gone";
  EXPECT_TRUE(locked->lockStatus());

  // Locking again mends every piece.
  breaking->ResetLock();
  engine.Step(1);
  const FrameImage relocked = Render(scene, nullptr);
  EXPECT_TRUE(Gold(relocked.At(Project(*cam, padlock, relocked).x, Project(*cam, padlock, relocked).y)));
}

}  // namespace
}  // namespace qm::test
