#pragma once
// Sits on a match or hammer burst: when the burst stops on its own, destroys it and asks the
// level controller whether the level is complete.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace qm {

class GameManager;

class ParticleCallback : public Component {
 public:
  Handle<GameManager> gManager;
  Handle<ParticleSystem> system;

  void Init(GameManager* pref);
  void OnDestroy() override;

 private:
  void OnParticleSystemStopped();
  EventToken _token = 0;
  bool _listening = false;
};

}  // namespace qm
