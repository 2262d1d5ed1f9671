/*
 * Projects an object through the camera and scales the result to the canvas size.
 */
#include "game/ui/ScreenToCanvas.h"

#include "engine/scene/Object.h"

namespace qm {

glm::vec2 ScreenToCanvas::convertWorldToCanvasPos(Object* worldObject) const {
  Camera* cam = uiCam.get();
  RectTransform* rt = m_canvas.get();
  if (!cam || !rt || !worldObject) return glm::vec2(0.0f);
  glm::vec3 v = cam->WorldToViewportPoint(worldObject->transform().position());
  glm::vec2 size = rt->rect().size;
  // At a width of 800, viewport x 0.75 gives 600 - 400 = 200.
  return {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2};
}

}  // namespace qm
