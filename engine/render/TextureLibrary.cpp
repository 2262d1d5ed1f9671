/*
 * Keeps one process-wide store of pictures by sprite name. Find tries stored pictures, then
 * remembered misses, then a PNG in the folder, and remembers what the disk gave. Registering a
 * name, changing the folder or clearing forgets misses, so they are tried afresh.
 */
#include "engine/render/TextureLibrary.h"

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
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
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

// The visitor must not add or remove pictures, since that can invalidate the iteration.
void TextureLibrary::ForEach(const std::function<bool(const Texture&)>& visit) {
  for (const auto& [name, texture] : Lib().byName)
    if (!visit(*texture)) return;
}

void TextureLibrary::SetFolder(std::string folder) {
  Lib().folder = std::move(folder);
  // Pictures already loaded stay; only misses are retried.
  Lib().missing.clear();
}

void TextureLibrary::Clear() {
  Lib().byName.clear();
  Lib().missing.clear();
}

}  // namespace qm
