#include "engine/render/TextureLibrary.h"

#include <chrono>
#include <filesystem>

#include "engine/platform/Log.h"

namespace qm {

namespace {
struct Library {
  std::unordered_map<std::string, std::shared_ptr<const Texture>> byName;
  std::unordered_set<std::string> missing;  // looked for and not found: not looked for again
  std::string folder;
};
Library& Lib() {
  static Library lib;
  return lib;
}
}  // namespace

void TextureLibrary::Register(const std::string& name, std::shared_ptr<const Texture> texture) {
  Lib().missing.erase(name);
  if (texture) {
    Lib().byName[name] = std::move(texture);
  } else {
    Lib().byName.erase(name);
  }
}

std::shared_ptr<const Texture> TextureLibrary::Find(const std::string& name) {
  Library& lib = Lib();
  if (name.empty()) return nullptr;
  if (auto it = lib.byName.find(name); it != lib.byName.end()) return it->second;
  if (lib.missing.count(name)) return nullptr;
  if (!lib.folder.empty()) {
    const std::filesystem::path file = std::filesystem::path(lib.folder) / (name + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      if (std::shared_ptr<Texture> t = Texture::Load(file.string())) {
        lib.byName[name] = t;
        return t;
      }
    }
  }
  lib.missing.insert(name);
  Log::Warning("Sprite picture \"{}\" not found; drawn as a plain panel", name);
  return nullptr;
}

size_t TextureLibrary::PaintAhead(double budgetMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  size_t left = 0;
  bool painted = false;
  for (const auto& [name, texture] : Lib().byName) {
    if (texture->Painted()) continue;
    const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (painted && spent >= budgetMs) {
      ++left;
      continue;
    }
    texture->Pixels();
    painted = true;
  }
  return left;
}

size_t TextureLibrary::Unpainted() {
  size_t n = 0;
  for (const auto& [name, texture] : Lib().byName) n += texture->Painted() ? 0 : 1;
  return n;
}

void TextureLibrary::SetFolder(std::string folder) {
  Lib().folder = std::move(folder);
  Lib().missing.clear();
}

void TextureLibrary::Clear() {
  Lib().byName.clear();
  Lib().missing.clear();
}

}  // namespace qm
