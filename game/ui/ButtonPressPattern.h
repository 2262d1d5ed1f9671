#pragma once
// The press feedback that screens, dialogs and tab pages share: the pressed control (the event
// system's current selection) pops from 0.9 to ScaleTo and back while the input blocker is up for
// ScaleTime x 3000 ms, and a screen may lock its own buttons for a while. Each screen keeps its
// own ScaleTo, ScaleTime, btn and seq through this mix-in and writes its own ButtonInteraction.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

namespace qm {

class Button;

class ButtonPressPattern {
 public:
  float ScaleTo = 1.2f;
  float ScaleTime = 0.1f;
  Handle<Object> btn;
  Sequence seq;

  // The press animation on the control that received the click; nothing when none is selected.
  Task<> ScaleBtn();
  // Disables every listed button for `ms`, then enables them all again, whatever they were, unless
  // another lock still holds one: each button comes back when the last lock on it ends.
  static Task<> StopEnableOtherButtonInUI(std::vector<Handle<Button>> buttons, int ms);
  // Some lock holds the button.
  static bool ButtonHeld(const Button* button);
};

}  // namespace qm
