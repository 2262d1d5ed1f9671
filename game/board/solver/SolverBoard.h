#pragma once
// A board as the solver sees it: per shelf its kind of shelf, its lock and its layers of goods
// (good types, front first), exactly as the deal leaves them once every shelf has rebuilt its
// layers. Spots are left out: the rules only ever look at which goods a front row holds.
#include <string>
#include <vector>

#include "game/board/ShelfKindDef.h"

namespace qm {

struct SolverShelf {
  int shelveType = 0;                    // a ShelfKind value
  int lockCount = 0;                     // matches before the shelf opens; 0 = open from the start
  std::vector<std::vector<int>> layers;  // non-empty layers of good types, front first

  const ShelfKindDef& Kind() const { return ShelfKindOf(shelveType); }
};

class SolverBoard {
 public:
  std::vector<SolverShelf> shelves;

  int GoodsCount() const;
  // Good types and how often each occurs, in order of first appearance.
  std::vector<std::pair<int, int>> KindCounts() const;
  // "0: 6,2,3+3,3 | 1: ..." for messages and tests.
  std::string Describe() const;

  // Builds a board from parsed token values (per shelf, per layer, per spot: 0 empty, 1-999 a good
  // of type value - 1, 1001 and above a mystery good of value - 1000) the way the deal and
  // `UpdateLayerList` do: goods of one layer stand at one depth, empty layers close up. Shelves
  // without an entry stay empty; locks are given per shelf (missing entries: open).
  static SolverBoard FromTokens(const std::vector<std::vector<std::vector<int>>>& tokens,
                                const std::vector<int>& shelveTypes, const std::vector<int>& lockCounts = {});
  // The type a token deals (0 for an empty spot is -1).
  static int TypeOfToken(int value);
};

}  // namespace qm
