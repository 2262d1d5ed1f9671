/*
 * Reduces each draw list to counts and a remembered clear colour, which later fills a captured
 * frame.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace qm {

void NullRenderer::Draw(const DrawList& frame) {
  _stats = RenderStats{};
  _stats.meshes = int(frame.meshes.size());
  _stats.uiItems = int(frame.ui.size());
  _stats.drawCalls = _stats.meshes + _stats.uiItems;
  // Without a 3D view the previous colour stays, and captures keep using it.
  if (frame.has3D) _clear = frame.camera.clearColor;
}

void NullRenderer::SetSurfaceSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

bool NullRenderer::Capture(FrameImage& out) {
  const Letterbox box = Screen();
  out.width = box.width;
  out.height = box.height;
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  // Adding 0.5 makes the truncation round: 0.78 gives 198.9, then 199.4, stored as 199 instead of
  // 198.
  const glm::u8vec4 c(glm::clamp(_clear, 0.0f, 1.0f) * 255.0f + 0.5f);
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    out.rgba[i] = c.r;
    out.rgba[i + 1] = c.g;
    out.rgba[i + 2] = c.b;
    out.rgba[i + 3] = 255;
  }
  return !out.Empty();
}

}  // namespace qm
