/*
 * Checks the arithmetic that ties anchors, pivot, size and anchored position to local position,
 * canvas corners and screen pixels. Most expectations are worked out by hand for the fixture's
 * 1080 x 1920 canvas, whose origin is its centre. Local position is the stored place that plain
 * field writes leave alone, while the setters move it to keep the anchored position. The order of
 * assignments in these tests therefore matters.
 */
#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"

using namespace qm;

namespace {

struct RectTransformTest : test::UiFixture {};

// Compares per component with a tolerance of 0.001, as rotation and scaling leave small rounding
// errors.
bool Near(const glm::vec2& a, const glm::vec2& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }

TEST_F(RectTransformTest, AnchoredPositionIsLocalPositionMinusTheAnchorReference) {
  // Parent: 400 x 300, pivot at its centre, so its rect runs from (-200, -150) to (200, 150).
  RectTransform* parent = Rect("panel", {0, 0}, {400, 300});
  // The second row of fields is the input and the third the expected result; what names the object
  // and labels a failure.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 localPosition, size;
  };
  // The reference point lies between the anchors at the pivot's fraction, and the size is the
  // anchors' span plus sizeDelta. For "stretched, pivot bottom-left" the reference is (-200,
  // -150), so adding (10, 10) gives (-190, -140), and 400 - 20 by 300 - 20 gives 380 x 280.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {-190, 130}, {100, 50}},
      {"bottom-right, centre pivot",
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {80, 80},
       {-40, 40},
       {160, -110},
       {80, 80}},
      {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 300}},
      {"stretched, pivot bottom-left",
       {0, 0},
       {1, 1},
       {0, 0},
       {-20, -20},
       {10, 10},
       {-190, -140},
       {380, 280}},
      {"stretched top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 150}, {400, 60}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Rect(c.what, {0, 0}, {1, 1}, parent->gameObject());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    // Comes after the plain assignments, because those do not move the local position; set
    // earlier, the anchored position would be measured from the old reference.
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_TRUE(Near(glm::vec2(rt->transform()->localPosition()), c.localPosition)) << c.what;
    EXPECT_TRUE(Near(rt->rect().size, c.size)) << c.what;
    // And back: moving the local position moves the anchored position by the same amount.
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + glm::vec3(5, -7, 0));
    EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchored + glm::vec2(5, -7))) << c.what;
  }
}

TEST_F(RectTransformTest, OffsetsSizeAndCornersFollowTheTransform) {
  RectTransform* rt = Rect("box", {100, 0}, {200, 100});
  rt->pivot = {0, 0};
  rt->SetAnchoredPosition({100, 0});
  // With the pivot at the bottom-left, the lower offset equals the anchored position and the upper
  // one adds the size: 100 + 200 and 0 + 100.
  EXPECT_TRUE(Near(rt->offsetMin(), {100, 0}));
  EXPECT_TRUE(Near(rt->offsetMax(), {300, 100}));
  rt->SetOffsetMax({350, 120});
  EXPECT_TRUE(Near(rt->sizeDelta, {250, 120}));
  EXPECT_TRUE(Near(rt->offsetMin(), {100, 0})) << "the other edge stays";
  // Moving the lower corner by (-50, -10) must grow the size from 250 x 120 to 300 x 130 and shift
  // the position too, or the upper corner would move.
  rt->SetOffsetMin({50, -10});
  EXPECT_TRUE(Near(rt->offsetMax(), {350, 120}));
  EXPECT_TRUE(Near(rt->rect().size, {300, 130}));

  // Rotated 90 degrees and scaled 2x inside a moved parent: corners in canvas space.
  RectTransform* parent = Rect("moved", {-100, 200}, {10, 10});
  RectTransform* child = Rect("turned", {0, 0}, {100, 50}, parent->gameObject());
  child->transform()->SetLocalEulerAngles({0, 0, 90});
  child->transform()->SetLocalScale(glm::vec3(2.0f));
  const auto corners = child->GetCanvasCorners();
  // Bottom-left (-50, -25) -> scaled (-100, -50) -> turned (50, -100) -> moved (-50, 100).
  EXPECT_TRUE(Near(glm::vec2(corners[0]), {-50, 100}));
  // Top-right (50, 25) becomes (100, 50) when scaled, (-50, 100) when turned and (-150, 300) when
  // moved.
  EXPECT_TRUE(Near(glm::vec2(corners[2]), {-150, 300}));
  EXPECT_TRUE(Near(child->canvasCenter(), {-100, 200}));
  EXPECT_TRUE(Near(child->CanvasToLocalPoint({-50, 100}), {-50, -25}));

  // Anchors and pivot set after the position keep the anchored position with the setters.
  RectTransform* badge = Rect("badge", {30, -40}, {50, 50});
  // The reference jumps from the centre to the canvas's top-right corner at (540, 960), so keeping
  // (30, -40) puts the local position at (570, 920).
  badge->SetAnchors({1, 1}, {1, 1});
  EXPECT_TRUE(Near(badge->anchoredPosition(), {30, -40}));
  EXPECT_TRUE(Near(glm::vec2(badge->transform()->localPosition()), {570, 920}));
  badge->SetPivot({1, 1});
  EXPECT_TRUE(Near(badge->anchoredPosition(), {30, -40}));
  badge->anchorMin = badge->anchorMax = {0, 0};  // a plain assignment keeps the local position
  EXPECT_TRUE(Near(glm::vec2(badge->transform()->localPosition()), {570, 920}));
  // The arguments are both anchors, pivot, anchored position and sizeDelta. The reference is the
  // middle of the top edge, (0, 960), which gives (0, 950), and the width is 1080 - 40 = 1040.
  badge->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 120});
  EXPECT_TRUE(Near(glm::vec2(badge->transform()->localPosition()), {0, 950}));
  EXPECT_TRUE(Near(badge->rect().size, {1040, 120}));

  // Keeping its place while the pivot moves.
  const glm::vec2 before = glm::vec2(child->GetCanvasCorners()[0]);
  // The child is still turned and doubled, so the correction has to pass through both: the pivot's
  // shift of (-50, -25) in its own units is (50, -100) in the parent's.
  child->SetPivotKeepingPlace({0, 0});
  EXPECT_TRUE(Near(glm::vec2(child->GetCanvasCorners()[0]), before));
}

TEST_F(RectTransformTest, LetterboxKeepsTheCanvasWholeAndCentredInWideAndTallWindows) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 offset;
  };
  // The smaller of w / 1080 and h / 1920 is the scale, and the space left over is split evenly. At
  // 1920 x 1080 that is 0.5625, a canvas 607.5 pixels wide and 656.25 pixels on either side.
  for (const Case& c :
       {Case{720, 1280, 720 / 1080.f, {0, 0}}, Case{1920, 1080, 1080 / 1920.f, {(1920 - 607.5f) / 2, 0}},
        Case{1080, 2400, 1.0f, {0, 240}}}) {
    Screen::SetSize(c.w, c.h);
    const Canvas::ScreenMapping m = canvas->screenMapping();
    EXPECT_NEAR(m.scale, c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_TRUE(Near(m.offset, c.offset)) << c.w << "x" << c.h;
    EXPECT_TRUE(Near(canvas->CanvasToScreenPoint({0, 0}), {c.w / 2.f, c.h / 2.f}));
    EXPECT_TRUE(Near(canvas->CanvasToScreenPoint({-540, -960}), c.offset)) << "bottom-left of the canvas";
    EXPECT_TRUE(Near(canvas->ScreenToCanvasPoint(canvas->CanvasToScreenPoint({123, -456})), {123, -456}));
  }
  // The window changes the mapping alone; layout still works in the same canvas units.
  EXPECT_TRUE(Near(canvas->rectTransform()->rect().size, {1080, 1920}));
}

}  // namespace
