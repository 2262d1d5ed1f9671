#pragma once
// Touch input. The app's window events (the mouse is one finger) and the automation bridge feed raw
// pointer events; the EarlyUpdate hook turns them into this frame's touch. Each Began, Ended and
// Canceled is seen by exactly one frame: a press and release that arrive between two frames become a
// Began frame followed by an Ended frame, never a lost tap.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

namespace qm {

class Input : public EngineService {
 public:
  // Runs before the UI event system in EarlyUpdate.
  static constexpr int kHookOrder = -100;

  Input();
  ~Input() override;

  // This frame's view, for game code.
  static int touchCount() { return Get().TouchCount(); }
  static Touch GetTouch(int index) { return Get().TouchAt(index); }
  static Input& Get() { return Engine::Current().Service<Input>(); }

  int TouchCount() const { return _touching ? 1 : 0; }
  // Index 0 is the only finger; any other index logs an error and gives a cancelled touch.
  Touch TouchAt(int index) const;

  // Raw events, applied at the next frame's sample (window events, the automation bridge, tests).
  void PointerDown(const glm::vec2& position);
  void PointerMove(const glm::vec2& position);
  void PointerUp(const glm::vec2& position);
  void PointerUp();  // at the last known position
  // The automation bridge's two verbs: put the first finger at a point for the next frame (a press
  // when it is not down yet, a move when it is) and lift it.
  void SetTouch(const glm::vec2& position) { _rawDown ? PointerMove(position) : PointerDown(position); }
  void Release() {
    if (_rawDown) PointerUp();
  }
  // The system stopped tracking the finger (focus lost).
  void Cancel();
  bool pointerHeld() const { return _rawDown; }
  // Drops every pending event and the current touch.
  void Clear();

  // Turns pending events into this frame's touch; the EarlyUpdate hook calls it.
  void Sample();

 private:
  enum class RawKind { Down, Move, Up, Cancel };
  struct RawEvent {
    RawKind kind;
    glm::vec2 position;
  };

  std::vector<RawEvent> _pending;
  bool _rawDown = false;
  glm::vec2 _rawPosition{0.0f};
  bool _touching = false;  // the frame's touch exists
  Touch _touch;
  int _hook = -1;
};

}  // namespace qm
