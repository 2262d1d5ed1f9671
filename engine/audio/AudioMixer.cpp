/*
 * Moves the sources' playheads early in the frame and, in the render phase, copies their voices
 * into a snapshot for the device callback. Snapshots pass between threads by swapping vectors: the
 * main thread fills one, a locked slot holds the newest, and the callback takes it when it gets
 * the lock. A serial number goes with each snapshot and comes back through an atomic, which tells
 * the main thread when clips no source holds any more can be let go. Without a device, the same
 * voices can be rendered on demand.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/bridge/Journal.h"
#include "engine/platform/Log.h"

namespace qm {

AudioMixer::AudioMixer() : _engine(&Engine::Current()) {
  _building.reserve(VoiceMixer::kMaxVoices);
  _pending.reserve(VoiceMixer::kMaxVoices);
  _front.reserve(VoiceMixer::kMaxVoices);
  // Playheads move first thing in the frame; the snapshot goes out after everything that can
  // start, stop or fade a sound has run.
  _advanceHook = _engine->AddHook(
      FramePhase::EarlyUpdate, [this] { Advance(); }, -100);
  _publishHook = _engine->AddHook(
      FramePhase::Render, [this] { Publish(); }, -100);
}

AudioMixer::~AudioMixer() {
  // The device goes first because its callback works on this object's buffers.
  CloseDevice();
  _engine->RemoveHook(_advanceHook);
  _engine->RemoveHook(_publishHook);
  // With a null mixer, a source that outlives this object skips Unregister when it is disabled or
  // destroyed.
  for (AudioSource* s : _sources) s->_mixer = nullptr;
}

bool AudioMixer::OpenDevice() {
  if (_device.isOpen()) return true;
  std::string why;
  if (!_device.Open(kOutputFrequency, VoiceMixer::kOutputChannels, kDeviceBufferFrames,
                    &AudioMixer::DeviceCallback, this, &why)) {
    Log::Warning("Audio device unavailable: {}; running without sound", why);
    return false;
  }
  _deviceFrequency = _device.frequency();
  _render = VoiceMixer{};
  {
    std::lock_guard<std::mutex> lock(_handoff);
    _pending.clear();
    _front.clear();
    _pendingFresh = false;
  }
  Log::Info("Audio device opened: {} Hz, {} channels", _deviceFrequency, VoiceMixer::kOutputChannels);
  // Fills the hand-off slot before playback is let go, so the first buffer can already carry the
  // live voices.
  Publish();
  _device.Pause(false);
  _devicePaused = false;
  return true;
}

void AudioMixer::CloseDevice() {
  if (!_device.isOpen()) return;
  _device.Close();
  // Cleared only after the device is closed, since the callback reads these clips' samples through
  // raw pointers.
  _retained.clear();
  _render = VoiceMixer{};
}

std::vector<PlayedSound> AudioMixer::DrainPlayed() {
  std::vector<PlayedSound> out(_played.begin(), _played.end());
  _played.clear();
  return out;
}

void AudioMixer::Register(AudioSource* s) {
  if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) _sources.push_back(s);
}

void AudioMixer::Unregister(AudioSource* s) { std::erase(_sources, s); }

void AudioMixer::RecordStart(const AudioClip& clip, const AudioSource& source, bool oneShot, float volume) {
  PlayedSound p{clip.name(), source.gameObject() ? source.gameObject()->name() : std::string(), oneShot,
                Time::timeAsDouble(), volume};
  if (_played.size() >= kRecordLimit) _played.pop_front();
  _played.push_back(p);
  Journal::Write("sounds", {{"clip", p.clip},
                            {"kind", oneShot ? "oneshot" : "music"},
                            {"source", p.source},
                            {"volume", p.volume}});
  // Handlers run once the sound is in the record, so one that calls DrainPlayed gets this sound
  // too.
  onSoundStarted.Raise(p);
}

void AudioMixer::Advance() {
  const double dt = Time::unscaledDeltaTime();
  // A source may stop another from its own update; iterate over a copy.
  std::vector<AudioSource*> sources = _sources;
  // Each pointer is looked up in the live list before it is used, so a source unregistered earlier
  // in this pass is skipped.
  for (AudioSource* s : sources)
    if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->Advance(dt);
}

void AudioMixer::Collect() {
  _building.clear();
  for (const AudioSource* s : _sources) s->CollectVoices(_building);
  _voiceCount = _building.size();
}

void AudioMixer::Publish() {
  // Runs without a device too, which keeps voiceCount() current.
  Collect();
  if (!_device.isOpen()) return;
  // The device stops while the game is paused (a minimised window).
  if (_engine->paused() != _devicePaused) {
    _devicePaused = _engine->paused();
    _device.Pause(_devicePaused);
  }
  ++_published;
  for (const AudioSource* s : _sources) {
    auto keep = [&](const AudioSource::Voice& v) {
      // While a source holds the clip, its serial moves forward each time; after that it stands
      // still and the entry can expire.
      if (v.clip) _retained[v.clip.get()] = {v.clip, _published};
    };
    if (s->_hasMain) keep(s->_main);
    for (const auto& v : s->_oneShots) keep(v);
  }
  {
    std::lock_guard<std::mutex> lock(_handoff);
    // If the callback never took the previous snapshot, that one comes back in _building and the
    // next Collect clears it.
    std::swap(_building, _pending);
    _pendingSerial = _published;
    _pendingFresh = true;
  }
  ReleaseRetained();
}

void AudioMixer::ReleaseRetained() {
  const uint64_t adopted = _adopted.load(std::memory_order_acquire);
  for (auto it = _retained.begin(); it != _retained.end();) {
    // A clip last held by snapshot 7 stays while _adopted is 7 and goes at 8, when the callback
    // follows voices without it. Erasing here also keeps the freeing of samples off the audio
    // thread.
    if (it->second.second < adopted)
      it = _retained.erase(it);
    else
      ++it;
  }
}

void AudioMixer::Pull(float* out, int frames) {
  if (frames <= 0) return;
  // With a device open, _render belongs to the audio thread and must not be touched from here.
  if (_device.isOpen()) {
    std::memset(out, 0, static_cast<size_t>(frames) * VoiceMixer::kOutputChannels * sizeof(float));
    return;
  }
  Collect();
  _render.Apply(_building, kOutputFrequency);
  _render.Render(out, frames);
}

void AudioMixer::DeviceCallback(void* user, float* out, int frames) {
  static_cast<AudioMixer*>(user)->FillDevice(out, frames);
}

void AudioMixer::FillDevice(float* out, int frames) {
  bool adopt = false;
  // Never wait for the main thread: if it is mid hand-off, keep the voices we have.
  if (_handoff.try_lock()) {
    if (_pendingFresh) {
      std::swap(_front, _pending);
      _frontSerial = _pendingSerial;
      _pendingFresh = false;
      adopt = true;
    }
    _handoff.unlock();
  }
  if (adopt) {
    _render.Apply(_front, _deviceFrequency);
    // Stored only after Apply has replaced the voices. The release pairs with the acquire in
    // ReleaseRetained, so a main thread that sees this serial knows the older sample pointers are
    // out of use.
    _adopted.store(_frontSerial, std::memory_order_release);
  }
  _render.Render(out, frames);
}

}  // namespace qm
