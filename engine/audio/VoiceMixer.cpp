/*
 * Turns snapshots of wanted sounds into blocks of stereo samples. Apply rebuilds the voice table
 * by matching snapshot ids against the voices already held, so playhead, gain and pause fade carry
 * over. Render then clears the block, has MixVoices add and advance the voices, and sends the sum
 * through the limiter. The rate given to Apply also paces the fade and the limiter in Render.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace qm {

void VoiceMixer::MixVoices(MixVoice* voices, size_t count, float* out, int frames, float fadeStep) {
  if (frames <= 0) return;
  for (size_t vi = 0; vi < count; ++vi) {
    MixVoice& v = voices[vi];
    if (!v.active || !v.samples || v.frames == 0) continue;
    if (v.paused && v.fade <= 0.0f) continue;
    const int ch = v.channels;
    const size_t last = v.frames - 1;
    float g = v.gain;
    const float dg = (v.targetGain - v.gain) / static_cast<float>(frames);
    double pos = v.position;
    float fade = v.fade;
    for (int i = 0; i < frames; ++i) {
      fade = v.paused ? std::max(0.0f, fade - fadeStep) : std::min(1.0f, fade + fadeStep);
      if (fade <= 0.0f) break;  // faded out: the voice holds its place until resumed
      const size_t i0 = static_cast<size_t>(pos);
      // Past the last frame a loop blends towards frame 0, and a one-shot holds its last value:
      // with 4 frames, position 3.5 in a loop is half frame 3, half frame 0.
      const size_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
      const float frac = static_cast<float>(pos - static_cast<double>(i0));
      const float* a = v.samples + i0 * ch;
      const float* b = v.samples + i1 * ch;
      const float left = a[0] + (b[0] - a[0]) * frac;
      const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
      out[2 * i] += g * fade * left;
      out[2 * i + 1] += g * fade * right;
      g += dg;
      pos += v.step;
      if (pos >= static_cast<double>(v.frames)) {
        if (v.loop) {
          pos = std::fmod(pos, static_cast<double>(v.frames));
        } else {
          v.active = false;
          break;
        }
      }
    }
    v.position = pos;
    // Lands exactly on the target, even if the loop above stopped early, so rounding does not
    // carry into the next ramp.
    v.gain = v.targetGain;
    v.fade = fade;
  }
}

void VoiceMixer::Apply(const std::vector<VoiceState>& snapshot, int outputFrequency) {
  _rate = outputFrequency;
  size_t n = 0;
  for (const VoiceState& s : snapshot) {
    if (n == kMaxVoices) break;  // the oldest voices come first and keep sounding
    if (!s.clip || s.clip->silent()) continue;
    MixVoice* old = nullptr;
    for (size_t i = 0; i < _count; ++i)
      if (_voices[i].id == s.id) {
        old = &_voices[i];
        break;
      }
    MixVoice v = old ? *old : MixVoice{};
    const AudioClip& c = *s.clip;
    v.samples = c.data().data();
    v.frames = c.samples();
    v.channels = c.channels();
    // A 22050 Hz clip at pitch 1 advances 0.5 clip frames per frame of 44100 Hz output.
    v.step = std::max(0.0f, s.pitch) * static_cast<double>(c.frequency()) / outputFrequency;
    v.loop = s.loop;
    v.paused = s.paused;
    v.targetGain = std::max(0.0f, s.gain);
    if (!old || v.seek != s.seek) {
      if (!old) {
        v.id = s.id;
        v.gain = v.targetGain;
        v.fade = s.paused ? 0.0f : 1.0f;
        v.active = true;
      }
      // A seek also revives a voice that had run out.
      v.seek = s.seek;
      v.position = std::clamp(s.seekPosition * c.frequency(), 0.0, static_cast<double>(v.frames - 1));
      v.active = true;
    }
    // Built aside, because later snapshot entries still look up their old voices in _voices.
    _scratch[n++] = v;
  }
  std::copy(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(n), _voices.begin());
  _count = n;
}

void VoiceMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  const size_t values = static_cast<size_t>(frames) * kOutputChannels;
  std::memset(out, 0, values * sizeof(float));
  // At 44100 Hz the step is 1 / 220.5, so a full fade takes 221 frames.
  MixVoices(_voices.data(), _count, out, frames, 1.0f / (kPauseFadeSeconds * static_cast<float>(_rate)));
  _limiter.Process(out, frames, _rate);
}

}  // namespace qm
