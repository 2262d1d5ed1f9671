#pragma once
// The audio thread's half of the mixer: a fixed set of voices that follows the snapshots the main
// thread hands over, and the mixing of those voices into the device's stereo float buffer. Nothing
// here allocates, locks or logs, so it is safe inside the device callback.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/Limiter.h"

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
  float fade = 1.0f;    // 0 silent .. 1 full: a pause fades out and a resume fades in, so neither clicks
  bool active = false;  // false once a non-looping voice has run out
  uint32_t seek = 0;
};

class VoiceMixer {
 public:
  static constexpr size_t kMaxVoices = 64;
  static constexpr int kOutputChannels = 2;
  // A pause or a resume of a voice fades over this long.
  static constexpr float kPauseFadeSeconds = 0.005f;

  // Adds every active voice into `out` (`frames` interleaved stereo frames), advancing the voices;
  // loops wrap, and a non-looping voice that runs out becomes inactive. A paused voice fades out by
  // `fadeStep` a frame (1: at once) and then holds its place; a resumed one fades back in.
  static void MixVoices(MixVoice* voices, size_t count, float* out, int frames, float fadeStep = 1.0f);

  // Follows a snapshot: keeps the playheads of voices it already has, starts new ones at their
  // seek position, moves those whose seek changed, and drops those the snapshot no longer holds.
  void Apply(const std::vector<VoiceState>& snapshot, int outputFrequency);
  // Silence, the voices mixed in, the limiter applied.
  void Render(float* out, int frames);

  size_t voiceCount() const { return _count; }
  const MixVoice& voice(size_t i) const { return _voices[i]; }

 private:
  std::array<MixVoice, kMaxVoices> _voices{};
  std::array<MixVoice, kMaxVoices> _scratch{};
  size_t _count = 0;
  int _rate = 44100;
  Limiter _limiter;
};

}  // namespace qm
