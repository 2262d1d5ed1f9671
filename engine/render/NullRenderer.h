#pragma once
// The headless renderer: draws nothing, counts what it was given (one draw call per mesh and per UI
// item), and captures a plain frame of the screen's size in the view's clear colour so features that
// save a screenshot still produce a real image. It is given nothing unless asked to walk the scene
// (to count a frame's draws without GL).
#include "engine/render/Renderer.h"

namespace qm {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 720, int height = 1280, bool walksScene = false)
      : _width(width), _height(height), _walksScene(walksScene) {}
  void Draw(const DrawList& frame) override;
  void SetSurfaceSize(int width, int height) override;
  int SurfaceWidth() const override { return _width; }
  int SurfaceHeight() const override { return _height; }
  bool Capture(FrameImage& out) override;
  const char* Name() const override { return "null"; }
  bool DrawsPixels() const override { return false; }
  bool WalksScene() const override { return _walksScene; }

 private:
  int _width;
  int _height;
  bool _walksScene;
  glm::vec4 _clear{0.55f, 0.78f, 0.95f, 1.0f};
};

}  // namespace qm
