/*
 * Shrinks or grows the object while it is held, then restores the scale on pointer up or disable,
 * with _pressed linking the two.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace qm {

bool Selectable::IsInteractable() const {
  return interactable && gameObject() && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  if (pressedScale != 1.0f) {
    _scaleBeforePress = transform()->localScale();
    transform()->SetLocalScale(_scaleBeforePress * pressedScale);
  }
}

void Selectable::OnPointerUp(const PointerEventData&) { Release(); }

void Selectable::OnDisable() { Release(); }

void Selectable::Release() {
  // Without an accepted press there is no saved scale to restore, and a second release must change
  // nothing.
  if (!_pressed) return;
  _pressed = false;
  if (pressedScale != 1.0f) transform()->SetLocalScale(_scaleBeforePress);
}

}  // namespace qm
