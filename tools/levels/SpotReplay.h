#pragma once
// Follows a solver's line of moves on the real spots, so a designer (or a test) knows which spot
// to pick from: a good dropped on a shelf's middle goes to the middle spot when it is free,
// otherwise to the nearer of the outer ones (the left on a tie).
#include <vector>

#include "game/board/LevelData.h"
#include "game/board/solver/Solver.h"

namespace qm {

class SpotReplay {
 public:
  SpotReplay(const LevelGoods& dealt, const std::vector<ShelveData>& layout);
  // The spot each move picks its good from (-1 when the good is not there).
  std::vector<int> Spots(const std::vector<SolverMove>& moves) const;

 private:
  using Row = std::vector<int>;  // type per spot, -1 empty
  std::vector<std::vector<Row>> _layers;
  std::vector<bool> _counter;
};

}  // namespace qm
