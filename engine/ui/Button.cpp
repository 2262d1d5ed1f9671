/*
 * Turns a pointer click into onClick, testing interactability at that moment.
 */
#include "engine/ui/Button.h"

namespace qm {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace qm
