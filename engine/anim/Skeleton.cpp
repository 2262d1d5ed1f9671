/*
 * Swaps one track's pose layers, inserting before the first higher track to keep track order; a
 * count of 0 just removes them.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>

namespace qm {

void Skeleton::SetTrackLayers(int track, const PoseLayer* layers, int count) {
  std::erase_if(_layers, [track](const PoseLayer& l) { return l.track == track; });
  auto pos =
      std::find_if(_layers.begin(), _layers.end(), [track](const PoseLayer& l) { return l.track > track; });
  _layers.insert(pos, layers, layers + count);
}

}  // namespace qm
