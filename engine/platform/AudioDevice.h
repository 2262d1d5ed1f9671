#pragma once
// The sound output: interleaved float frames at a fixed rate, pulled by a callback. On the desktop
// the callback runs on SDL's audio thread; in the browser on the page's audio processing, which
// browsers start only after the player's first touch or key (Resume is called for those).
#include <cstdint>
#include <string>

namespace qm {

class AudioDevice {
 public:
  using Callback = void (*)(void* user, float* out, int frames);

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output; false with the reason in *error. The callback starts once Pause(false).
  bool Open(int frequency, int channels, int bufferFrames, Callback callback, void* user, std::string* error);
  // Waits for a callback in progress, then stops for good.
  void Close();
  void Pause(bool paused);
  bool isOpen() const { return _id != 0; }
  // The rate the device really runs at.
  int frequency() const { return _frequency; }

  // A user gesture happened (browser: audio may start now). Nothing to do on the desktop.
  static void UserGesture();

 private:
  uint32_t _id = 0;
  int _frequency = 0;
  bool _ownsSubsystem = false;
};

}  // namespace qm
