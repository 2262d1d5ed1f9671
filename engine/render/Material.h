#pragma once
// A material: a colour (the tint the board code changes) and a few look parameters the renderer
// reads. Renderers share one material until code asks for their own instance.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace qm {

struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  glm::vec4 emission{0.0f};
  float glossiness = 0.35f;
  // A light rim that grows as the colour darkens the mesh (0 none, 1 full): a mesh tinted dark,
  // as a good in a row behind, keeps its outline readable against others as dark as itself.
  float shadeRim = 0.0f;
  // Extra look switches the renderer understands ("backdrop", "glass", "unlit" ...).
  std::string shading;
  // A picture multiplied with the colour (backdrops); none draws the colour alone.
  std::shared_ptr<const Texture> texture;

  static std::shared_ptr<Material> Make(std::string name, glm::vec4 color, std::string shading = {}) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->shading = std::move(shading);
    return m;
  }
};

}  // namespace qm
