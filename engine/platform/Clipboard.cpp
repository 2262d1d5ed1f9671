/*
 * Passes text to SDL only once its video subsystem is up, and logs a warning when SDL refuses.
 */
#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"

namespace qm {

bool Clipboard::SetText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("Clipboard: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace qm
