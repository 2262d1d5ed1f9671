/*
 * Turns raw pointer events, which may arrive several at a time, into one touch with one phase per
 * frame. The pointer calls update the raw state at once and append to a queue; Sample, hooked into
 * EarlyUpdate, consumes that queue and is where phases are assigned. Events it leaves behind wait
 * for the next frame.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"

namespace qm {

Input::Input() {
  _pending.reserve(16);
  _hook = Engine::Current().AddHook(
      FramePhase::EarlyUpdate, [this] { Sample(); }, kHookOrder);
}

Input::~Input() {
  // The hook captures this, so it must be withdrawn before the object goes away.
  if (Engine::HasCurrent()) Engine::Current().RemoveHook(_hook);
}

Touch Input::TouchAt(int index) const {
  if (index != 0 || !_touching) {
    Log::Error("Input.GetTouch({}): no such touch (touchCount is {})", index, TouchCount());
    return Touch{};
  }
  return _touch;
}

void Input::PointerDown(const glm::vec2& position) {
  _rawDown = true;
  _rawPosition = position;
  _pending.push_back({RawKind::Down, position});
}

void Input::PointerMove(const glm::vec2& position) {
  _rawPosition = position;
  _pending.push_back({RawKind::Move, position});
}

void Input::PointerUp(const glm::vec2& position) {
  _rawDown = false;
  _rawPosition = position;
  _pending.push_back({RawKind::Up, position});
}

void Input::PointerUp() { PointerUp(_rawPosition); }

void Input::Cancel() {
  _rawDown = false;
  _pending.push_back({RawKind::Cancel, _rawPosition});
}

void Input::Clear() {
  _pending.clear();
  _rawDown = false;
  // The touch vanishes without an Ended or Canceled phase.
  _touching = false;
}

void Input::Sample() {
  // A finger that ended or was cancelled last frame is gone now.
  if (_touching && (_touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Canceled))
    _touching = false;

  size_t used = 0;
  if (!_touching) {
    // Hover moves and stray releases mean nothing without a finger down; a press starts a touch and
    // leaves what follows it for the next frames.
    while (used < _pending.size()) {
      const RawEvent e = _pending[used++];
      if (e.kind == RawKind::Down) {
        _touching = true;
        _touch.fingerId = 0;
        _touch.position = e.position;
        _touch.deltaPosition = glm::vec2(0.0f);
        _touch.phase = TouchPhase::Began;
        // A press and release queued together therefore show as Began in one frame and Ended in
        // the next, so a quick tap is not lost.
        break;
      }
    }
  } else {
    // Moves are merged: from (10, 10) through (12, 10) to (15, 10) gives a delta of (5, 0). A
    // further Down is consumed without effect while a finger is down.
    const glm::vec2 before = _touch.position;
    TouchPhase phase = TouchPhase::Stationary;
    while (used < _pending.size()) {
      const RawEvent e = _pending[used++];
      if (e.kind == RawKind::Move) {
        _touch.position = e.position;
      } else if (e.kind == RawKind::Up) {
        _touch.position = e.position;
        phase = TouchPhase::Ended;
        break;
      } else if (e.kind == RawKind::Cancel) {
        phase = TouchPhase::Canceled;
        break;
      }
    }
    // Compares end points, so a finger that moves away and back within one frame counts as
    // stationary.
    if (phase == TouchPhase::Stationary && _touch.position != before) phase = TouchPhase::Moved;
    _touch.deltaPosition = _touch.position - before;
    _touch.phase = phase;
  }
  _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace qm
