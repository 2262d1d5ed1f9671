#pragma once
// An RGBA8 image on the CPU (a sprite or a material's picture). Renderers upload it on first use and
// again after MarkChanged. Rows run top to bottom, as image files store them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuResource.h"

namespace qm {

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<uint8_t> rgba);
  // Loads a PNG/JPEG/... file. On failure returns null and logs the file and the reason.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  std::vector<uint8_t>& MutablePixels() { return _pixels; }
  void MarkChanged() { ++_revision; }
  uint64_t Revision() const { return _revision; }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  mutable std::unique_ptr<GpuResource> gpu;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
  uint64_t _revision = 1;
  std::string _name;
};

}  // namespace qm
