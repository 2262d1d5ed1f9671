#pragma once
// An RGBA8 image on the CPU (a sprite or a material's picture). Renderers upload it on first use and
// again after MarkChanged. Rows run top to bottom, as image files store them. A picture made in code
// can be given as a painter: its size is known at once, its pixels are painted when first asked for
// (a run that never draws it, such as a headless one, never pays for it).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/GpuResource.h"

namespace qm {

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<uint8_t> rgba);
  // `paint` must return width x height x 4 bytes; it runs once, on the first Pixels().
  using Painter = std::function<std::vector<uint8_t>()>;
  Texture(int width, int height, Painter paint);
  // Loads a PNG/JPEG/... file. On failure returns null and logs the file and the reason.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<uint8_t>& Pixels() const {
    if (_lazy) PaintNow();
    return _pixels;
  }
  std::vector<uint8_t>& MutablePixels() {
    if (_lazy) PaintNow();
    return _pixels;
  }
  // False while a painter's pixels have not been asked for yet.
  bool Painted() const;
  void MarkChanged() { ++_revision; }
  uint64_t Revision() const { return _revision; }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  mutable std::unique_ptr<GpuResource> gpu;

 private:
  int _width = 0;
  int _height = 0;
  struct Lazy {
    std::once_flag once;
    Painter paint;
    bool done = false;
  };
  void PaintNow() const;

  mutable std::vector<uint8_t> _pixels;
  mutable std::unique_ptr<Lazy> _lazy;  // kept after painting, for Painted()
  uint64_t _revision = 1;
  std::string _name;
};

}  // namespace qm
