#pragma once
// A skeleton drawn on the UI canvas, in draw order with its siblings; otherwise it behaves exactly
// like SkeletonAnimation.
#include "engine/anim/SkeletonBehaviour.h"

namespace qm {

class SkeletonGraphic : public SkeletonBehaviour {
 public:
  using SkeletonBehaviour::SkeletonBehaviour;
  bool isCanvas() const override { return true; }
};

}  // namespace qm
