/*
 * Ties a burst to its resolver: Init turns looping off and subscribes to the system's stop, which
 * destroys the object and then reports to BurstStopped.
 */
#include "game/board/ParticleCallback.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/board/MatchResolver.h"

namespace qm {

void ParticleCallback::Init(MatchResolver* resolver) {
  owner = Handle<MatchResolver>(resolver);
  if (!system) system = Handle<ParticleSystem>(GetComponent<ParticleSystem>());
  ParticleSystem* ps = system.get();
  if (!ps) {
    Log::Error(" Release failed {}", "no particle system on the effect");
    return;
  }
  ps->loop = false;  // stop action "callback": the burst ends on its own and tells us
  // Init may run again on the same component; the flag keeps it to one subscription, so one stop
  // reports once.
  if (!_listening) {
    _token = ps->onStopped.Subscribe([this] { OnParticleSystemStopped(); });
    _listening = true;
  }
}

void ParticleCallback::OnDestroy() {
  if (_listening)
    if (ParticleSystem* ps = system.get()) ps->onStopped.Unsubscribe(_token);
  _listening = false;
}

void ParticleCallback::OnParticleSystemStopped() {
  // Read before the object is destroyed, since this component goes with it.
  MatchResolver* resolver = owner.get();
  Destroy(gameObject());
  if (!resolver) {
    Log::Error(" Release failed {}", "the level controller is gone");
    return;
  }
  resolver->BurstStopped();
}

}  // namespace qm
