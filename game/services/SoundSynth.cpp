/*
 * Renders tones and filtered noise into a mono float buffer and turns it into a clip. Each Add
 * shapes its sound with its own envelope and sums it onto what is there; Normalize and FadeEnds
 * work on that sum, so they belong after the last Add or Mix. Sines come from one shared table. A
 * thread-local flag, read in the constructor, decides whether a synth holds samples; without them
 * the buffer stays empty and the loops have nothing to do.
 */
#include "game/services/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qm {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 4096;
constexpr double kInvTwoPi = 1.0 / (2.0 * kPi);

// The extra entry closes the cycle, so interpolation can read entry i + 1 even from index 4095.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

inline float FastSin(double cycles) {
  static const auto& table = SineTable();
  // Wrap into [0, 1) without std::floor, which is a library call on plain x86-64.
  long whole = static_cast<long>(cycles);
  // The cast rounds towards zero, so negative input needs one less: -0.25 gives whole -1 and a
  // position of 0.75, entry 3072.
  if (cycles < static_cast<double>(whole)) --whole;
  const double pos = (cycles - static_cast<double>(whole)) * kTableSize;
  const int i = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// A phase as a 32-bit fraction of a cycle: it wraps by itself, and the table index is its top bits.
constexpr double kCycle = 4294967296.0;
constexpr int kFracBits = 32 - 12;  // 4096 entries
static_assert(kTableSize == 1 << (32 - kFracBits));
inline float FixedSin(uint32_t phase) {
  static const auto& table = SineTable();
  // The top 12 bits pick the entry, the low 20 the way to the next. A quarter cycle, 1 << 30,
  // gives entry 1024, the crest.
  const uint32_t i = phase >> kFracBits;
  const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
  return table[i] + (table[i + 1] - table[i]) * frac;
}
inline uint32_t ToPhase(double cycles) {
  return static_cast<uint32_t>(static_cast<int64_t>(cycles * kCycle));  // wraps, negatives included
}

// Band-limiting correction around a jump of a saw or square wave (polyBLEP).
float Blep(double t, double dt) {
  // t is the phase in cycles and dt its step per sample; samples further than one step from the
  // jump stay as they are. At t = 0 the saw's -1 has -1 subtracted and lands on 0, the middle of
  // the jump.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

}  // namespace

namespace {
thread_local bool t_lengthsOnly = false;
}

// The previous value is kept and put back, so scopes can nest. Synths built before this one keep
// their own _silent.
SoundSynth::LengthsOnly::LengthsOnly() : _was(t_lengthsOnly) { t_lengthsOnly = true; }
SoundSynth::LengthsOnly::~LengthsOnly() { t_lengthsOnly = _was; }

// A seed of 0 is replaced because xorshift never leaves 0. The frame count is set even without
// samples, since ToClip needs it.
SoundSynth::SoundSynth(float seconds, uint32_t seed, int rate)
    : _frames(static_cast<size_t>(std::max(0.0f, seconds) * rate)),
      _silent(t_lengthsOnly),
      _seed(seed ? seed : 1),
      _rate(rate) {
  if (!_silent) _data.assign(_frames, 0.0f);
}

float SoundSynth::Note(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float SoundSynth::Sin(double cycles) { return FastSin(cycles); }

// Each call moves the state on, so adding a burst changes the noise of those added after it to the
// same synth.
float SoundSynth::NextNoise() {
  // xorshift32: cheap, repeatable white noise in [-1, 1).
  _seed ^= _seed << 13;
  _seed ^= _seed >> 17;
  _seed ^= _seed << 5;
  return static_cast<float>(_seed) / 2147483648.0f - 1.0f;
}

void SoundSynth::Add(const Tone& t) {
  const size_t begin = static_cast<size_t>(std::max(0.0f, t.start) * _rate);
  const size_t count = static_cast<size_t>(std::max(0.0f, t.length) * _rate);
  // The end is cut to the buffer but count is not, so the glide and the release keep the timing of
  // the full length.
  const size_t end = std::min(_data.size(), begin + count);
  if (begin >= end || t.freq <= 0) return;
  // Per-sample factors instead of exp/pow per sample: glides, decays and FM depth are geometric.
  const double glideStep = t.freqEnd > 0 ? std::exp(std::log(t.freqEnd / t.freq) / count) : 1.0;
  const double decayStep = t.decay > 0 ? std::exp(-1.0 / (t.decay * _rate)) : 1.0;
  const double fmStep = t.fmDecay > 0 ? std::exp(-1.0 / (t.fmDecay * _rate)) : 1.0;
  const double vibDepth = t.vibratoCents / 1200.0 * std::log(2.0);  // small: 2^x ~ 1 + x ln 2
  const double detune = std::pow(2.0, t.detuneCents / 1200.0);
  const uint32_t vibStep = static_cast<uint32_t>(t.vibratoHz / _rate * kCycle);
  const size_t attack = static_cast<size_t>(t.attack * _rate);
  const size_t release = static_cast<size_t>(t.release * _rate);
  const double perHz = kCycle / _rate;
  double f = t.freq, decay = 1.0, index = t.fmIndex * kInvTwoPi;
  // The second oscillator starts a quarter cycle ahead, so the pair does not begin in step.
  uint32_t phase = 0, phase2 = 1u << 30, modPhase = 0, vibPhase = 0;
  auto wave = [&](uint32_t ph, double step) -> float {
    switch (t.wave) {
      case Wave::Sine:
        return FixedSin(ph);
      case Wave::Triangle: {
        const float x = static_cast<float>(ph) * (1.0f / 4294967296.0f);
        return 4.0f * std::fabs(x - 0.5f) - 1.0f;
      }
      case Wave::Saw: {
        const double x = ph / kCycle;
        return static_cast<float>(2.0 * x - 1.0) - Blep(x, step);
      }
      case Wave::Square: {
        const double x = ph / kCycle;
        float sq = x < 0.5 ? 1.0f : -1.0f;
        sq += Blep(x, step);
        sq -= Blep((ph + (1u << 31)) / kCycle, step);
        return sq;
      }
    }
    return 0.0f;
  };
  for (size_t i = begin; i < end; ++i) {
    const size_t k = i - begin;
    double fi = f;
    if (vibDepth > 0) {
      fi *= 1.0 + vibDepth * FixedSin(vibPhase);
      vibPhase += vibStep;
    }
    const uint32_t inc = static_cast<uint32_t>(fi * perHz);
    const double dt = fi / _rate;
    float v;
    if (t.fmRatio > 0) {
      // The depth was converted from radians to cycles, the unit of the phases. The tone's wave
      // setting plays no part on this path.
      v = FixedSin(phase + ToPhase(index * FixedSin(modPhase)));
      modPhase += static_cast<uint32_t>(fi * t.fmRatio * perHz);
      index *= fmStep;
    } else {
      v = wave(phase, dt);
    }
    if (t.detuneCents != 0.0f) {
      // Averaging keeps the pair within the range of a single oscillator.
      v = 0.5f * (v + wave(phase2, dt * detune));
      phase2 += static_cast<uint32_t>(fi * detune * perHz);
    }
    phase += inc;
    double env = decay;
    // The decay stands still while the attack rises, so the fall starts from full level.
    if (k < attack) {
      env *= static_cast<double>(k) / attack;
    } else {
      decay *= decayStep;
    }
    const size_t left = count - k;
    if (left < release) env *= static_cast<double>(left) / release;
    _data[i] += static_cast<float>(t.amp * env) * v;
    f *= glideStep;
  }
}

void SoundSynth::Add(const Noise& n) {
  const size_t begin = static_cast<size_t>(std::max(0.0f, n.start) * _rate);
  const size_t count = static_cast<size_t>(std::max(0.0f, n.length) * _rate);
  const size_t end = std::min(_data.size(), begin + count);
  if (begin >= end) return;
  const double sweepStep = n.cutoffEnd > 0 ? std::exp(std::log(n.cutoffEnd / n.cutoff) / count) : 1.0;
  const double decayStep = n.decay > 0 ? std::exp(-1.0 / (n.decay * _rate)) : 1.0;
  const size_t attack = static_cast<size_t>(n.attack * _rate);
  const size_t release = static_cast<size_t>(n.release * _rate);
  const float damp = 1.0f / std::max(0.5f, n.resonance);
  // The state-variable filter stays stable below about a fifth of the sample rate.
  auto coefficient = [this](double fc) {
    // The ceiling follows the rate: at 22050 it is 0.18 * 22050 = 3969 Hz, and a higher cutoff is
    // held there.
    return static_cast<float>(2.0 *
                              std::sin(kPi * std::clamp(fc, 20.0, std::min(8000.0, 0.18 * _rate)) / _rate));
  };
  double fc = n.cutoff, decay = 1.0;
  float f = coefficient(fc);
  float low = 0, band = 0;
  for (size_t i = begin; i < end; ++i) {
    const size_t k = i - begin;
    if (sweepStep != 1.0 && (k & 31) == 0) {  // a sweep is slow next to the sample rate
      f = coefficient(fc);
    }
    fc *= sweepStep;
    const float in = NextNoise();
    // The order matters: low takes the previous band, high the new low, and band the new high.
    low += f * band;
    const float high = in - low - damp * band;
    band += f * high;
    const float out = n.filter == Filter::Low ? low : n.filter == Filter::High ? high : band;
    double env = decay;
    if (k < attack) {
      env *= static_cast<double>(k) / attack;
    } else {
      decay *= decayStep;
    }
    const size_t left = count - k;
    if (left < release) env *= static_cast<double>(left) / release;
    _data[i] += static_cast<float>(n.amp * env) * out;
  }
}

void SoundSynth::Mix(const std::vector<float>& other, float start, float gain, bool wrap) {
  // This also keeps the modulo below from dividing by zero.
  if (_data.empty()) return;
  size_t at = static_cast<size_t>(std::max(0.0f, start) * _rate);
  if (wrap) at %= _data.size();
  size_t done = 0;
  // Contiguous runs (one, or two when the tail wraps to the start), so the adds vectorise.
  while (done < other.size() && at < _data.size()) {
    const size_t run = std::min(other.size() - done, _data.size() - at);
    float* dst = _data.data() + at;
    const float* src = other.data() + done;
    for (size_t i = 0; i < run; ++i) dst[i] += gain * src[i];
    done += run;
    if (!wrap) break;
    at = 0;
  }
}

void SoundSynth::Normalize(float peak) {
  float top = 0.0f;
  for (float s : _data) top = std::max(top, std::fabs(s));
  // An all-zero buffer has no peak to scale, and the division below would give infinity.
  if (top <= 0.0f) return;
  const float k = peak / top;
  for (float& s : _data) s *= k;
}

void SoundSynth::FadeEnds(float seconds) {
  // At most half the buffer, so the fades never overlap. The first factor is 0, which silences
  // both outermost samples.
  const size_t n = std::min(_data.size() / 2, static_cast<size_t>(seconds * _rate));
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    _data[i] *= k;
    _data[_data.size() - 1 - i] *= k;
  }
}

std::shared_ptr<AudioClip> SoundSynth::ToClip(std::string name) const {
  // The length comes from _frames because the buffer is empty here.
  if (_silent) return AudioClip::Silent(std::move(name), _frames, 1, _rate);
  return AudioClip::Create(std::move(name), _data, 1, _rate);
}

}  // namespace qm
