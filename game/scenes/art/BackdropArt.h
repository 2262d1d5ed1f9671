#pragma once
// The backdrops behind the shelves, one per background the player can own (index = background):
// a Halloween night, a snowy Christmas evening, a camp under the mountains, a princess's castle and
// a birthday party. Each is a soft vertical gradient whose pictures keep to the top and bottom
// edges and stay pale where the shelves stand, so the goods read on all of them. The backdrop mesh
// is a white quad, so the material's picture shows as painted.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace qm {

struct Material;
class Texture;

class BackdropArt {
 public:
  static constexpr int kThemeCount = 5;
  static std::vector<std::shared_ptr<Material>> ThemeMaterials();
  // The quad the materials are drawn on (about 12 x 21 units before the zoom scale).
  static std::shared_ptr<const Mesh> BackdropMesh();
  // The textures below are painted the first time their pixels are asked for (the first draw).
  // Theme `theme`'s picture at any size (the background list shows small ones); `dim` greys it out
  // for a background not yet owned.
  static std::shared_ptr<Texture> Paint(int theme, int width, int height, bool dim = false);
  // The same picture painted into the centred `window` share of the texture (its edges run on
  // outside), rows bottom-up when `bottomUp` (as a mesh's texture is read).
  static std::shared_ptr<Texture> PaintWindow(int theme, int width, int height, bool dim, float window,
                                              bool bottomUp);
  // The picture of a backdrop material as the board shows it (its painted window), for the list.
  static std::shared_ptr<Texture> Preview(int theme, bool dim);
  static const char* ThemeTitle(int theme);
  // The share of the backdrop quad the board's camera shows at the usual zoom.
  static constexpr float kVisibleShare = 0.52f;
};

}  // namespace qm
