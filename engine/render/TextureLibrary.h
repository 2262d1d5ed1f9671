#pragma once
// The pictures behind sprite names. Pictures are registered by the asset loader (or made in code),
// or loaded on first use from the sprite folder as "<folder>/<name>.png". An unknown name gives none
// and is logged once.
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
  // Paints registered pictures whose painters have not run yet, one after another, until
  // `budgetMs` of wall time has gone (at least one when any is left), so that a page's pictures are
  // ready before it first slides in instead of all being painted in the frame that first shows
  // them. Returns how many are left unpainted.
  static size_t PaintAhead(double budgetMs);
  // How many registered pictures are still to be painted.
  static size_t Unpainted();
  static void Clear();
};

}  // namespace qm
