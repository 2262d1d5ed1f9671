#pragma once
// Seeded level generator: turns a level's plan (rows of shelves, depth, kinds, holes, specials and
// a difficulty to aim at) into a goods line and a layout, trying seeds until the checker passes
// the level and its measured difficulty is near the aim.
#include <string>
#include <vector>

#include "game/board/GoodsCatalogue.h"
#include "game/board/LevelData.h"
#include "game/board/solver/LevelChecker.h"

namespace qm {

struct LevelPlan {
  int number = 0;
  bool challenge = false;
  // One string per row, top row first: P plain, E empty plain, C counter, L locked plain,
  // S sliding (a row of sliding shelves spreads round the whole run).
  std::vector<std::string> rows;
  int depth = 2;           // layers of a plain shelf
  int counterDepth = 4;    // goods of a counter shelf
  int lock = 2;            // matches that open a locked shelf
  int holes = 0;           // free spots left in the front rows
  int thin = 0;            // layers behind the front with two goods instead of three
  int mystery = 0;         // goods behind the front drawn with the mystery look
  std::vector<int> kinds;  // good types, each used at least once
  double target = 20;      // difficulty to aim at
  double most = 100;       // no harder than this (a breather's climb to the next level)
  long nodeBudget = 0;     // the full check's search limit for this level (0: the generator's)
  float zoom = 16.5f;
  std::string fixedLine;  // a hand-made goods line instead of a generated one
};

struct GeneratedLevel {
  std::string line;
  std::vector<ShelveData> layout;
  LevelReport report;
  int seed = 0;
};

class LevelGenerator {
 public:
  LevelGenerator(const LevelChecker& checker) : _checker(checker) {}
  // Seeds that pass `checker` are then checked by `full`, as the set's check will, and kept only
  // when its search stays within `nodeBudget` nodes: the whole set's check has a time budget.
  LevelGenerator(const LevelChecker& checker, const LevelChecker& full, long nodeBudget)
      : _checker(checker), _full(&full), _nodeBudget(nodeBudget) {}
  static std::vector<ShelveData> Layout(const LevelPlan& plan);
  static std::string Line(const LevelPlan& plan, const std::vector<ShelveData>& layout, unsigned seed);
  // Best of `tries` seeds that passes every check; an empty line when none does.
  GeneratedLevel Generate(const LevelPlan& plan, int tries) const;

 private:
  const LevelChecker& _checker;
  const LevelChecker* _full = nullptr;
  long _nodeBudget = 0;
};

}  // namespace qm
