#pragma once
// Draws a mesh with a material. material() hands out the renderer's own instance (made from the
// shared one on first use), so tinting one good never tints its neighbours.
#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace qm {

class Mesh;

enum class ShadowCastingMode { Off, On };

class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  // A coarser mesh of the same shape, drawn instead while the mesh's bounding sphere spans less
  // than this share of the view's height (small on screen, where the extra triangles add nothing).
  // Made on first need by makeFarMesh when that is set (a run that never draws never makes it).
  mutable std::shared_ptr<const Mesh> farMesh;
  std::function<std::shared_ptr<const Mesh>()> makeFarMesh;
  float farBelowScreenShare = 0.0f;
  // The far mesh without the faces turned away from the mesh's front (-z), drawn instead of it while
  // the camera sees the mesh from within frontWithinDegrees of straight ahead (and the material is
  // opaque, so those faces would be culled anyway). Made on first need by makeFrontMesh.
  mutable std::shared_ptr<const Mesh> frontMesh;
  std::function<std::shared_ptr<const Mesh>()> makeFrontMesh;
  float frontWithinDegrees = 0.0f;

  const std::shared_ptr<Material>& sharedMaterial() const { return _shared; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    _shared = std::move(m);
    _instanced = false;
  }
  // The renderer's own material instance; null when it has no material at all.
  Material* material() {
    if (!_shared) return nullptr;
    if (!_instanced) {
      _shared = std::make_shared<Material>(*_shared);
      _instanced = true;
    }
    return _shared.get();
  }

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  // Scenery that stands still most of the time (shelves): while it does, the renderer draws it
  // merged with the rest of its material.
  bool staticBatching = false;
  bool receiveShadows = true;

 private:
  std::shared_ptr<Material> _shared;
  bool _instanced = false;
};

}  // namespace qm
