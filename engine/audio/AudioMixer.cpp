#include "engine/audio/AudioMixer.h"

#include <SDL.h>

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
  CloseDevice();
  _engine->RemoveHook(_advanceHook);
  _engine->RemoveHook(_publishHook);
  for (AudioSource* s : _sources) s->_mixer = nullptr;
}

bool AudioMixer::OpenDevice() {
  if (_device) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("Audio device unavailable: {}; running without sound", SDL_GetError());
      return false;
    }
    _ownsAudioSubsystem = true;
  }
  SDL_AudioSpec want{};
  want.freq = kOutputFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kOutputChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &AudioMixer::DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our 44.1 kHz stereo float to whatever the device wants.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_device == 0) {
    Log::Warning("Audio device unavailable: {}; running without sound", SDL_GetError());
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsAudioSubsystem = false;
    return false;
  }
  _deviceFrequency = have.freq > 0 ? have.freq : kOutputFrequency;
  _render = VoiceMixer{};
  {
    std::lock_guard<std::mutex> lock(_handoff);
    _pending.clear();
    _front.clear();
    _pendingFresh = false;
  }
  Log::Info("Audio device opened: {} Hz, {} channels", _deviceFrequency, VoiceMixer::kOutputChannels);
  Publish();
  SDL_PauseAudioDevice(_device, 0);
  _devicePaused = false;
  return true;
}

void AudioMixer::CloseDevice() {
  if (!_device) return;
  SDL_CloseAudioDevice(_device);  // waits for a callback in progress
  _device = 0;
  if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsAudioSubsystem = false;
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
  onSoundStarted.Raise(p);
}

void AudioMixer::Advance() {
  const double dt = Time::unscaledDeltaTime();
  // A source may stop another from its own update; iterate over a copy.
  std::vector<AudioSource*> sources = _sources;
  for (AudioSource* s : sources)
    if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->Advance(dt);
}

void AudioMixer::Collect() {
  _building.clear();
  for (const AudioSource* s : _sources) s->CollectVoices(_building);
  _voiceCount = _building.size();
}

void AudioMixer::Publish() {
  Collect();
  if (!_device) return;
  // The device stops while the game is paused (a minimised window).
  if (_engine->paused() != _devicePaused) {
    _devicePaused = _engine->paused();
    SDL_PauseAudioDevice(_device, _devicePaused ? 1 : 0);
  }
  ++_published;
  for (const AudioSource* s : _sources) {
    auto keep = [&](const AudioSource::Voice& v) {
      if (v.clip) _retained[v.clip.get()] = {v.clip, _published};
    };
    if (s->_hasMain) keep(s->_main);
    for (const auto& v : s->_oneShots) keep(v);
  }
  {
    std::lock_guard<std::mutex> lock(_handoff);
    std::swap(_building, _pending);
    _pendingSerial = _published;
    _pendingFresh = true;
  }
  ReleaseRetained();
}

void AudioMixer::ReleaseRetained() {
  const uint64_t adopted = _adopted.load(std::memory_order_acquire);
  for (auto it = _retained.begin(); it != _retained.end();) {
    if (it->second.second < adopted)
      it = _retained.erase(it);
    else
      ++it;
  }
}

void AudioMixer::Pull(float* out, int frames) {
  if (frames <= 0) return;
  if (_device) {
    std::memset(out, 0, static_cast<size_t>(frames) * VoiceMixer::kOutputChannels * sizeof(float));
    return;
  }
  Collect();
  _render.Apply(_building, kOutputFrequency);
  _render.Render(out, frames);
}

void AudioMixer::DeviceCallback(void* user, unsigned char* stream, int len) {
  auto* self = static_cast<AudioMixer*>(user);
  const int frames = len / static_cast<int>(sizeof(float) * VoiceMixer::kOutputChannels);
  self->FillDevice(reinterpret_cast<float*>(stream), frames);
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
    _adopted.store(_frontSerial, std::memory_order_release);
  }
  _render.Render(out, frames);
}

}  // namespace qm
