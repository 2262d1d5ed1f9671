#pragma once
// Maps a world position seen by the board camera to a position on a canvas rectangle, relative to
// the rectangle's centre (stars and praise rise from a shelf; the tutorial arrow points at one).
#include <glm/glm.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class ScreenToCanvas : public Component {
 public:
  Handle<Camera> uiCam;
  Handle<RectTransform> m_canvas;

  glm::vec2 convertWorldToCanvasPos(Object* worldObject) const;
};

}  // namespace qm
