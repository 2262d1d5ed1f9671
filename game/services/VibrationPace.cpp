#include "game/services/VibrationPace.h"

#include "engine/time/Time.h"
#include "game/services/Vibration.h"

namespace qm {

void VibrationPace::LightVibrate() {
  const double now = Time::timeAsDouble();
  // Frames land on multiples of their length: a gap of exactly three frames counts as 50 ms.
  if (now - _last + 1e-6 < _gap) return;
  _last = now;
  Vibration::LightVibrate();
}

}  // namespace qm
