#pragma once
// A sound as float PCM, interleaved when it has more than one channel. Clips are shared (a source,
// a one-shot in flight and the mixer's audio thread may all hold one) and never change once made.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 44100;

  AudioClip(std::string name, std::vector<float> samples, int channels = 1,
            int frequency = kDefaultFrequency);

  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels = 1,
                                           int frequency = kDefaultFrequency);
  // A clip of `frames` sample frames with no samples: it plays (and times, and is recorded) like any
  // other but gives no sound. For runs that never output sound, where making the samples is waste.
  static std::shared_ptr<AudioClip> Silent(std::string name, size_t frames, int channels = 1,
                                           int frequency = kDefaultFrequency);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  // Sample frames (one value per channel each).
  size_t samples() const { return _frames; }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(_frames) / _frequency); }
  // Empty for a silent clip.
  const std::vector<float>& data() const { return _data; }
  bool silent() const { return _data.empty(); }

 private:
  std::string _name;
  std::vector<float> _data;
  int _channels;
  int _frequency;
  size_t _frames;
};

}  // namespace qm
