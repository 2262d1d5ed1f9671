#pragma once
// Tween shortcuts for UI properties. Placement tweens (anchored position, size) take the object as
// their target, so KillTweens(transform) stops them with the moves and scales; colour, alpha and
// fill tweens take the component itself, as callers stop those separately. Start values are read
// when the tween starts.
#include <glm/glm.hpp>

#include "engine/tween/Tweens.h"

namespace qm {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween TweenAnchorPos(RectTransform* rt, const glm::vec2& to, float duration);
Tween TweenAnchorPosX(RectTransform* rt, float to, float duration);
Tween TweenAnchorPosY(RectTransform* rt, float to, float duration);
Tween TweenSizeDelta(RectTransform* rt, const glm::vec2& to, float duration);

// Graphic colour (images and texts alike), or only its alpha.
Tween TweenColor(Graphic* g, const glm::vec4& to, float duration);
Tween TweenFade(Graphic* g, float to, float duration);
Tween TweenFillAmount(Image* image, float to, float duration);
Tween TweenFade(CanvasGroup* group, float to, float duration);

}  // namespace qm
