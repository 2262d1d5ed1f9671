#pragma once
// The pictures behind sprite names. Pictures are registered by the asset loader (or made in code),
// or loaded on first use from the sprite folder as "<folder>/<name>.png". An unknown name gives none
// and is logged once.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace qm {

class TextureLibrary {
 public:
  static void Register(const std::string& name, std::shared_ptr<const Texture> texture);
  static std::shared_ptr<const Texture> Find(const std::string& name);
  static void SetFolder(std::string folder);
  // Visits every registered picture until `visit` answers false (a renderer preparing pictures
  // ahead of their first use).
  static void ForEach(const std::function<bool(const Texture&)>& visit);
  static void Clear();
};

}  // namespace qm
