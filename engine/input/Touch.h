#pragma once
// One finger on the screen as a frame sees it.
#include <glm/glm.hpp>

namespace qm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace qm
