/*
 * Checks that placement, colour, fade and fill tweens land exactly on their end values, and that
 * placement tweens can be killed through the object's transform. Each test starts its tweens,
 * steps the engine to a point inside or past their duration, then reads the target back.
 */
#include "UiFixture.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"

using namespace qm;

namespace {

struct UiTweensTest : test::UiFixture {};

TEST_F(UiTweensTest, AnchoredPositionTweenMovesTheLocalPositionAndStopsWithTheTransform) {
  RectTransform* rt = Rect("Star", {0, 0}, {50, 50});
  rt->anchorMin = rt->anchorMax = {0, 1};  // top-left anchor: reference point (-540, 960)
  rt->SetAnchoredPosition({100, -100});
  // Halfway through 0.5 s, x has gone from 100 to about 200, which is local x -540 + 200 = -340.
  // The tolerance of 8 is a little more than one 1/60 s frame of travel.
  TweenAnchorPos(rt, {300, -500}, 0.5f).SetEase(Ease::Linear);
  engine.StepFor(250);
  EXPECT_NEAR(rt->anchoredPosition().x, 200, 8);
  EXPECT_NEAR(rt->transform()->localPosition().x, -340, 8) << "the local position is what moved";
  engine.StepFor(300);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(300, -500));

  TweenAnchorPosY(rt, 0, 1.0f);
  TweenSizeDelta(rt, {200, 200}, 1.0f);
  engine.Step(3);
  EXPECT_EQ(KillTweens(rt->transform()), 2) << "placement tweens belong to the object";
  // Sampled after the kill, so any later change would mean a tween is still running.
  const glm::vec2 size = rt->sizeDelta;
  engine.Step(3);
  EXPECT_EQ(rt->sizeDelta, size);
}

TEST_F(UiTweensTest, ColourFadeAndFillTweensEndOnTheirValues) {
  RectTransform* rt = Rect("Bar", {0, 0}, {400, 40});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetFillAmount(0);
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  TweenFillAmount(img, 0.75f, 0.2f);
  TweenColor(img, {1, 0, 0, 1}, 0.2f);
  TweenFade(group, 0.0f, 0.2f);
  engine.StepFor(250);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  TweenFade(img, 0.25f, 0.1f);
  engine.StepFor(150);
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 0.25f)) << "fading keeps the colour";
  // The cast selects the graphic overload. A null target must give an inactive tween, not a crash.
  EXPECT_FALSE(TweenFade(static_cast<Graphic*>(nullptr), 1.0f, 0.1f).IsActive());
}

}  // namespace
