#pragma once
// The game's two haptic taps. Both obey the player's "isVibrateOn", read at every call.
namespace qm {

class Vibration {
 public:
  // Button presses, arriving resources and other small events.
  static void LightVibrate();
  // Three goods matching, the level-complete animation.
  static void MediumVibrate();
};

}  // namespace qm
