#pragma once
// What the player's pointer, fingers and keys on a window (desktop or browser page) mean to the
// game: the left mouse button or the first finger down inside the letterboxed screen is the one
// touch; Escape is the back key, F3 the stats overlay.
#include <cstdint>

namespace qm {

class Input;
struct Letterbox;
struct WindowEvent;

class WindowInput {
 public:
  // Feeds one event to the input (positions are window pixels, origin bottom-left). Returns false
  // for events that are not input.
  bool Handle(const WindowEvent& e, Input& input, const Letterbox& box);
  // The finger was lost to the system (focus gone, page hidden): the touch is cancelled.
  void Cancel(Input& input);

 private:
  bool _fingerDown = false;
  int64_t _finger = -1;  // the touch that acts as the first finger; -1 for the mouse
};

}  // namespace qm
