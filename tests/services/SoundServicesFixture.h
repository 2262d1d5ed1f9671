#pragma once
// The main scene's sound objects as BuildAudio makes them, beside a save store on a scratch folder,
// driven through the frame loop.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/AudioScene.h"
#include "game/services/SfxManager.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

class SoundServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Folders::SetPersistent(dir.path());
    {
      Scene::BuildScope scope(scene);
      store = scene.CreateObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
      sfx = BuildAudio(scene);
    }
    engine.Step(1);
  }
  void TearDown() override { Folders::Reset(); }

  AudioSource& music() { return *sfx->_bmgSource; }
  const std::deque<PlayedSound>& played() { return engine.Service<AudioMixer>().played(); }
  void SetSound(bool on) { store->Set(&GameData::isSoundOn, on); }
  // Steps frames until `seconds` of game time have passed since `from`.
  void StepUntil(double from, double seconds) {
    const double left = (from + seconds - Time::timeAsDouble()) * 1000.0;
    if (left > 0) engine.StepFor(left);
  }

  ScratchFolder dir;
  Engine engine;
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* store = nullptr;
  SfxManager* sfx = nullptr;
};

}  // namespace qm::test
