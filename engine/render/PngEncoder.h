#pragma once
// PNG encoding of RGBA8 images (screen captures, the shared screenshot).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FrameImage.h"

namespace qm {

class PngEncoder {
 public:
  // Encodes into out; false (out empty) when the image is empty or encoding fails. With `rgb` the
  // PNG has three channels (24 bits a pixel, the alpha dropped).
  static bool Encode(const FrameImage& image, std::vector<uint8_t>& out, bool rgb = false);
  // Writes the file, replacing it only once the whole image is encoded. Logs the path and the reason on
  // failure.
  static bool Write(const FrameImage& image, const std::string& path, bool rgb = false);
};

}  // namespace qm
