#include "game/scenes/AudioScene.h"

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
  manager->_listAudio = SoundBank::Effects();
  manager->_listBmg = SoundBank::Music();
  return manager;
}

}  // namespace qm
