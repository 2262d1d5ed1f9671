#pragma once
// Converts a world position (a shelf on the board) to a position on a canvas, relative to the
// canvas centre: the point's viewport position through the board camera, scaled to the canvas
// rectangle.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Camera;
class RectTransform;

class ScreenToCanvas : public Component {
 public:
  Handle<Camera> uiCam;
  Handle<RectTransform> m_canvas;

  glm::vec2 convertWorldToCanvasPos(Object* worldObject) const;
};

}  // namespace qm
