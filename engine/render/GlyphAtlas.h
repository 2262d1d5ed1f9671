#pragma once
// One single-channel image holding the signed-distance glyphs of every font, packed in shelves and
// grown on demand. Renderers upload it when its revision moves.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuResource.h"

namespace qm {

class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  uint64_t Revision() const { return _revision; }

  // Copies a w x h single-channel bitmap in; returns its top-left corner, or false when full.
  bool Add(const uint8_t* bitmap, int w, int h, int& outX, int& outY);

  mutable std::unique_ptr<GpuResource> gpu;

 private:
  GlyphAtlas();
  bool Grow();

  int _width = 1024;
  int _height = 512;
  std::vector<uint8_t> _pixels;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  uint64_t _revision = 1;
};

}  // namespace qm
