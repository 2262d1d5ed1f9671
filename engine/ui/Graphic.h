#pragma once
// Something the canvas draws: a colour and whether it receives UI ray casts. Draw order is the
// hierarchy's order (later siblings on top).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // The object's rect transform (added when missing).
  RectTransform* rectTransform();
  const RectTransform* rectTransform() const { return const_cast<Graphic*>(this)->rectTransform(); }

  // Colour with the canvas groups' alpha multiplied in: what the renderer draws.
  glm::vec4 effectiveColor() const;
  // Whether a canvas-space point falls on this graphic.
  bool Raycast(const glm::vec2& canvasPoint) const;
  // The same test for a point already in the graphic's own space, given its rect (the whole rect by
  // default; a graphic may refine it).
  virtual bool RaycastLocal(const glm::vec2& localPoint, const UiRect& rect) const {
    return rect.Contains(localPoint);
  }

 private:
  Handle<RectTransform> _rect;
};

}  // namespace qm
