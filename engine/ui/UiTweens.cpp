/*
 * Builds tweens for UI properties by handing the generic float and vector tweens an owner, a
 * getter, a setter, the end value and the duration. The lambdas capture raw pointers, so the
 * component must be alive whenever they run.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qm {

// A null target gives the empty handle, as the transform shortcuts do.
Tween TweenAnchorPos(RectTransform* rt, const glm::vec2& to, float duration) {
  if (!rt) return Tween();
  return TweenVec2(
      rt->gameObject(), [rt] { return rt->anchoredPosition(); },
      [rt](glm::vec2 v) { rt->SetAnchoredPosition(v); }, to, duration);
}

Tween TweenAnchorPosX(RectTransform* rt, float to, float duration) {
  if (!rt) return Tween();
  return TweenFloat(
      rt->gameObject(), [rt] { return rt->anchoredPosition().x; },
      [rt](float x) {
        // Reads y again at each write, so a Y tween or other code can move that axis at the same
        // time.
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
      },
      to, duration);
}

Tween TweenAnchorPosY(RectTransform* rt, float to, float duration) {
  if (!rt) return Tween();
  return TweenFloat(
      rt->gameObject(), [rt] { return rt->anchoredPosition().y; },
      [rt](float y) {
        // Keeps the current x, the counterpart of the X tween.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
      },
      to, duration);
}

Tween TweenSizeDelta(RectTransform* rt, const glm::vec2& to, float duration) {
  if (!rt) return Tween();
  return TweenVec2(
      rt->gameObject(), [rt] { return rt->sizeDelta; }, [rt](glm::vec2 v) { rt->sizeDelta = v; }, to,
      duration);
}

Tween TweenColor(Graphic* g, const glm::vec4& to, float duration) {
  if (!g) return Tween();
  return TweenVec4(
      g, [g] { return g->color; }, [g](glm::vec4 c) { g->color = c; }, to, duration);
}

Tween TweenFade(Graphic* g, float to, float duration) {
  if (!g) return Tween();
  // Writes only alpha, leaving the other channels to other code. A TweenColor running on the same
  // graphic writes alpha as well, so the two would overwrite each other.
  return TweenFloat(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

Tween TweenFillAmount(Image* image, float to, float duration) {
  if (!image) return Tween();
  return TweenFloat(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to,
      duration);
}

Tween TweenFade(CanvasGroup* group, float to, float duration) {
  if (!group) return Tween();
  // Changes the group's own alpha, not the colours of graphics.
  return TweenFloat(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

}  // namespace qm
