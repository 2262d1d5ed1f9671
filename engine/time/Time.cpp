/*
 * Returns the shared game clock to the values its fields start with.
 */
#include "engine/time/Time.h"

namespace qm {
void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = _time = _unscaledTime = _fixedTime = 0;
  _timeScale = 1;
  _frameCount = 0;
  _inFixed = false;
  _targetFrameRate = -1;
}
}  // namespace qm
