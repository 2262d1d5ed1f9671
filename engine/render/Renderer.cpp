/*
 * Funnels the Render overloads into one path: gather scene pointers, rebuild the reused frame if
 * the renderer walks scenes, then Draw it.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/PngEncoder.h"

namespace qm {

void Renderer::Render(const Scene& scene) { Render(std::vector<const Scene*>{&scene}); }

void Renderer::Render(const std::vector<const Scene*>& scenes) {
  // When the walk is skipped, Draw still runs, on the unchanged _frame.
  if (WalksScene()) DrawListBuilder::Build(scenes, _frame);
  Draw(_frame);
}

void Renderer::Render(Engine& engine) {
  const auto began = std::chrono::steady_clock::now();
  std::vector<const Scene*> scenes;
  for (const auto& s : engine.scenes()) scenes.push_back(s.get());
  Render(scenes);
  // Must follow Render, because Draw sets the _stats read here; the time includes building the
  // list.
  engine.ReportDraw(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                    _stats.drawCalls);
}

bool Renderer::CapturePng(const std::string& path) {
  FrameImage image;
  if (!Capture(image)) {
    Log::Error("Screen capture failed: {} renderer has no frame to read", Name());
    return false;
  }
  return PngEncoder::Write(image, path);
}

}  // namespace qm
