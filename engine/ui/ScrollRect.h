#pragma once
// A scroll view: dragging anywhere over it (its buttons included) slides its content inside the
// viewport, kept within bounds so the content never leaves a gap (clamped movement; content smaller
// than the viewport stays at its top-left). A flick keeps sliding and slows down (inertia). The
// content is expected to be a child of the viewport without rotation or scale of its own.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/PointerHandlers.h"

namespace qm {

class RectTransform;

class ScrollRect : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: the scroll view's own rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed left after one second

  glm::vec2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }
  // 0 at the bottom (left), 1 at the top (right); only meaningful along an axis that can scroll.
  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(const glm::vec2& p);

  void OnPointerDown(const PointerEventData& e) override { StopMovement(); }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View();
  // Moves the content by a canvas-unit offset along the enabled axes, then back inside its bounds.
  void MoveContent(const glm::vec2& offset);
  // Content bounds and viewport bounds in the viewport's space.
  bool Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin, glm::vec2& viewMax);
  float CanvasScale() const;

  glm::vec2 _velocity{0.0f};
  bool _dragging = false;
};

}  // namespace qm
