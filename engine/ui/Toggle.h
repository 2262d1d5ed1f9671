#pragma once
// An on/off control: a click flips isOn, shows or hides its check graphic and raises onValueChanged.
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/Selectable.h"

namespace qm {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  // Shown while on (the check mark); optional.
  Handle<Object> graphic;

  bool isOn() const { return _isOn; }
  // Sets the value; raises onValueChanged only when it changes and `notify` is on.
  void SetIsOn(bool on, bool notify = true);

  void Awake() override { ShowGraphic(); }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowGraphic();
  bool _isOn = true;
};

}  // namespace qm
