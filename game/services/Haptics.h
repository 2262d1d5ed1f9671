#pragma once
// The device's haptic feedback, behind a small interface: the game asks for a light or a medium
// tap and the device does what it can. The running engine holds one; by default a recording over
// the desktop's, so the automation bridge and tests can see every request.
//
// The recording and desktop implementations are small enough to live here with the interface.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace qm {

class RecordingHaptics;

class Haptics {
 public:
  // Android's view haptic feedback constants: CONTEXT_CLICK and VIRTUAL_KEY.
  enum class Feedback { Light = 6, Medium = 1 };
  // "light", "medium".
  static const char* Name(Feedback f);

  virtual ~Haptics() = default;
  virtual void Perform(Feedback f) = 0;

  // The current engine's haptics (made on first use).
  static Haptics& Current();
  // Replaces them for the current engine; nullptr puts the default back.
  static void SetCurrent(std::unique_ptr<Haptics> haptics);
  // The current haptics when they are a recording (they are by default), else nullptr.
  static RecordingHaptics* Recording();
};

// Records every request ("light", "medium"), then passes it on to the device it wraps, if any.
class RecordingHaptics : public Haptics {
 public:
  explicit RecordingHaptics(std::unique_ptr<Haptics> device = nullptr);
  void Perform(Feedback f) override;
  const std::vector<std::string>& requests() const { return _requests; }
  std::vector<std::string> Drain();
  Event<const std::string&> onRequest;

 private:
  std::unique_ptr<Haptics> _device;
  std::vector<std::string> _requests;
};

// The platform's feedback motor: a connected game controller on the desktop, the phone's vibration
// in the browser.
class DesktopHaptics : public Haptics {
 public:
  ~DesktopHaptics() override;
  void Perform(Feedback f) override;
};

}  // namespace qm
