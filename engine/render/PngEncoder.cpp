/*
 * Turns an RGBA image into PNG bytes in memory, then optionally into a file. Write calls Encode
 * first, so an image that cannot be encoded never touches the disk. The bytes go to a temporary
 * neighbour that is renamed over the target only after a complete write and close.
 */
#include "engine/render/PngEncoder.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Log.h"

namespace qm {

namespace {
// stb hands over the encoded data through this callback; context is the vector given to Encode,
// and each call appends to it.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool PngEncoder::Encode(const FrameImage& image, std::vector<uint8_t>& out, bool rgb) {
  out.clear();
  const size_t pixels = size_t(image.width) * size_t(image.height);
  // The pixel buffer must cover width x height x 4 bytes, since the packing loop and stb both read
  // that far without checking.
  if (image.Empty() || image.rgba.size() < pixels * 4) return false;
  const uint8_t* data = image.rgba.data();
  // Declared outside the branch because data may point into it until encoding ends.
  std::vector<uint8_t> packed;
  if (rgb) {
    packed.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i)
      for (size_t c = 0; c < 3; ++c) packed[i * 3 + c] = image.rgba[i * 4 + c];
    data = packed.data();
  }
  const int comp = rgb ? 3 : 4;
  const int ok =
      stbi_write_png_to_func(&AppendBytes, &out, image.width, image.height, comp, data, image.width * comp);
  if (!ok) out.clear();
  return ok != 0 && !out.empty();
}

bool PngEncoder::Write(const FrameImage& image, const std::string& path, bool rgb) {
  std::vector<uint8_t> bytes;
  if (!Encode(image, bytes, rgb)) {
    Log::Error("PNG: nothing to write to {} ({}x{} image)", path, image.width, image.height);
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file.
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    Log::Error("PNG: cannot open {} for writing", temp);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only on closing, so a full disk can show up here even after
  // fwrite succeeded.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    Log::Error("PNG: writing {} failed", path);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Error("PNG: cannot move the image into {}: {}", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace qm
