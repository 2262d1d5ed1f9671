#include <SDL.h>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/Log.h"

namespace qm {
namespace {

struct Pull {
  AudioDevice::Callback callback;
  void* user;
  int channels;
};

// One device at a time (the engine's mixer); SDL's callback carries only one pointer.
Pull g_pull{};

void SdlCallback(void*, Uint8* stream, int len) {
  const int frames = len / static_cast<int>(sizeof(float) * g_pull.channels);
  g_pull.callback(g_pull.user, reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool AudioDevice::Open(int frequency, int channels, int bufferFrames, Callback callback, void* user,
                       std::string* error) {
  if (_id) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    _ownsSubsystem = true;
  }
  g_pull = {callback, user, channels};
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our float stereo to whatever the device wants.
  _id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_id == 0) {
    if (error) *error = SDL_GetError();
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsSubsystem = false;
    return false;
  }
  _frequency = have.freq > 0 ? have.freq : frequency;
  return true;
}

void AudioDevice::Close() {
  if (!_id) return;
  SDL_CloseAudioDevice(_id);  // waits for a callback in progress
  _id = 0;
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsSubsystem = false;
}

void AudioDevice::Pause(bool paused) {
  if (_id) SDL_PauseAudioDevice(_id, paused ? 1 : 0);
}

void AudioDevice::UserGesture() {}

}  // namespace qm
