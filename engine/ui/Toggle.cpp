/*
 * Flips its state on a click while interactable, updating the graphic before raising
 * onValueChanged, so listeners see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Object.h"

namespace qm {

void Toggle::SetIsOn(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  ShowGraphic();
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
  if (Object* g = graphic.get()) g->SetActive(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace qm
