#include "engine/render/ScreenCapture.h"

#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"

namespace qm {

bool ScreenCapture::Capture(FrameImage& out) {
  if (_renderer) {
    // Drawn now, so the picture is the state the game is in, not a back buffer already swapped.
    _renderer->Render(Engine::Current());
    return _renderer->Capture(out);
  }
  NullRenderer plain(Screen::width(), Screen::height());
  return plain.Capture(out);
}

}  // namespace qm
