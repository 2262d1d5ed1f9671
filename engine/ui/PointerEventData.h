#pragma once
// What a UI pointer handler is told about the press, drag or release it receives.
#include <glm/glm.hpp>

namespace qm {

class Object;

struct PointerEventData {
  glm::vec2 position{0.0f};                 // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};                    // since the previous frame
  glm::vec2 pressPosition{0.0f};            // where the press began
  glm::vec2 canvasPosition{0.0f};           // position in the pressed object's canvas space
  Object* pointerPress = nullptr;           // the object that received the press
  Object* pointerCurrentRaycast = nullptr;  // the topmost raycast target under the pointer
  bool dragging = false;
};

}  // namespace qm
