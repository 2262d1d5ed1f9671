/*
 * Holds RGBA pixels given directly, decoded from a file or painted on demand. For a painter the
 * size is fixed at construction, and the pixel accessors call PaintNow, which fills _pixels once.
 * Every path keeps _pixels at width x height x 4 bytes once filled.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace qm {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
  // Multiplied as size_t so that large sizes do not overflow int. A mismatch leaves an empty 0x0
  // image, whose size and pixels still agree.
  if (_width < 0 || _height < 0 || _pixels.size() != size_t(_width) * size_t(_height) * 4) {
    Log::Error("Texture: {} bytes do not make a {}x{} RGBA image", _pixels.size(), _width, _height);
    _width = _height = 0;
    _pixels.clear();
  }
}

Texture::Texture(int width, int height, Painter paint)
    : _width(std::max(0, width)), _height(std::max(0, height)), _lazy(std::make_unique<Lazy>()) {
  _lazy->paint = std::move(paint);
}

bool Texture::Painted() const { return !_lazy || _lazy->done; }

void Texture::PaintNow() const {
  // Threads asking at the same time wait for the one that paints. If the painter throws, the once
  // flag stays unset and the next call tries again.
  std::call_once(_lazy->once, [this] {
    std::vector<uint8_t> px = _lazy->paint ? _lazy->paint() : std::vector<uint8_t>{};
    _lazy->paint = nullptr;  // frees what the painter captured
    const size_t want = size_t(_width) * size_t(_height) * 4;
    if (px.size() != want) {
      Log::Error("Texture {}: the painter gave {} bytes for a {}x{} RGBA image", _name, px.size(), _width,
                 _height);
      px.assign(want, 0);  // transparent, at the size already handed out
    }
    _pixels = std::move(px);
    _lazy->done = true;
  });
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The 4 asks for RGBA whatever the file holds, so even a greyscale picture arrives with 4 bytes
  // per pixel.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Texture: cannot load {}: {}", path,
               stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  auto tex = std::make_shared<Texture>(w, h, std::move(pixels));
  tex->SetName(path);
  return tex;
}

}  // namespace qm
