#include <SDL.h>

#include <algorithm>

#include "engine/platform/HapticDevice.h"

namespace qm {
namespace {
SDL_GameController* g_pad = nullptr;
}

void HapticDevice::Pulse(float strength, int milliseconds) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  if (g_pad && !SDL_GameControllerGetAttached(g_pad)) Release();
  for (int i = 0; !g_pad && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) g_pad = SDL_GameControllerOpen(i);
  if (!g_pad) return;
  const float s = std::clamp(strength, 0.0f, 1.0f);
  // The low-frequency motor a little weaker than the high one reads as a tick rather than a rumble.
  SDL_GameControllerRumble(g_pad, Uint16(0x8000 * s * 0.75f), Uint16(0x8000 * s),
                           Uint32(std::max(0, milliseconds)));
}

void HapticDevice::Release() {
  if (g_pad && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(g_pad);
  g_pad = nullptr;
}

}  // namespace qm
