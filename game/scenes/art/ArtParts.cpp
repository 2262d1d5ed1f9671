/*
 * Makes child objects, attaches meshes to them and prepares white materials for the art builders.
 * The Draw that takes a mesh by value wraps it as a shared const mesh and forwards to the other
 * one, so the renderer is set up in one place.
 */
#include "game/scenes/art/ArtParts.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace qm {

Object* ArtParts::Child(Object& parent, const char* name, const glm::vec3& at) {
  Object* o = CreateObject(name, &parent);
  o->transform().SetLocalPosition(at);
  return o;
}

MeshRenderer* ArtParts::Draw(Object& o, Mesh mesh, std::shared_ptr<Material> material, bool castShadows) {
  // Marked here because the mesh becomes const on the next line and can't be marked afterwards.
  mesh.MarkChanged();
  return Draw(o, std::make_shared<const Mesh>(std::move(mesh)), std::move(material), castShadows);
}

MeshRenderer* ArtParts::Draw(Object& o, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                             bool castShadows) {
  auto* r = o.AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  r->shadowCastingMode = castShadows ? ShadowCastingMode::On : ShadowCastingMode::Off;
  return r;
}

std::shared_ptr<Material> ArtParts::VertexColored(const std::string& name, float gloss) {
  auto m = Material::Make(name, {1, 1, 1, 1});
  m->glossiness = gloss;
  return m;
}

}  // namespace qm
