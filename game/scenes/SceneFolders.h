#pragma once
// The folders the main scene reads from and writes to, chosen by whoever starts the game and
// handed to the scene's builders.
#include <string>

namespace qm {

struct SceneFolders {
  std::string levels;         // the four level data files (and optionally new_goods.json)
  std::string shippedLevels;  // the shipped ones, where a file missing from `levels` is taken
  std::string cache;          // the per-user cache (the shared screenshot)
};

}  // namespace qm
