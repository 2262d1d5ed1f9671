#pragma once
// The engine's audio service. Sources register with it; every frame it moves their playheads by
// unscaled game time and hands a snapshot of every live voice to the audio thread, which mixes
// them into the sound device. Game code never touches the audio thread: the only shared state is
// the snapshot hand-off (a brief lock the device callback only ever tries) and one atomic counter.
//
// When no device opens (no sound card, no driver), the mixer runs without output: sources, their
// timing and the record of started sounds behave exactly the same.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/Event.h"

namespace qm {

class AudioSource;

// One sound that was started: its clip, the object whose source played it, how, and when.
struct PlayedSound {
  std::string clip;
  std::string source;
  bool oneShot = false;  // PlayOneShot; otherwise the source's own clip (music, loops)
  double time = 0.0;     // game time
  float volume = 1.0f;
};

class AudioMixer : public EngineService {
 public:
  static constexpr int kOutputFrequency = 44100;
  static constexpr int kDeviceBufferFrames = 1024;
  // The record keeps this many sounds; the oldest go first.
  static constexpr size_t kRecordLimit = 4096;

  AudioMixer();
  ~AudioMixer() override;

  // Opens the default sound device. Without one, logs a line and stays silent; false then.
  bool OpenDevice();
  void CloseDevice();
  bool deviceOpen() const { return _device.isOpen(); }

  // Every sound started, oldest first.
  const std::deque<PlayedSound>& played() const { return _played; }
  std::vector<PlayedSound> DrainPlayed();
  void ClearPlayed() { _played.clear(); }
  Event<const PlayedSound&> onSoundStarted;

  // Renders `frames` stereo frames of what the sources hold now into `out`, as the device
  // callback would. For runs without a device (tests, tools); gives silence while one is open.
  void Pull(float* out, int frames);

  // Voices in the last snapshot (live, paused and just-ended ones).
  size_t voiceCount() const { return _voiceCount; }
  // The last snapshot the audio thread has taken up (0: none yet).
  uint64_t adoptedSnapshot() const { return _adopted.load(std::memory_order_acquire); }

  // For AudioSource.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  uint32_t NewVoiceId() { return ++_nextVoiceId; }
  void RecordStart(const AudioClip& clip, const AudioSource& source, bool oneShot, float volume);

 private:
  void Advance();
  void Publish();
  void Collect();
  void ReleaseRetained();
  static void DeviceCallback(void* user, float* out, int frames);
  void FillDevice(float* out, int frames);

  Engine* _engine;
  int _advanceHook = 0;
  int _publishHook = 0;
  std::vector<AudioSource*> _sources;
  uint32_t _nextVoiceId = 0;
  size_t _voiceCount = 0;
  std::deque<PlayedSound> _played;

  // Hand-off: three snapshot buffers rotate between the main thread (_building), the hand-off
  // slot (_pending) and the audio thread (_front); none is ever used by both at once.
  std::vector<VoiceState> _building;
  std::vector<VoiceState> _pending;
  std::vector<VoiceState> _front;
  std::mutex _handoff;
  bool _pendingFresh = false;
  uint64_t _pendingSerial = 0;
  uint64_t _frontSerial = 0;
  uint64_t _published = 0;
  std::atomic<uint64_t> _adopted{0};  // the snapshot the audio thread's voices now follow
  VoiceMixer _render;                 // the audio thread's, while a device is open

  // Clips the audio thread may still read, with the last snapshot that held them: they are kept
  // alive until the audio thread has moved past that snapshot.
  std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, uint64_t>> _retained;

  AudioDevice _device;
  int _deviceFrequency = kOutputFrequency;
  bool _devicePaused = false;
};

}  // namespace qm
