#pragma once
// A small synthesiser for the game's sounds: a mono buffer that tones (plain waves, FM, glides,
// vibrato) and filtered noise bursts are added into, each with an attack, an exponential decay and
// a release. Everything is deterministic: the same calls give the same samples on every machine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace qm {

class SoundSynth {
 public:
  static constexpr int kRate = AudioClip::kDefaultFrequency;

  enum class Wave { Sine, Triangle, Square, Saw };
  enum class Filter { Low, Band, High };

  struct Tone {
    float start = 0.0f;  // seconds into the buffer
    float length = 0.2f;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // > 0: glides there (exponentially) over the length
    float amp = 0.5f;
    float attack = 0.004f;
    float decay = 0.0f;  // time constant of the exponential fall; 0 holds the level
    float release = 0.02f;
    Wave wave = Wave::Sine;
    float fmRatio = 0.0f;  // > 0: a sine modulator at freq x ratio
    float fmIndex = 0.0f;  // its depth in radians
    float fmDecay = 0.0f;  // time constant of the depth's fall; 0 holds it
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float detuneCents = 0.0f;  // != 0: a second oscillator this far off, for a chorus
  };
  struct Noise {
    float start = 0.0f;
    float length = 0.2f;
    float amp = 0.3f;
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.02f;
    Filter filter = Filter::Band;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;  // > 0: sweeps there (exponentially)
    float resonance = 1.0f;  // 0.5 soft .. 8 sharp
  };

  explicit SoundSynth(float seconds, uint32_t seed = 1, int rate = kRate);

  // While one lives on this thread, new synths only measure: they make no samples, every add is a
  // no-op and ToClip gives a silent clip of the same length (for runs that never play sound).
  class LengthsOnly {
   public:
    LengthsOnly();
    ~LengthsOnly();
    LengthsOnly(const LengthsOnly&) = delete;
    LengthsOnly& operator=(const LengthsOnly&) = delete;

   private:
    bool _was;
  };

  void Add(const Tone& t);
  void Add(const Noise& n);
  // Mixes `other` in at `start` seconds; past the end it wraps to the start when `wrap` is set
  // (loops), and is cut off otherwise.
  void Mix(const std::vector<float>& other, float start, float gain = 1.0f, bool wrap = false);
  // Scales so that the highest peak sits at `peak` (linear).
  void Normalize(float peak);
  // Short fades at both ends, so a clip never starts or stops with a click.
  void FadeEnds(float seconds = 0.002f);

  size_t frames() const { return _frames; }
  int rate() const { return _rate; }
  const std::vector<float>& data() const { return _data; }
  std::vector<float>& data() { return _data; }
  std::shared_ptr<AudioClip> ToClip(std::string name) const;

  // Equal temperament: MIDI note to Hz (69 = A4 = 440 Hz).
  static float Note(float midi);
  // sin(2 pi x) from a table; x in cycles.
  static float Sin(double cycles);

 private:
  float NextNoise();
  std::vector<float> _data;  // empty when only measuring
  size_t _frames;
  bool _silent;
  uint32_t _seed;
  int _rate;
};

}  // namespace qm
