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

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  // Sample frames (one value per channel each).
  size_t samples() const { return _frames; }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(_frames) / _frequency); }
  const std::vector<float>& data() const { return _data; }

 private:
  std::string _name;
  std::vector<float> _data;
  int _channels;
  int _frequency;
  size_t _frames;
};

}  // namespace qm
