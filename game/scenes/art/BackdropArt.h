#pragma once
// The three backdrop looks behind the shelves (the HUD's theme list): a warm store, a cool mint and
// a soft evening, each a gentle vertical gradient with a faint pattern. The backdrop mesh is a
// white quad, so the material's picture shows as painted.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace qm {

struct Material;

class BackdropArt {
 public:
  static std::vector<std::shared_ptr<Material>> ThemeMaterials();
  // The quad the materials are drawn on (about 12 x 21 units before the zoom scale).
  static std::shared_ptr<const Mesh> BackdropMesh();
};

}  // namespace qm
