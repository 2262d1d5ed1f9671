#pragma once
// Draws a lock part's break from its skeleton's pose: while the part's break animation plays, its
// pieces (chain halves, glass shards, the padlock's shackle and body) fly apart, spin, fall and
// shrink away, following the animation's time; in the setup pose every piece is back in place.
// So the animation names, their lengths and completion events stay the skeleton's, and reloading
// the skeleton or restoring the setup pose mends the lock.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tracked.h"

namespace qm {

class LockBreakAnimator : public Component {
 public:
  struct Piece {
    Handle<Object> object;
    glm::vec3 restPosition{0.0f};
    glm::vec3 restEuler{0.0f};
    glm::vec3 restScale{1.0f};
    glm::vec3 velocity{0.0f};   // units per second, in the parent's space
    glm::vec3 spin{0.0f};       // degrees per second
    float delay = 0;            // share of the animation before this piece moves
    bool hiddenAtRest = false;  // shards: only there while breaking
  };

  Handle<SkeletonAnimation> anim;
  std::string animationName;  // the break: "animation" (chains, glass) or "broken" (padlock)
  std::vector<Piece> pieces;
  std::vector<Handle<Object>> wholeParts;  // shown only while unbroken (the pane itself)
  float gravity = 14.0f;

  // Progress of the break, 0 (whole) to 1 (gone), from the pose.
  float Progress() const;
  void LateUpdate() override;
  // Puts every piece where the break stands at progress t.
  void Apply(float t);
};

}  // namespace qm
