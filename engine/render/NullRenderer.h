#pragma once
// The headless renderer: draws nothing, counts what it was given, and captures a plain frame of the
// screen's size in the view's clear colour so features that save a screenshot still produce a real image.
#include "engine/render/Renderer.h"

namespace qm {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 720, int height = 1280) : _width(width), _height(height) {}
  void Draw(const DrawList& frame) override;
  void SetSurfaceSize(int width, int height) override;
  int SurfaceWidth() const override { return _width; }
  int SurfaceHeight() const override { return _height; }
  bool Capture(FrameImage& out) override;
  const char* Name() const override { return "null"; }
  bool DrawsPixels() const override { return false; }

 private:
  int _width;
  int _height;
  glm::vec4 _clear{0.55f, 0.78f, 0.95f, 1.0f};
};

}  // namespace qm
