#include "game/ui/ScreenToCanvas.h"

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace qm {

glm::vec2 ScreenToCanvas::convertWorldToCanvasPos(Object* worldObject) const {
  Camera* cam = uiCam ? uiCam.get() : Camera::main();
  if (!worldObject || !cam || !m_canvas) return glm::vec2(0.0f);
  glm::vec3 vp = cam->WorldToViewportPoint(worldObject->transform().position());
  glm::vec2 size = m_canvas->rect().size;
  return glm::vec2(vp.x * size.x - size.x / 2.0f, vp.y * size.y - size.y / 2.0f);
}

}  // namespace qm
