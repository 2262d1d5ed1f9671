/*
 * Passes an address to SDL and turns its status into a bool.
 */
#include "engine/platform/SystemOpener.h"

#include <SDL.h>

namespace qm {

bool OpenWithSystem(const std::string& address, std::string& error) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace qm
