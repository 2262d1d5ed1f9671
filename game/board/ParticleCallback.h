#pragma once
// Sits on a match or hammer burst: when the burst stops on its own, destroys it and tells the match
// resolver that made it, which asks whether the level is complete.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace qm {

class MatchResolver;

class ParticleCallback : public Component {
 public:
  Handle<MatchResolver> owner;
  Handle<ParticleSystem> system;

  void Init(MatchResolver* resolver);
  void OnDestroy() override;

 private:
  void OnParticleSystemStopped();
  EventToken _token = 0;
  bool _listening = false;
};

}  // namespace qm
