#pragma once
// The look of the goods: one mesh per catalogue kind, built from its shape, size, colours and
// detail, with the colours in the vertices so a good is one draw and its material tint (lit in the
// front row, shaded behind) darkens the whole good at once. Meshes are built on first use and
// shared; a board builds its level's kinds before the deal (LookOnce), so a deal builds none.
//
// A good's mesh stands with its base at y = -kBaseBelowPivot (the pivot sits on the shelf's spot,
// whose board top is that far below it) and faces the board camera, which looks along +z.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <optional>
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
  // The same good with a share of the curves' segments, for when it is small on screen: kFarDetail
  // of the profiles' and outlines' segments, kFarAroundDetail of those around a round good's axis
  // (seen from the front they shape its shading, not its outline).
  static std::shared_ptr<const Mesh> FarMeshFor(const GoodsKind& kind);
  static constexpr float kFarDetail = 0.6f;
  static constexpr float kFarAroundDetail = 0.4f;
  // The far mesh without the faces a camera within kFrontWithinDegrees of the good's front never
  // sees: what a good on the board draws (the board camera looks straight at the shelves, a good at
  // a corner of the screen is 9.4 degrees off its axis).
  static std::shared_ptr<const Mesh> FrontMeshFor(const GoodsKind& kind);
  static constexpr float kFrontWithinDegrees = 15.0f;
  // A good on the board spans about 0.05 of the screen's height (its bounding sphere 0.07); one
  // lifted towards the camera by a drag more, and gets its full mesh back.
  static constexpr float kFarBelowScreenShare = 0.09f;
  // Builds the mesh afresh (the cache calls this once per kind).
  static Mesh Build(const GoodsKind& kind);
  // What every good of a kind shares: its mesh and the material its renderer starts from (each
  // renderer takes its own instance when the tint first changes).
  struct Look {
    std::shared_ptr<const Mesh> mesh;
    std::function<std::shared_ptr<const Mesh>()> farMesh;    // made when first drawn far away
    std::function<std::shared_ptr<const Mesh>()> frontMesh;  // and from the front
    std::shared_ptr<const Mesh> madeFar, madeFront;          // when made ahead
    std::shared_ptr<Material> material;
  };
  static Look LookFor(const GoodsKind& kind);
  // A kind's look made when first needed, once: by Prepare when a level that deals the kind builds
  // its board (with the far meshes its first drawn frame takes), else by its first good. A game
  // start so builds only what its first level shows.
  class LookOnce {
   public:
    explicit LookOnce(GoodsKind kind) : _kind(std::move(kind)) {}
    const Look& Get();
    void Prepare();
    bool Made() const;

   private:
    GoodsKind _kind;
    mutable std::mutex _lock;
    std::optional<Look> _look;
  };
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
