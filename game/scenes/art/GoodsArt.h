#pragma once
// The look of the goods: one mesh per catalogue kind, built from its shape, size, colours and
// detail, with the colours in the vertices so a good is one draw and its material tint (lit in the
// front row, shaded behind) darkens the whole good at once. Meshes are built on first use and
// shared, so dealing a level allocates none.
//
// A good's mesh stands with its base at y = -kBaseBelowPivot (the pivot sits on the shelf's spot,
// whose board top is that far below it) and faces the board camera, which looks along +z.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "game/board/GoodsKind.h"

namespace qm {

class Object;
class Goods;
struct Material;

class GoodsArt {
 public:
  static constexpr float kBaseBelowPivot = 0.475f;
  // Every kind is grown by kGrow over its catalogue size, the same for all so their proportions
  // (which tell kinds apart) stay; the widest (1.3) then just fits its spot (1.45 apart). kTallest
  // is the tallest good's height (a milk carton's roof), what the shelf's opening is made for.
  static constexpr float kGrow = 1.08f;
  static constexpr float kMaxWidth = 1.45f;
  static constexpr float kTallest = 1.75f * kGrow;
  // The tint of a good standing in the layer behind the front row: dark and grey, so that only the
  // front row looks alive; the kind is still told by its shape and a trace of its colour.
  static constexpr glm::vec4 kShadedColor{0.2f, 0.2f, 0.24f, 1.0f};

  // The kind's mesh, shared by every good of that kind.
  static std::shared_ptr<const Mesh> MeshFor(const GoodsKind& kind);
  // The same good with a share of the curves' segments, for when it is small on screen.
  static std::shared_ptr<const Mesh> FarMeshFor(const GoodsKind& kind);
  static constexpr float kFarDetail = 0.6f;
  // A good on the board spans about 0.05 of the screen's height (its bounding sphere 0.07); one
  // lifted towards the camera by a drag more, and gets its full mesh back.
  static constexpr float kFarBelowScreenShare = 0.09f;
  // Builds the mesh afresh (the cache calls this once per kind).
  static Mesh Build(const GoodsKind& kind);
  // What every good of a kind shares: its mesh and the material its renderer starts from (each
  // renderer takes its own instance when the tint first changes).
  struct Look {
    std::shared_ptr<const Mesh> mesh;
    std::function<std::shared_ptr<const Mesh>()> farMesh;  // made when first drawn far away
    std::shared_ptr<Material> material;
  };
  static Look LookFor(const GoodsKind& kind);
  // Adds the renderer (the kind's mesh and material) and sets the good's tints.
  static void ApplyGoodLook(Object& good, Goods& g, const Look& look);
  static void ApplyGoodLook(Object& good, Goods& g, const GoodsKind& kind) {
    ApplyGoodLook(good, g, LookFor(kind));
  }

  static size_t CachedMeshCount();
  static void ClearCache();

  // "#rrggbb" to a colour; anything else is white.
  static glm::vec4 ParseColor(const std::string& hex);
};

}  // namespace qm
