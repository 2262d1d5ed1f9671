#pragma once
// Something the canvas draws: a colour and whether it receives UI ray casts. Draw order is the
// hierarchy's order (later siblings on top).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // The object's rect transform (added when missing).
  RectTransform* rectTransform();
  const RectTransform* rectTransform() const { return const_cast<Graphic*>(this)->rectTransform(); }

  // Colour with the canvas groups' alpha multiplied in: what the renderer draws.
  glm::vec4 effectiveColor() const;
  // Whether a canvas-space point falls on this graphic (its rect; images may refine it).
  virtual bool Raycast(const glm::vec2& canvasPoint) const;

 private:
  Handle<RectTransform> _rect;
};

}  // namespace qm
