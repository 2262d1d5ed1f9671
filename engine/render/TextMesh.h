#pragma once
// A label in the 3D world (a counter over an object, say). Drawn facing the camera at its
// object's position; characterSize is the height of a capital in world units.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace qm {

class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 0.5f;
  glm::vec4 color{1.0f};
  bool bold = true;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  // Outline drawn around the glyphs so labels read over any backdrop.
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f};
  float outlineWidth = 0.08f;
};

}  // namespace qm
