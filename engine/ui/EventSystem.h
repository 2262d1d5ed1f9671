#pragma once
// The UI event system: reads the first touch each frame (EarlyUpdate, after Input) and turns it into
// pointer events on the canvas. The press goes to the topmost raycast target under the finger (later
// siblings and higher canvases on top), handled by the nearest object at or above it with a handler;
// a release over the same object clicks it. The current selection is the last control pressed.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Tracked.h"
#include "engine/ui/PointerEventData.h"

namespace qm {

class Canvas;
class Graphic;

class EventSystem : public EngineService {
 public:
  static constexpr int kHookOrder = 0;  // after Input's sampling
  // A press becomes a drag once the finger has moved this far (pixels); until then it can still
  // click, so a shaky tap on a button inside a scroll view is a tap.
  float dragThreshold = 10.0f;

  EventSystem();
  ~EventSystem() override;

  static EventSystem& current() { return Engine::Current().Service<EventSystem>(); }

  Object* currentSelectedGameObject() const { return _selected.get(); }
  void SetSelectedGameObject(Object* o) { _selected = o; }

  // True when the first touch lies over an active raycast target (no touch: false).
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(const glm::vec2& screenPoint) const;
  // The topmost raycast target under a screen point, or none. Allocation-free.
  Graphic* RaycastTop(const glm::vec2& screenPoint) const;

  // Presses an object the way a finger would: down and up at the centre of its rect, through the
  // same path as a touch, so whatever lies on top there receives it. Reports whether the object's
  // own click handler ran and, if not, why.
  struct TapResult {
    bool clicked = false;
    std::string reason;       // empty when clicked
    Handle<Object> receiver;  // what received the press (may be a cover on top)
  };
  TapResult Tap(Object* target);

  // The frame's step; the EarlyUpdate hook calls it.
  void Process();

 private:
  void Down(const glm::vec2& screen);
  void Move(const glm::vec2& screen, const glm::vec2& delta);
  void Up(const glm::vec2& screen, bool canceled);

  Handle<Object> _selected;
  Handle<Object> _press;  // receives up and click
  Handle<Object> _drag;
  bool _clicked = false;  // set by Up when a click ran (for Tap's report)
  PointerEventData _data;
  mutable std::vector<Canvas*> _canvases;
  int _hook = -1;
};

}  // namespace qm
