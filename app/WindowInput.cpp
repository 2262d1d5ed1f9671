/*
 * Reduces mouse and touch events to a single touch for the game, and raises the game's back and
 * stats signals for two keys. _fingerDown says whether a touch is in progress and _finger who owns
 * it; events from any other pointer are consumed without effect until the owner lets go or is
 * cancelled.
 */
#include "WindowInput.h"

#include "engine/bridge/Journal.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Letterbox.h"
#include "game/GameApp.h"

namespace qm {

bool WindowInput::Handle(const WindowEvent& e, Input& input, const Letterbox& box) {
  const glm::vec2 p = box.WindowToScreen({e.x, e.y});
  switch (e.type) {
    case WindowEvent::Type::KeyDown:
      // A held key acts once, and an ignored key still counts as handled.
      if (e.repeat || e.key == WindowKey::Other) break;
      Journal::Write("keys", {{"key", e.key == WindowKey::Escape ? "escape" : "f3"}});
      if (e.key == WindowKey::Escape) GameApp::onBack().Raise();
      if (e.key == WindowKey::F3) GameApp::onToggleStats().Raise();
      break;
    case WindowEvent::Type::PointerDown:
      // The left button is the finger; a press on the bars beside the game's screen is no touch.
      if (e.button == 1 && !_fingerDown && box.Contains({e.x, e.y})) {
        _fingerDown = true;
        _finger = -1;
        input.PointerDown(p);
      }
      break;
    case WindowEvent::Type::PointerMove:
      if (_fingerDown && _finger < 0) input.PointerMove(p);
      break;
    case WindowEvent::Type::PointerUp:
      if (e.button == 1 && _fingerDown && _finger < 0) {
        _fingerDown = false;
        input.PointerUp(p);
      }
      break;
    case WindowEvent::Type::TouchDown:
      // A second finger landing during a touch is ignored.
      if (!_fingerDown && box.Contains({e.x, e.y})) {
        _fingerDown = true;
        _finger = e.fingerId;
        input.PointerDown(p);
      }
      break;
    case WindowEvent::Type::TouchMove:
      if (_fingerDown && e.fingerId == _finger) input.PointerMove(p);
      break;
    case WindowEvent::Type::TouchUp:
      if (_fingerDown && e.fingerId == _finger) {
        _fingerDown = false;
        _finger = -1;
        input.PointerUp(p);
      }
      break;
    case WindowEvent::Type::TouchCancel:
      if (_fingerDown && e.fingerId == _finger) Cancel(input);
      break;
    default:
      return false;
  }
  return true;
}

// Does nothing without a touch in progress, so the game gets no cancel for a touch that never
// began.
void WindowInput::Cancel(Input& input) {
  if (!_fingerDown) return;
  _fingerDown = false;
  _finger = -1;
  input.Cancel();
}

}  // namespace qm
