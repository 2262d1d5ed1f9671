/*
 * Holds one main voice and a list of one-shot voices as plain playback state, without touching
 * samples. Enabling registers the source with the mixer, which starting a sound requires;
 * disabling stops it and unregisters it. Each Advance moves the playheads by elapsed time and
 * retires voices that have ended, and CollectVoices turns what is left into the entries the mixer
 * renders.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qm {
namespace {
// A voice that has run out stays in the mix a little longer, so the audio thread, which runs a
// buffer or two behind, plays it to its real end instead of being cut off.
constexpr double kLinger = 0.25;
// Copies of one clip started this close together (in one frame) play the same wave in phase: they
// would only add up to a louder, clipping copy, so the later ones join the first.
constexpr double kStackWindow = 0.01;
}  // namespace

void AudioSource::Awake() { _mixer = &Engine::Current().Service<AudioMixer>(); }

void AudioSource::OnEnable() {
  if (!_registered && _mixer) {
    _mixer->Register(this);
    _registered = true;
  }
  // Registration has to come first, because Play refuses to start on an unregistered source.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_registered && _mixer) _mixer->Unregister(this);
  _registered = false;
}

void AudioSource::OnDestroy() {
  // The flag keeps a source that OnDisable already unregistered from being unregistered again.
  if (_registered && _mixer) _mixer->Unregister(this);
  _registered = false;
}

void AudioSource::StartVoice(Voice& v, std::shared_ptr<AudioClip> c, bool oneShot) {
  v = Voice{};
  v.id = _mixer->NewVoiceId();
  v.clip = std::move(c);
  v.oneShot = oneShot;
}

void AudioSource::Play() {
  if (!_registered) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) return;
  StartVoice(_main, clip, false);
  // The start time may have been set against another clip, so it is clamped again: 5 s on a 2 s
  // clip starts at 2 s, and the next Advance ends it unless it loops.
  _main.position = std::clamp(static_cast<double>(_startTime), 0.0, static_cast<double>(clip->length()));
  _hasMain = true;
  _startTime = 0.0f;
  _mixer->RecordStart(*clip, *this, false, Gain(_main));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
  if (!_registered) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!oneShotClip) return;
  const float scale = std::max(0.0f, volumeScale);
  for (Voice& started : _oneShots)
    if (started.clip == oneShotClip && started.endedFor < 0 && started.position < kStackWindow) {
      started.scale = std::max(started.scale, scale);        // the louder request is the one heard
      _mixer->RecordStart(*oneShotClip, *this, true, 0.0f);  // recorded, at the level it adds
      return;
    }
  Voice v;
  StartVoice(v, std::move(oneShotClip), true);
  // Set after StartVoice, which resets the whole voice, scale included.
  v.scale = scale;
  // Reads the clip through the voice, since oneShotClip has been moved from.
  _mixer->RecordStart(*v.clip, *this, true, Gain(v));
  _oneShots.push_back(std::move(v));
}

void AudioSource::Stop() {
  _hasMain = false;
  _main = Voice{};
  _oneShots.clear();
  _startTime = 0.0f;
}

void AudioSource::Pause() {
  if (MainSounding()) _main.paused = true;
  for (auto& v : _oneShots)
    if (v.endedFor < 0) v.paused = true;
}

void AudioSource::UnPause() {
  if (MainSounding()) _main.paused = false;
  for (auto& v : _oneShots) v.paused = false;
}

// Comparing clips makes a swap count at once: the source reports not playing even before the next
// Advance drops the old voice.
bool AudioSource::MainSounding() const { return _hasMain && _main.endedFor < 0 && _main.clip == clip; }
bool AudioSource::isPlaying() const { return MainSounding() && !_main.paused; }
bool AudioSource::isPaused() const { return MainSounding() && _main.paused; }

float AudioSource::time() const { return MainSounding() ? static_cast<float>(_main.position) : _startTime; }

void AudioSource::SetTime(float seconds) {
  const float len = clip ? clip->length() : 0.0f;
  const float t = std::clamp(seconds, 0.0f, len);
  if (MainSounding()) {
    _main.position = t;
    ++_main.seek;
  } else {
    _startTime = t;
  }
}

size_t AudioSource::oneShotCount() const {
  return static_cast<size_t>(
      std::count_if(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return v.endedFor < 0; }));
}

float AudioSource::ClampedPitch() const { return std::clamp(pitch, 0.0f, 3.0f); }

float AudioSource::Gain(const Voice& v) const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * v.scale;
}

void AudioSource::Advance(double seconds) {
  if (_hasMain && _main.clip != clip) {  // the clip was swapped under it
    _hasMain = false;
    _main = Voice{};
  }
  // Pitch scales the playhead but not the linger time below: at pitch 2, a 0.1 s frame moves the
  // position 0.2 s.
  const double step = seconds * ClampedPitch();
  auto advance = [&](Voice& v, bool loops) {
    if (v.endedFor >= 0) {
      v.endedFor += seconds;
      return;
    }
    if (v.paused) return;
    v.position += step;
    const double len = v.clip->length();
    if (v.position < len) return;
    if (loops && len > 0) {
      // Keeps the overshoot so loops stay in time: in a 2 s clip, 1.9 s plus a 0.25 s step wraps
      // to 0.15 s.
      v.position = std::fmod(v.position, len);
    } else {
      v.endedFor = 0.0;
      v.position = 0.0;
    }
  };
  if (_hasMain) {
    advance(_main, loop);
    if (_main.endedFor > kLinger) {
      _hasMain = false;
      _main = Voice{};
    }
  }
  for (auto& v : _oneShots) advance(v, false);
  std::erase_if(_oneShots, [](const Voice& v) { return v.endedFor > kLinger; });
}

void AudioSource::CollectVoices(std::vector<VoiceState>& out) const {
  auto emit = [&](const Voice& v, bool loops) {
    VoiceState s;
    s.id = v.id;
    s.clip = v.clip.get();
    s.gain = Gain(v);
    s.pitch = ClampedPitch();
    // An ended voice is never reported as looping, so turning loop on while it lingers does not
    // restart it.
    s.loop = loops && v.endedFor < 0;
    s.paused = v.paused;
    s.seek = v.seek;
    s.seekPosition = v.position;
    out.push_back(s);
  };
  if (_hasMain) emit(_main, loop);
  for (const auto& v : _oneShots) emit(v, false);
}

}  // namespace qm
