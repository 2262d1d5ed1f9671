/*
 * Packs glyph bitmaps left to right on shelves in a buffer of fixed width, starting a new shelf
 * when a row is full and doubling the height when the bottom is passed. Each bitmap stored raises
 * the revision.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1;
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : _pixels(size_t(_width) * size_t(_height), 0) {}

bool GlyphAtlas::Grow() {
  if (_height * 2 > kMaxHeight) return false;
  _height *= 2;
  _pixels.resize(size_t(_width) * size_t(_height), 0);  // rows are appended below; nothing moves
  return true;
}

bool GlyphAtlas::Add(const uint8_t* bitmap, int w, int h, int& outX, int& outY) {
  if (w <= 0 || h <= 0 || w + kGap > _width) return false;
  if (_shelfX + w + kGap > _width) {
    _shelfY += _shelfHeight + kGap;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  // Starting from 512 rows, the height can double three times before Grow refuses at 4096.
  while (_shelfY + h + kGap > _height) {
    if (!Grow()) return false;
  }
  outX = _shelfX;
  outY = _shelfY;
  for (int row = 0; row < h; ++row) {
    std::memcpy(&_pixels[size_t(outY + row) * size_t(_width) + size_t(outX)],
                bitmap + size_t(row) * size_t(w), size_t(w));
  }
  _shelfX += w + kGap;
  _shelfHeight = std::max(_shelfHeight, h);
  ++_revision;
  return true;
}

}  // namespace qm
