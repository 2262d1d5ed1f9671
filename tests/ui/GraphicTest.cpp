/*
 * Checks what images and text labels compute for drawing: fill, native size, group alpha, and the
 * text mesh with its line and font sizes. Text fields are assigned directly, and textInfo() lays
 * the mesh out again when something has changed since the last layout. The layout function is
 * shared by all labels, so the fixture swaps it in and puts the old one back around each test.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace qm;

namespace {

// Text tests run on the headless layout and leave whatever layout was installed as they found it.
struct GraphicTest : test::UiFixture {
  // Initialised before the constructor body runs, so it holds the function that was installed
  // before the swap.
  Text::LayoutFunction previous = Text::layoutFunction();
  GraphicTest() { Text::SetLayoutFunction(&Text::FixedAdvanceLayout); }
  ~GraphicTest() override { Text::SetLayoutFunction(previous); }
};

TEST_F(GraphicTest, ImageFillNativeSizeAndGroupAlpha) {
  RectTransform* rt = Rect("Icon", {0, 0}, {10, 10});
  auto* img = rt->gameObject()->AddComponent<Image>();
  // Out-of-range amounts are clamped to 0 to 1 and not rejected.
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.0f);

  Sprite::Register("gold_icon", {128, 96});
  img->SetSprite("gold_icon");
  img->SetNativeSize();
  EXPECT_EQ(rt->rect().size, glm::vec2(128, 96));
  img->SetSprite("no_such_icon");  // logged, and the image falls back to a plain panel
  EXPECT_EQ(img->sprite, nullptr);
  // With no sprite there is no native size to apply, so the rect keeps the 128 x 96 it had.
  img->SetNativeSize();
  EXPECT_EQ(rt->rect().size, glm::vec2(128, 96));

  // Stretched anchors: native size still means the drawn size.
  RectTransform* stretched = Rect("Wide", {0, 0}, {0, 0});
  // The width now includes the parent's 1080, so SetNativeSize has to leave a sizeDelta.x of 128 -
  // 1080 = -952 to draw 128 wide. Copying the sprite's size into sizeDelta would give 1208.
  stretched->anchorMin = {0, 0};
  stretched->anchorMax = {1, 0};
  auto* wide = stretched->gameObject()->AddComponent<Image>();
  wide->SetSprite("gold_icon");
  wide->SetNativeSize();
  EXPECT_EQ(stretched->rect().size, glm::vec2(128, 96));

  auto* outer = canvasObject->AddComponent<CanvasGroup>();
  auto* inner = rt->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  img->color = {1, 1, 1, 0.8f};
  // The image's alpha is multiplied by that of both groups: 0.8 x 0.5 x 0.5 = 0.2. Once the inner
  // group ignores its parents, the outer factor drops out: 0.8 x 0.5 = 0.4.
  EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.2f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.4f);
}

TEST_F(GraphicTest, TextMeshIsLaidOutOnDemandAndKeepsEffectEditsUntilItChanges) {
  RectTransform* rt = Rect("Label", {0, 0}, {600, 100});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = "Well done!";
  t->fontSize = 40;
  const TextMeshInfo& info = t->textInfo();
  ASSERT_EQ(info.characters.size(), 9u) << "the space draws nothing";
  // charIndex counts positions in the string, spaces included, while the array skips them: entry 4
  // is the "d" at position 5.
  EXPECT_EQ(info.characters[4].charIndex, 5);
  EXPECT_EQ(info.lineCount, 1);
  // Centred in the rect (the rect's origin is its pivot, the centre).
  float lo = 1e9f, hi = -1e9f;
  for (const TextCharacter& c : info.characters)
    lo = std::min(lo, c.vertices[0].x), hi = std::max(hi, c.vertices[2].x);
  EXPECT_NEAR((lo + hi) / 2, 0.0f, 2.0f);

  // An effect moves the vertices; the edit stands until the next rebuild.
  t->mutableTextInfo().characters[0].vertices[0].y += 10;
  // Reading again must not rebuild, or the 10 added above would already be lost. ForceMeshUpdate
  // rebuilds although nothing changed, which takes it off.
  const float moved = t->textInfo().characters[0].vertices[0].y;
  EXPECT_FLOAT_EQ(t->ForceMeshUpdate().characters[0].vertices[0].y, moved - 10);
  t->text = "Well done";
  EXPECT_EQ(t->textInfo().characters.size(), 8u);
  t->text = "";
  EXPECT_TRUE(t->textInfo().characters.empty());

  // Wrapping, newlines and shrink-to-fit.
  t->text = "Not enough gold!";
  rt->sizeDelta = {200, 400};
  EXPECT_GE(t->textInfo().lineCount, 2);
  EXPECT_LE(t->textInfo().size.x, 200.5f);
  t->text = "a\nb";
  EXPECT_EQ(t->textInfo().lineCount, 2);
  t->text = "A very long line";
  // Without wrapping the text can fit the 200 width just by shrinking, so the font size must fall
  // below the 40 set earlier.
  t->wrap = false;
  t->autoSize = true;
  t->minSize = 10;
  rt->sizeDelta = {200, 100};
  EXPECT_LT(t->textInfo().fontSize, 40.0f);
  EXPECT_LE(t->textInfo().size.x, 200.5f);
  EXPECT_FALSE(t->raycastTarget) << "labels do not catch presses unless asked";
}

TEST_F(GraphicTest, TextUsesTheInstalledLayoutFunction) {
  // Static, so that the lambda can count without a capture.
  static int calls = 0;
  Text::SetLayoutFunction([](const Text& t, const glm::vec2& size, TextMeshInfo& out) {
    ++calls;
    Text::FixedAdvanceLayout(t, size, out);
    out.fontSize = 1234;
  });
  auto* t = Rect("Label", {0, 0}, {300, 100})->gameObject()->AddComponent<Text>();
  t->text = "Hi";
  EXPECT_EQ(t->textInfo().fontSize, 1234);
  t->textInfo();
  EXPECT_EQ(calls, 1) << "nothing changed, no new layout";
  // Changing the function makes meshes already laid out stale, even though the label's own fields
  // are untouched.
  Text::SetLayoutFunction(nullptr);
  EXPECT_NE(t->textInfo().fontSize, 1234) << "back on the fallback, laid out again";
}

}  // namespace
