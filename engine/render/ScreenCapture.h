#pragma once
// Capturing the game's screen from game code (a shared screenshot). The app hands over its
// renderer when it has a window; the capture then draws the current state and reads it back.
// Headless, the capture is a plain frame of the screen's size, so the feature still makes a real
// image.
#include "engine/core/Engine.h"
#include "engine/render/FrameImage.h"

namespace qm {

class Renderer;

class ScreenCapture : public EngineService {
 public:
  static ScreenCapture& Get() { return Engine::Current().Service<ScreenCapture>(); }
  // The window's renderer, or null (headless). It must outlive the engine's frames that capture.
  void SetRenderer(Renderer* renderer) { _renderer = renderer; }
  // The whole screen, rows from the top. False when nothing could be read.
  bool Capture(FrameImage& out);

 private:
  Renderer* _renderer = nullptr;
};

}  // namespace qm
