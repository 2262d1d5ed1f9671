// Phones' browsers vibrate on request (Android; iOS Safari has no vibration and ignores this).
#include <emscripten.h>

#include "engine/platform/HapticDevice.h"

namespace qm {
namespace {
// clang-format off
EM_JS(void, qm_vibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});
// clang-format on
}  // namespace

void HapticDevice::Pulse(float strength, int milliseconds) {
  // Phones have one strength; a weaker pulse is a shorter one.
  const int ms = int(milliseconds * (strength < 0.5f ? 0.5f : strength));
  if (ms > 0) qm_vibrate(ms);
}

void HapticDevice::Release() {}

}  // namespace qm
