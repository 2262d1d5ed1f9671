// The HUD's animations as the canvas renderer draws them: the banner opens across its rect, the
// frost keeps to the screen's edges, the flame, flare, fireworks and sparkle show at their place.
// QM_RENDER_DUMP=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/art/HudEffectsArt.h"
#include "tests/render/RenderFixture.h"

namespace qm::test {
namespace {

const glm::vec4 kBack{0.2f, 0.25f, 0.35f, 1.0f};

// Positions are in canvas units from the centre of a 1080 by 1920 canvas, x right and y up, so the
// edges lie at 540 and 960. The members initialise in order: the scene needs the engine, and the
// canvas needs the scene.
struct HudEffectsRenderTest : RenderFixture {
  Engine engine;
  Scene& scene = engine.CreateScene("UI");
  Object* canvas = scene.CreateObject("Canvas");

  HudEffectsRenderTest() {
    Log::SetEcho(false);
    canvas->AddComponent<Canvas>();
    // Covers the whole canvas before a test adds its effects, so a pixel that is not kBack was
    // touched by an effect.
    Object* back = Rect("Back", {0, 0}, {1080, 1920});
    back->AddComponent<Image>()->color = kBack;
  }
  Object* Rect(const char* name, glm::vec2 pos, glm::vec2 size) {
    Object* o = scene.CreateObject(name, canvas);
    RectTransform* rt = RectTransform::Of(o);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
  }
  // Starts the data's first animation with its own name and loop flag. The data must hold at least
  // one, as front() on an empty list is undefined.
  SkeletonGraphic* Play(const char* name, glm::vec2 pos, glm::vec2 size,
                        std::shared_ptr<const SkeletonData> data) {
    auto* s = Rect(name, pos, size)->AddComponent<SkeletonGraphic>(data);
    const SkeletonData::Animation& a = data->animations().front();
    s->state().SetAnimation(0, a.name, a.loop);
    return s;
  }
  // Draws the current state without advancing time; tests move the animations with engine.Step
  // first.
  FrameImage Draw(const char* dump) {
    renderer()->Render(scene);
    FrameImage image;
    EXPECT_TRUE(renderer()->Capture(image));
    if (const char* dir = std::getenv("QM_RENDER_DUMP"))
      PngEncoder::Write(image, std::string(dir) + "/" + dump + ".png");
    return image;
  }
  static glm::u8vec4 At(const FrameImage& image, glm::vec2 c) {
    // Moves the origin from the centre to a corner: (0, 500) becomes (540, 1460).
    const glm::ivec2 p = CanvasPixel(c + glm::vec2(540, 960), image);
    return image.At(p.x, p.y);
  }
  static bool Background(const FrameImage& image, glm::vec2 c) { return Near(At(image, c), kBack, 4); }
};

TEST_F(HudEffectsRenderTest, BannerOpensAcrossItsPlaceAndFrostKeepsToTheEdges) {
  Play("Banner", {0, 500}, {800, 300}, HudEffectsArt::CompletionBanner());
  Play("Frost", {0, 0}, {1080, 1920}, HudEffectsArt::FreezeFrost());
  // Three steps are 0.05 s at 60 steps a second. This frame must be captured before the longer
  // step below.
  engine.Step(3);  // the ribbon has barely started opening
  const FrameImage early = Draw("hud_banner_early");
  // The banner's rect ends at x = 400, so 380 is just inside its right end and is among the last
  // parts to be covered.
  EXPECT_TRUE(Background(early, {380, 500})) << "not yet open to its ends";
  engine.Step(90);  // 1.5 s: open, the stars out
  const FrameImage open = Draw("hud_banner_open");
  EXPECT_FALSE(Background(open, {0, 500}));
  EXPECT_FALSE(Background(open, {380, 500})) << "open to its ends";
  // The rect spans y from 350 to 650, which puts this point 100 units under it.
  EXPECT_TRUE(Background(open, {0, 250})) << "nothing below the ribbon";
  // Five units inside the top edge at 960; the left edge is probed at the same depth.
  EXPECT_FALSE(Background(open, {0, 955})) << "frost on the top edge";
  EXPECT_FALSE(Background(open, {-535, 0})) << "frost on the left edge";
  EXPECT_TRUE(Background(open, {0, -300})) << "the board stays clear";
}

TEST_F(HudEffectsRenderTest, FlameFlareFireworksAndSparkleShowAtTheirPlaces) {
  Play("Flame", {-300, 500}, {220, 120}, HudEffectsArt::ComboFlame());
  Play("Flare", {300, 500}, {200, 200}, HudEffectsArt::ComboFlare());
  Play("Fireworks", {0, 0}, {200, 200}, HudEffectsArt::Fireworks());
  Play("Sparkle", {0, -600}, {160, 160}, HudEffectsArt::BoosterSparkle());
  // One moment has to catch all four: the flame loops, but the other three play once and would be
  // gone if stepped too far.
  engine.Step(12);  // 0.2 s
  const FrameImage image = Draw("hud_effects");
  EXPECT_FALSE(Background(image, {-300, 500}));
  EXPECT_FALSE(Background(image, {300, 500}));
  EXPECT_FALSE(Background(image, {0, -600}));
  // The sparkle's rect reaches up to -520, so this point is 120 units above it.
  EXPECT_TRUE(Background(image, {0, -400})) << "the sparkle stays on its button";
  // Spark positions are not pinned down, so a grid of 81 by 61 points is searched and more than
  // ten must differ from the background.
  int lit = 0;  // the first shell's sparks, somewhere round the middle
  for (float x = -400; x <= 400; x += 10)
    for (float y = -300; y <= 300; y += 10) lit += Background(image, {x, y}) ? 0 : 1;
  EXPECT_GT(lit, 10);
}

}  // namespace
}  // namespace qm::test
