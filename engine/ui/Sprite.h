#pragma once
// An image asset as the UI knows it: a name (the renderer loads the picture by it), its native size in
// pixels and the nine-slice border (left, bottom, right, top). Sprites are registered once by the
// asset loader; looking up an unknown name gives none.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace qm {

struct Sprite {
  std::string name;
  glm::vec2 size{0.0f};
  glm::vec4 border{0.0f};

  static std::shared_ptr<const Sprite> Register(const std::string& name, const glm::vec2& size,
                                                const glm::vec4& border = glm::vec4(0.0f));
  static std::shared_ptr<const Sprite> Find(const std::string& name);
  static void ClearRegistry();
};

}  // namespace qm
