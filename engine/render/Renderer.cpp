#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/PngEncoder.h"

namespace qm {

bool Renderer::CapturePng(const std::string& path) {
  FrameImage image;
  if (!Capture(image)) {
    Log::Error("Screen capture failed: {} renderer has no frame to read", Name());
    return false;
  }
  return PngEncoder::Write(image, path);
}

}  // namespace qm
