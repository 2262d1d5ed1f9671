/*
 * Builds shelves, goods and locks in a scene, renders it through one camera and judges the result
 * from pixels read back out of the frame. Shelf and Good put the objects in, and Project turns a
 * point of the scene into a pixel, so a check samples where the object should be. The lock test
 * follows one such point through locked, opened and relocked frames. The two tests of the row
 * behind render the shelf empty first and compare that frame with one that has a good in it, so
 * they measure only what the good changed.
 */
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
#include "game/scenes/art/ShelfArt.h"
#include "tests/art/ArtFixture.h"
#include "tests/art/ShippedCatalogue.h"

namespace qm::test {
namespace {

// The shelf templates as a level shows them, drawn through the real scene walk.
struct ShelfSheetTest : ArtFixture {
  Engine engine;
  Scene& scene = engine.CreateScene("Shelves");
  // Good indexes this list directly, so the tests lean on the catalogue's order and length: the
  // highest index written out below is 97 (95 + 2).
  std::vector<GoodsKind> kinds = ShippedKinds();
  Camera* cam = nullptr;

  void SetUp() override {
    ArtFixture::SetUp();
    // A skip raised in the base SetUp does not return from this one, so it is asked for here; cam
    // then stays null.
    if (IsSkipped()) return;
    Scene::BuildScope scope(scene);
    // The camera looks along +z, so a smaller z is nearer to it: the shelves stand at 0 and the
    // backdrop behind them at 12.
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
  // Adds a good as a child of the shelf, so its position is relative to the shelf. Spots 0, 1 and
  // 2 lie at x = -1.45, 0 and 1.45; a shelf of type 1 ignores the spot and centres the good. Layer
  // 0 is the front row and each further layer stands 3 units deeper. The kind must be a valid
  // index into kinds, which is not checked.
  Goods* Good(Shelve* sh, int kind, int spot, int layer, bool mystery = false) {
    Scene::BuildScope scope(scene);
    Object* o = scene.CreateObject("Good", sh->gameObject());
    Goods* g = o->AddComponent<Goods>();
    GoodsArt::ApplyGoodLook(*o, *g, kinds[size_t(kind)]);
    const float x = sh->shelveType == 1 ? 0.0f : (spot - 1) * 1.45f;
    o->transform().SetLocalPosition({x, sh->shelveType == 1 ? -0.25f : -0.45f, 3.0f * layer});
    if (mystery) {
      g->mRender.get()->SetSharedMaterial(EffectsArt::GreenMat());
      // A child of the good, one unit nearer the camera, so the crate does not cover the mark and
      // both move together.
      Object* q = scene.CreateObject("QuestionMark", o);
      EffectsArt::BuildQuestionMark(*q);
      q->transform().SetLocalPosition({0, 0.2f, -1.0f});
      q->transform().SetLocalScale(glm::vec3(1.3f));
    }
    // Only layer 0 gets the front row's look; layer 1 is shown as the row behind, and deeper
    // layers are switched off altogether.
    g->SwitchColor(layer == 0, false);
    if (layer > 1) o->SetActive(false);
    return g;
  }
  // The limit on blue keeps white and pale greys out: (230, 170, 60) counts as gold, (255, 255,
  // 255) does not.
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
  // The number of locks is set before ResetLock puts the lock on; the breaking shelf below gets
  // the same, so the two differ only once its lock is opened.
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
  // Shelf returns the base type, so the cast is needed to reach SetMaxCap.
  if (auto* c = dynamic_cast<SingleShelve*>(counter)) c->SetMaxCap(2);

  const FrameImage before = Render(scene, "art-shelves");
  ASSERT_FALSE(before.Empty());
  // A point 1.6 units in front of the shelf, towards the camera. The same point is sampled in all
  // three frames, so a change of colour there comes from the lock.
  const glm::vec3 padlock = breaking->transform()->position() + glm::vec3(0.4f, 0.1f, -1.6f);
  EXPECT_TRUE(Gold(before.At(Project(*cam, padlock, before).x, Project(*cam, padlock, before).y)))
      << "the padlock shows over a locked shelf";
  // The mystery good stands at spot 1, which is x = 0, so this point lies 0.4 to the right of its
  // middle.
  const glm::ivec2 crate =
      Project(*cam, mystery->transform()->position() + glm::vec3(0.4f, -0.25f, -0.6f), before);
  const glm::u8vec4 green = before.At(crate.x, crate.y);
  EXPECT_TRUE(green.g > green.r + 30 && green.g > green.b + 30) << "a mystery good wears the green crate";

  // The advert opens the lock: chains snap, the padlock pops open and drops, the glass shatters.
  breaking->OpenAllLock();
  // Stops part way through the break for a picture to look at; no check is made on this frame. The
  // 1200 ms after it let the pieces finish.
  engine.Step(15);
  Render(scene, "art-lock-breaking");
  engine.StepFor(1200);
  const FrameImage after = Render(scene, "art-lock-open");
  EXPECT_FALSE(breaking->lockStatus());
  EXPECT_FALSE(Gold(after.At(Project(*cam, padlock, after).x, Project(*cam, padlock, after).y)))
      << "the padlock is gone";
  // The shelf that was not opened is the control: opening one lock must leave another alone.
  EXPECT_TRUE(locked->lockStatus());

  // Locking again mends every piece.
  breaking->ResetLock();
  engine.Step(1);
  const FrameImage relocked = Render(scene, nullptr);
  EXPECT_TRUE(Gold(relocked.At(Project(*cam, padlock, relocked).x, Project(*cam, padlock, relocked).y)));
}

// The pixels where `after` differs from `before` inside a screen rectangle: what was added there.
struct Added {
  // The extremes start beyond any row, so the first pixel found sets both. With a count of 0 they
  // mean nothing.
  int count = 0, top = 1 << 30, bottom = -1;
  double luminance = 0;  // mean, 0 to 255
};
// Looks at a rectangle whose `to` edges are excluded. A pixel counts as added when its three
// channel differences sum to 40 or more: changes of 10, 15 and 14 make 39 and are passed over, one
// step more counts. Brightness is taken from `after` alone.
Added AddedPixels(const FrameImage& before, const FrameImage& after, glm::ivec2 from, glm::ivec2 to) {
  Added a;
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) {
      const glm::u8vec4 p = before.At(x, y), q = after.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 40) continue;
      ++a.count;
      a.top = std::min(a.top, y);
      a.bottom = std::max(a.bottom, y);
      a.luminance += 0.2126 * q.r + 0.7152 * q.g + 0.0722 * q.b;
    }
  // Turns the sum into a mean; with nothing added it stays 0 instead of dividing by zero.
  if (a.count) a.luminance /= a.count;
  return a;
}

// A player tells the row behind from the front row at a glance: the same kind standing alone in the
// row behind is drawn at most 45 % as bright as in front, and a front good (a 1.3-tall cereal box,
// as tall as most) fills at least 65 % of its shelf's opening.
TEST_F(ShelfSheetTest, TheRowBehindIsDarkAndGoodsFillTheirShelf) {
  Shelve* front = Shelf(0, {-2.9f, 0.0f, 0});
  Shelve* behind = Shelf(0, {2.9f, 0.0f, 0});
  engine.Step(1);
  const FrameImage empty = Render(scene, nullptr);
  constexpr int kCereal = 10;
  // Pins the index to the kind, so a reordered catalogue stops the test here instead of measuring
  // another good.
  ASSERT_EQ(kinds[kCereal].name, "Cereal Box");
  Good(front, kCereal, 1, 0);
  Good(behind, kCereal, 1, 1);
  engine.Step(1);
  const FrameImage full = Render(scene, "art-front-and-behind");
  ASSERT_FALSE(empty.Empty());
  // The opening's top left and bottom right corners in pixels. Rows count downwards, so the higher
  // point gives the smaller y, as AddedPixels needs.
  auto box = [&](Shelve* sh) {
    const glm::vec3 at = sh->transform()->position();
    return std::pair{Project(*cam, at + glm::vec3(-2.3f, ShelfArt::kOpeningTop, 0), full),
                     Project(*cam, at + glm::vec3(2.3f, ShelfArt::kBoardTop, 0), full)};
  };
  const auto [frontFrom, frontTo] = box(front);
  const auto [behindFrom, behindTo] = box(behind);
  const Added lit = AddedPixels(empty, full, frontFrom, frontTo);
  const Added shaded = AddedPixels(empty, full, behindFrom, behindTo);
  // Enough pixels must have changed for the means to be worth comparing, and the division below
  // needs a front good that was really drawn.
  ASSERT_GT(lit.count, 500);
  ASSERT_GT(shaded.count, 300);
  EXPECT_LE(shaded.luminance / lit.luminance, 0.45)
      << "front " << lit.luminance << ", behind " << shaded.luminance;
  RecordProperty("luminance_ratio", std::to_string(shaded.luminance / lit.luminance));
  const float opening = float(frontTo.y - frontFrom.y);
  // Only height is measured: in an opening of 200 px, a good from row 300 to row 440 fills 140 /
  // 200 = 0.7 and passes.
  EXPECT_GE(float(lit.bottom - lit.top) / opening, 0.65f)
      << lit.bottom - lit.top << " of " << opening << " px";
  RecordProperty("fill", std::to_string(float(lit.bottom - lit.top) / opening));
}

// Behind the front row a dark kind keeps its shape: a pale rim lights its outline, so the pixels just
// inside its silhouette are clearly brighter than its middle (unlit, the edge is the darkest part).
TEST_F(ShelfSheetTest, ADarkKindBehindKeepsItsOutlineLit) {
  Shelve* behind = Shelf(0, {0.0f, 0.0f, 0});
  engine.Step(1);
  const FrameImage empty = Render(scene, nullptr);
  ASSERT_FALSE(empty.Empty());
  for (const char* name : {"Mug", "Candle"}) {
    const auto kind =
        std::find_if(kinds.begin(), kinds.end(), [name](const GoodsKind& k) { return k.name == name; });
    ASSERT_NE(kind, kinds.end()) << name;
    Goods* good = Good(behind, int(kind - kinds.begin()), 1, 1);
    engine.Step(1);
    const FrameImage full = Render(scene, "art-dark-behind");
    const glm::vec3 at = behind->transform()->position();
    const glm::ivec2 from = Project(*cam, at + glm::vec3(-2.3f, ShelfArt::kOpeningTop, 0), full);
    const glm::ivec2 to = Project(*cam, at + glm::vec3(2.3f, ShelfArt::kBoardTop, 0), full);
    const int w = to.x - from.x, h = to.y - from.y;
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 10);
    // The good's silhouette, then how deep inside it each pixel lies (in pixels, up to 8).
    std::vector<int> depth(size_t(w) * size_t(h), 0);
    auto cell = [&depth, w](int x, int y) -> int& { return depth[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const glm::u8vec4 p = empty.At(from.x + x, from.y + y), q = full.At(from.x + x, from.y + y);
        // Every silhouette pixel starts at the cap of 8 and everything else at 0; the passes below
        // lower the values from the outline inwards.
        cell(x, y) = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) >= 40 ? 8 : 0;
      }
    // Each pass limits a pixel to one more than its lowest neighbour, so a row of 0 8 8 8 becomes
    // 0 1 2 3 going inwards. Eight passes suffice because no depth exceeds 8. The box's outermost
    // cells are left out, as they lack a neighbour on one side.
    for (int pass = 0; pass < 8; ++pass)
      for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
          int& d = cell(x, y);
          const int around = std::min({cell(x - 1, y), cell(x + 1, y), cell(x, y - 1), cell(x, y + 1)});
          d = std::min(d, around + 1);
        }
    double ring = 0, core = 0;
    int rings = 0, cores = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int d = cell(x, y);
        const glm::u8vec4 q = full.At(from.x + x, from.y + y);
        const double lum = 0.2126 * q.r + 0.7152 * q.g + 0.0722 * q.b;
        // Skip the outermost pixel, which the edge's smoothing mixes with the shelf behind.
        if (d == 2 || d == 3) ring += lum, ++rings;
        // Depths 4 to 6 belong to neither group, which keeps the rim's fading light out of the
        // middle.
        if (d >= 7) core += lum, ++cores;
      }
    // Both groups need a fair number of pixels, which also rules out dividing by zero below.
    ASSERT_GT(rings, 50) << name;
    ASSERT_GT(cores, 50) << name;
    ring /= rings;
    core /= cores;
    EXPECT_GE(ring / core, 1.3) << name << ": edge " << ring << ", middle " << core;
    RecordProperty(std::string(name) + "_edge_ratio", std::to_string(ring / core));
    // The good must be gone before the next kind comes, since that one is compared with the same
    // empty frame.
    Destroy(good->gameObject());
    engine.Step(1);
  }
}

}  // namespace
}  // namespace qm::test
