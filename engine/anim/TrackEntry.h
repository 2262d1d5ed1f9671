#pragma once
// One animation placed on a track of an AnimationState: what event handlers receive (a snapshot)
// and what the state keeps for each playing or queued animation.
#include <string>

#include "engine/anim/SkeletonData.h"

namespace qm {

struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;                           // empty for the empty animation
  const SkeletonData::Animation* animation = nullptr;  // null for the empty animation
  bool loop = false;
  double trackTime = 0;  // seconds since it started (delay excluded)
  float delay = 0;       // queued: seconds of the previous entry's time before this one starts
  float mixDuration = 0;
  float timeScale = 1;

  bool isEmpty() const { return animation == nullptr; }
  float duration() const { return animation ? animation->duration : 0.0f; }
  // Whole loops played, counting a loop end reached within rounding.
  int loopsPlayed() const;
  // Seconds into the animation as drawn: wraps for a looping one, holds the end for the others.
  float animationTime() const;
  // animationTime() as a share 0..1 of the animation's length.
  float normalizedTime() const;
};

}  // namespace qm
