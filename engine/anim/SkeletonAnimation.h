#pragma once
// A skeleton drawn in the world (on the board, among 3D objects).
#include "engine/anim/SkeletonBehaviour.h"

namespace qm {

class SkeletonAnimation : public SkeletonBehaviour {
 public:
  using SkeletonBehaviour::SkeletonBehaviour;
  bool isCanvas() const override { return false; }
};

}  // namespace qm
