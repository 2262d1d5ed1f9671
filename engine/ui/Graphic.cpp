/*
 * Maps a canvas-space point into the graphic's own space for the overridable RaycastLocal test,
 * and looks up the rect transform and group alpha on demand.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace qm {

RectTransform* Graphic::rectTransform() {
  if (RectTransform* rt = _rect.get()) return rt;
  RectTransform* rt = RectTransform::Of(gameObject());
  _rect = rt;
  return rt;
}

glm::vec4 Graphic::effectiveColor() const {
  glm::vec4 c = color;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::Raycast(const glm::vec2& canvasPoint) const {
  // Even this const call adds a RectTransform when the object has none.
  const RectTransform* rt = rectTransform();
  return RaycastLocal(rt->CanvasToLocalPoint(canvasPoint), rt->rect());
}

}  // namespace qm
