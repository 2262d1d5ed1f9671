/*
 * Builds canvases from real components, renders them and compares single pixels of the captured
 * image. Rect and Panel make the objects, Draw renders and captures, and At reads a pixel at a
 * canvas point. Most checks stand on a white backdrop, so white means that nothing was drawn
 * there. Text layout, textures and sprites are registered process-wide, which is why the fixture
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawCollector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"

namespace qm::test {
namespace {

// A canvas built the way screens are: rect transforms in canvas units (centre origin).
struct UiRenderTest : RenderFixture {
  // These three must stay in this order: members are initialised as declared, and each one is made
  // from the one before.
  Engine engine;
  Scene& scene = engine.CreateScene("UI");
  Object* canvasObject = scene.CreateObject("Canvas");

  UiRenderTest() {
    Log::SetEcho(false);
    canvasObject->AddComponent<Canvas>();
  }
  ~UiRenderTest() override {
    UiDrawCollector::InstallTextLayout();  // as the suite's renderer left it
    TextureLibrary::Clear();
    Sprite::ClearRegistry();
  }
  // Without a parent the object goes straight under the canvas. Under a parent the position counts
  // from that parent, so {0, 0} puts a child of equal size right over it.
  Object* Rect(const char* name, glm::vec2 pos, glm::vec2 size, Object* parent = nullptr) {
    Object* o = scene.CreateObject(name, parent ? parent : canvasObject);
    RectTransform* rt = RectTransform::Of(o);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
  }
  Image* Panel(const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, Object* parent = nullptr) {
    Image* image = Rect(name, pos, size, parent)->AddComponent<Image>();
    image->color = color;
    return image;
  }
  FrameImage Draw(const char* dump) {
    renderer()->Render(scene);
    FrameImage image;
    // EXPECT, not ASSERT: gtest's fatal checks cannot be used in a function that returns a value.
    EXPECT_TRUE(renderer()->Capture(image));
    // Pictures are written only when QM_RENDER_DUMP names a folder, so that a failed check can be
    // looked at.
    if (const char* dir = std::getenv("QM_RENDER_DUMP"))
      PngEncoder::Write(image, std::string(dir) + "/" + dump + ".png");
    return image;
  }
  // Canvas point (centre origin) to image pixel.
  static glm::u8vec4 At(const FrameImage& image, glm::vec2 c) {
    // Moves the origin from the canvas centre to its corner by half of 1080 x 1920: {-200, 500}
    // becomes {340, 1460}.
    const glm::ivec2 p = CanvasPixel(c + glm::vec2(540, 960), image);
    return image.At(p.x, p.y);
  }
};

TEST_F(UiRenderTest, CanvasDrawsInSiblingOrderWithGroupAlphaMasksAndFills) {
  const glm::vec4 white(1), red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1);
  Panel("Backdrop", {0, 0}, {1080, 1920}, white);
  Panel("Under", {-200, 500}, {300, 300}, red);
  Panel("Over", {-200, 500}, {150, 150}, blue);  // later sibling on top
  // A faded dialog: half alpha over white gives pink.
  Object* dialog = Rect("Dialog", {250, 500}, {300, 300});
  dialog->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Panel("Body", {0, 0}, {300, 300}, red, dialog);
  // A mask cuts a wide child to its own rect.
  Object* mask = Rect("Mask", {0, 0}, {200, 200});
  mask->AddComponent<RectMask2D>();
  // Reaches from -400 to 400, but the mask ends at 100, so the point at x 300 must stay white.
  Panel("Wide", {0, 0}, {800, 100}, blue, mask);
  // A filled bar, half full from the left.
  Image* bar = Panel("Bar", {0, -500}, {600, 80}, green);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  // The bar spans -300 to 300 and is filled up to 0: green at -200, white at 200.
  bar->SetFillAmount(0.5f);
  // A burst under the canvas draws as UI, in canvas units, and not in the 3D view.
  Object* burst = Rect("Burst", {400, -800}, {10, 10});
  auto* ps = burst->AddComponent<ParticleSystem>();
  // Without speed or gravity the particles stay where they are born, so the pixel at the burst's
  // centre is sure to be covered.
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->startSizeMin = ps->startSizeMax = 120.0f;
  ps->gravity = 0.0f;
  ps->colors = {glm::vec4(1, 0, 1, 1)};
  ps->Play();  // again, with these settings (it played on awake with the defaults)
  // Hidden things draw nothing.
  Panel("Hidden", {0, -800}, {200, 200}, red)->gameObject()->SetActive(false);

  DrawList list;
  DrawListBuilder::Build(scene, list);
  EXPECT_TRUE(list.particles.empty());
  const FrameImage image = Draw("ui_canvas");
  EXPECT_TRUE(Near(At(image, {400, -800}), glm::vec4(1, 0, 1, 1), 6));
  EXPECT_TRUE(Near(At(image, {-200, 500}), blue, 3));
  // Inside Under, which spans -350 to -50, but outside Over, which starts at -275.
  EXPECT_TRUE(Near(At(image, {-320, 500}), red, 3));
  // Half red over white: red stays 1, green and blue become 0.5.
  EXPECT_TRUE(Near(At(image, {250, 500}), glm::vec4(1, 0.5f, 0.5f, 1), 4));
  EXPECT_TRUE(Near(At(image, {0, 0}), blue, 3));
  EXPECT_TRUE(Near(At(image, {300, 0}), white, 3)) << "masked away";
  EXPECT_TRUE(Near(At(image, {-200, -500}), green, 3));
  EXPECT_TRUE(Near(At(image, {200, -500}), white, 3));
  EXPECT_TRUE(Near(At(image, {0, -800}), white, 3));
}

TEST_F(UiRenderTest, CanvasesDrawBySortingOrderAcrossScenes) {
  canvasObject->GetComponent<Canvas>()->sortingOrder = 5;  // the wipe above everything
  Panel("Wipe", {0, 0}, {200, 200}, glm::vec4(1, 0, 0, 1));
  Scene& other = engine.CreateScene("Other");
  Object* lower = other.CreateObject("Canvas");
  lower->AddComponent<Canvas>();
  Object* screen = other.CreateObject("Screen", lower);
  RectTransform::Of(screen)->sizeDelta = glm::vec2(1080, 1920);
  screen->AddComponent<Image>()->color = glm::vec4(0, 0, 1, 1);
  // The wipe's scene is listed first, yet must end up over the full-screen blue of the second: the
  // sorting order decides, not the place in the list.
  renderer()->Render(std::vector<const Scene*>{&scene, &other});
  FrameImage image;
  ASSERT_TRUE(renderer()->Capture(image));
  EXPECT_TRUE(Near(At(image, {0, 0}), glm::vec4(1, 0, 0, 1), 3));
  EXPECT_TRUE(Near(At(image, {300, 300}), glm::vec4(0, 0, 1, 1), 3));
}

TEST_F(UiRenderTest, TextUsesGlyphMetricsAndSpritesComeFromTheLibrary) {
  Panel("Backdrop", {0, 0}, {1080, 1920}, glm::vec4(1));
  Text* label = Rect("Label", {0, 300}, {800, 200})->AddComponent<Text>();
  label->text = "Not enough gold!";
  label->fontSize = 80;
  label->color = glm::vec4(0.1f, 0.1f, 0.1f, 1);
  Text::SetLayoutFunction(nullptr);  // the UI's stand-in, as a headless run has it
  const float fixedWidth = label->preferredSize().x;
  // Has to come before the second measurement and before Draw, so that both use real glyphs.
  UiDrawCollector::InstallTextLayout();
  const float realWidth = label->preferredSize().x;
  EXPECT_NE(fixedWidth, realWidth) << "the installed layout measures real glyphs";
  EXPECT_LE(realWidth, 800.0f);
  // A 2 x 2 sprite picture, registered under its sprite's name.
  auto picture = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 0));
  for (int i = 0; i < 4; ++i) picture->MutablePixels()[size_t(i) * 4 + 3] = 255;  // opaque black
  TextureLibrary::Register("icon", picture);
  Image* icon = Panel("Icon", {0, -300}, {200, 200}, glm::vec4(0, 1, 0, 1));
  // The sprite carries no pixels itself; its name leads to the picture in TextureLibrary.
  icon->SetSprite(Sprite::Register("icon", {2, 2}));
  Image* missing = Panel("Missing", {300, -300}, {100, 100}, glm::vec4(0, 0, 1, 1));
  missing->SetSprite(Sprite::Register("no-such-picture", {2, 2}));

  const FrameImage image = Draw("ui_text");
  int ink = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) ink += Brightness(image.At(x, y)) < 150 ? 1 : 0;
  EXPECT_GT(ink, 400);
  // Green times black is black; an ignored picture would leave the panel green.
  EXPECT_LT(Brightness(At(image, {0, -300})), 10) << "sprite colour times its black picture";
  EXPECT_TRUE(Near(At(image, {300, -300}), glm::vec4(0, 0, 1, 1), 3)) << "a missing picture leaves the panel";
}

TEST_F(UiRenderTest, CanvasSkeletonDrawsItsEffectAtTheAnimationsPoint) {
  Panel("Backdrop", {0, 0}, {1080, 1920}, glm::vec4(1));
  auto data = std::make_shared<SkeletonData>("chest");
  data->AddAnimation("open", 0.5f, false, SkeletonEffect{"open", glm::vec4(1, 0.8f, 0, 1), {300}});
  data->AddAnimation("idle", 1.0f, true, SkeletonEffect{"unknown-kind", glm::vec4(1), {}});
  Object* o = Rect("Chest", {0, 200}, {400, 400});
  auto* chest = o->AddComponent<SkeletonGraphic>(data);
  chest->state().SetAnimation(0, "open", false);
  // Six steps make 0.1 s, so a step is 1/60 s and the 0.5 s animation is a fifth through.
  engine.Step(6);  // 0.1 s: springing open, still small
  const FrameImage early = Draw("skeleton_early");
  EXPECT_TRUE(Near(At(early, {0, 200}), glm::vec4(1, 0.8f, 0, 1), 6)) << "the disc has started";
  EXPECT_TRUE(Near(At(early, {130, 200}), glm::vec4(1), 3)) << "not yet at full size";
  // 46 steps in all, about 0.77 s. The animation does not loop, so its last state holds and the
  // disc now covers the point 130 from its centre, but not the one 220 above.
  engine.Step(40);  // past its end: it stays open
  const FrameImage open = Draw("skeleton_open");
  EXPECT_TRUE(Near(At(open, {130, 200}), glm::vec4(1, 0.8f, 0, 1), 6));
  EXPECT_TRUE(Near(At(open, {0, 420}), glm::vec4(1), 3));
  // Replaces the open animation on the same track, so white at the centre also shows that the
  // earlier disc is gone.
  chest->state().SetAnimation(0, "idle", true);
  engine.Step(2);
  EXPECT_TRUE(Near(At(Draw("skeleton_idle"), {0, 200}), glm::vec4(1), 3))
      << "a kind without a look draws nothing";
}

}  // namespace
}  // namespace qm::test
