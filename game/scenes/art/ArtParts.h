#pragma once
// Small helpers the art builders share: child objects with a mesh and a material.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qm {

class Object;
class MeshRenderer;

class ArtParts {
 public:
  // A child object at a local position.
  static Object* Child(Object& parent, const char* name, const glm::vec3& at);
  // Draws `mesh` on `o` with `material` (shared); returns the renderer.
  static MeshRenderer* Draw(Object& o, Mesh mesh, std::shared_ptr<Material> material,
                            bool castShadows = false);
  static MeshRenderer* Draw(Object& o, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                            bool castShadows = false);
  // A material whose colour is white, so the mesh's vertex colours show as they are.
  static std::shared_ptr<Material> VertexColored(const std::string& name, float gloss = 0.35f);
};

}  // namespace qm
