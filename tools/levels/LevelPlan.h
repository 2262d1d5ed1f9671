#pragma once
// The plan of the shipped level set: which kinds the player knows when, where each special shelf
// arrives, and the difficulty each level aims at.
#include <string>
#include <vector>

#include "tools/levels/LevelGenerator.h"

namespace qm {

class LevelPlanBook {
 public:
  // Levels 1 to 53 were shipped before the set grew: a saved game may stand on any of them, so the
  // generator keeps them as the files hold them.
  static constexpr int kShippedLevels = 53;
  static constexpr int kLevels = 300;
  static const std::vector<int>& StartKinds();
  struct Reveal {
    int afterLevel;  // the kinds are first used in the level after it
    int unlockNum;   // the reveal's group of goods (4 is the challenges')
    std::vector<int> kinds;
  };
  // After levels 2, 5, 9 and 16, then after every tenth level from 55 to 295, until the whole
  // catalogue has been shown.
  static const std::vector<Reveal>& Reveals();
  // Levels 60, 70, ... 300: a "hard" level closing each run of ten.
  static bool IsHard(int level) { return level > kShippedLevels && level % 10 == 0; }
  static std::vector<LevelPlan> Levels();
  static std::vector<LevelPlan> Challenges();
  // new_goods.json: the start kinds, each reveal's kinds and each challenge's unlocked good.
  static std::string NewGoodsJson();
  // hard_levels.json: the levels the level map marks hard.
  static std::string HardLevelsJson();
};

}  // namespace qm
