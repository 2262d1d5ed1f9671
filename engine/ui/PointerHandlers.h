#pragma once
// Interfaces a UI component implements to receive pointer events from the EventSystem. The event
// goes to the nearest object at or above the topmost raycast target that has a handler for it.
#include "engine/ui/PointerEventData.h"

namespace qm {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Released over the same object that received the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// OnBeginDrag on the first move of a press, OnDrag on every move, OnEndDrag on release or cancel.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace qm
