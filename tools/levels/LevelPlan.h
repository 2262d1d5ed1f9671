#pragma once
// The plan of the shipped level set: which kinds the player knows when, where each special shelf
// arrives, and the difficulty each level aims at.
#include <string>
#include <vector>

#include "tools/levels/LevelGenerator.h"

namespace qm {

class LevelPlanBook {
 public:
  static const std::vector<int>& StartKinds();
  // Kinds revealed after levels 2, 5, 9 and 16 (first used in levels 3, 6, 10 and 17).
  static const std::vector<std::vector<int>>& RevealedKinds();
  static std::vector<LevelPlan> Levels();
  static std::vector<LevelPlan> Challenges();
  // new_goods.json: the start kinds, each reveal's kinds and each challenge's unlocked good.
  static std::string NewGoodsJson();
};

}  // namespace qm
