#pragma once
// The device's own feedback motor, as far as the platform has one: a connected game controller's
// rumble on the desktop (once the app has started SDL's controller support), the phone's vibration
// in the browser. Does nothing where there is none.
namespace qm {

class HapticDevice {
 public:
  // A short pulse: strength 0..1, length in milliseconds.
  static void Pulse(float strength, int milliseconds);
  // Lets go of what Pulse opened.
  static void Release();
};

}  // namespace qm
