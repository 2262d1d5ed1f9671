#pragma once
// Base of the controls (buttons, toggles). A control reacts only when it is interactable, enabled, on
// an active object and not under a canvas group that is not interactable. Pressing one makes it the
// EventSystem's current selection.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/PointerHandlers.h"

namespace qm {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // Scale the object takes while held down; 1 (the default) gives no pressed feedback.
  float pressedScale = 1.0f;

  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Release();
  bool _pressed = false;
  glm::vec3 _scaleBeforePress{1.0f};
};

}  // namespace qm
