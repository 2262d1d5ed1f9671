#pragma once
// A control that raises onClick when pressed and released over it, while it is interactable.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace qm {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace qm
