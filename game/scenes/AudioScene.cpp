#include "game/scenes/AudioScene.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/services/SfxManager.h"
#include "game/services/SoundBank.h"

namespace qm {

SfxManager* BuildAudio(Scene& scene) {
  Object* root = scene.CreateObject("SfxManager");
  auto* manager = root->AddComponent<SfxManager>();
  // Two sources on their own objects, so the record of played sounds tells effects from music.
  manager->_source = scene.CreateObject("SfxSource", root)->AddComponent<AudioSource>();
  manager->_bmgSource = scene.CreateObject("BgmSource", root)->AddComponent<AudioSource>();
  // Samples only when someone can hear them; without a device the clips keep their lengths.
  AudioMixer* mixer = Engine::Current().FindService<AudioMixer>();
  const bool audible = mixer && mixer->deviceOpen();
  manager->_listAudio = audible ? SoundBank::Effects() : SoundBank::SilentEffects();
  manager->_listBmg = audible ? SoundBank::Music() : SoundBank::SilentMusic();
  return manager;
}

}  // namespace qm
