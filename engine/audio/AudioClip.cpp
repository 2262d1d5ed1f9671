/*
 * Builds clips from samples or from a bare frame count, forcing the channel count to 1 or 2 and
 * replacing a non-positive frequency with the default.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace qm {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(samples)),
      _channels(std::clamp(channels, 1, 2)),
      _frequency(frequency > 0 ? frequency : kDefaultFrequency) {
  // A trailing partial frame cannot be played; drop it rather than read past the end later.
  _data.resize(_data.size() - _data.size() % static_cast<size_t>(_channels));
  // Five stereo values leave two frames: the resize keeps four values, and 4 / 2 = 2.
  _frames = _data.size() / static_cast<size_t>(_channels);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, size_t frames, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, channels, frequency);
  // The constructor derived zero frames from the empty samples, so the count is set afterwards;
  // length() then gives a duration while silent() stays true.
  clip->_frames = frames;
  return clip;
}

}  // namespace qm
