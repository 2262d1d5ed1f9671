#pragma once
// The renderer the frame loop draws through: GLRenderer on a window, NullRenderer when headless.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Letterbox.h"

namespace qm {

class Engine;
class Scene;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshes = 0;
  int uiItems = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the scene (or every loaded scene, in order) as the frame: its camera's 3D view, then its UI.
  void Render(const Scene& scene);
  void Render(const std::vector<const Scene*>& scenes);
  // Also reports the drawing's time and draw calls to the engine's frame statistics.
  void Render(Engine& engine);
  // Draws one prepared frame into the current back buffer (the window shows it on its next swap).
  virtual void Draw(const DrawList& frame) = 0;
  // False for the headless renderer, which need not walk the scene at all.
  virtual bool DrawsPixels() const { return true; }
  // Whether Render builds the frame from the scenes (every renderer that draws; a counting one).
  virtual bool WalksScene() const { return DrawsPixels(); }
  // The size of the surface being drawn to, in pixels; the game's screen is the letterboxed part.
  virtual void SetSurfaceSize(int width, int height) = 0;
  virtual int SurfaceWidth() const = 0;
  virtual int SurfaceHeight() const = 0;
  Letterbox Screen() const { return Letterbox::Fit(SurfaceWidth(), SurfaceHeight()); }

  // Reads the last drawn frame back (the game's screen area, rows from the top). False when nothing
  // can be read.
  virtual bool Capture(FrameImage& out) = 0;
  bool CapturePng(const std::string& path);

  virtual const char* Name() const = 0;
  const RenderStats& LastStats() const { return _stats; }

 protected:
  RenderStats _stats;

 private:
  DrawList _frame;  // reused frame to frame
};

}  // namespace qm
