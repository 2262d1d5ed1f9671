#pragma once
// The audio thread's half of the mixer: a fixed set of voices that follows the snapshots the main
// thread hands over, and the mixing of those voices into the device's stereo float buffer. Nothing
// here allocates, locks or logs, so it is safe inside the device callback.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class AudioClip;

// One sound as the main thread wants it this frame.
struct VoiceState {
  uint32_t id = 0;
  const AudioClip* clip = nullptr;
  float gain = 1.0f;   // volume x one-shot scale, 0 when muted
  float pitch = 1.0f;  // playback rate
  bool loop = false;
  bool paused = false;
  uint32_t seek = 0;          // changes whenever the main thread moves the playhead
  double seekPosition = 0.0;  // seconds into the clip, applied when `seek` changes
};

// One sound as the audio thread renders it.
struct MixVoice {
  uint32_t id = 0;
  const float* samples = nullptr;  // interleaved
  size_t frames = 0;
  int channels = 1;
  double step = 1.0;        // clip frames per output frame
  double position = 0.0;    // clip frames
  float gain = 1.0f;        // gain at the start of the next block
  float targetGain = 1.0f;  // gain at its end; ramping avoids zipper noise from fades
  bool loop = false;
  bool paused = false;
  bool active = false;  // false once a non-looping voice has run out
  uint32_t seek = 0;
};

class VoiceMixer {
 public:
  static constexpr size_t kMaxVoices = 64;
  static constexpr int kOutputChannels = 2;
  // Above the knee the output bends smoothly towards the ceiling instead of clipping.
  static constexpr float kLimiterKnee = 0.8f;
  static constexpr float kLimiterCeiling = 0.98f;

  // Adds every active, unpaused voice into `out` (`frames` interleaved stereo frames), advancing
  // the voices; loops wrap, and a non-looping voice that runs out becomes inactive.
  static void MixVoices(MixVoice* voices, size_t count, float* out, int frames);
  // The clipping guard: identity up to the knee, then a tanh shoulder up to the ceiling.
  static float Limit(float x);
  static void Limit(float* samples, size_t count);

  // Follows a snapshot: keeps the playheads of voices it already has, starts new ones at their
  // seek position, moves those whose seek changed, and drops those the snapshot no longer holds.
  void Apply(const std::vector<VoiceState>& snapshot, int outputFrequency);
  // Silence, the voices mixed in, the guard applied.
  void Render(float* out, int frames);

  size_t voiceCount() const { return _count; }
  const MixVoice& voice(size_t i) const { return _voices[i]; }

 private:
  std::array<MixVoice, kMaxVoices> _voices{};
  std::array<MixVoice, kMaxVoices> _scratch{};
  size_t _count = 0;
};

}  // namespace qm
