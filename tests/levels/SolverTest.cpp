#include <gtest/gtest.h>

#include "game/board/solver/Solver.h"

namespace qm {
namespace {

// Boards written as good types per shelf, per layer (front first); spots are not modelled.
SolverBoard Board(std::vector<std::vector<std::vector<int>>> layers, std::vector<int> types = {},
                  std::vector<int> locks = {}) {
  SolverBoard b;
  for (size_t k = 0; k < layers.size(); ++k) {
    SolverShelf s;
    s.shelveType = k < types.size() ? types[k] : 0;
    s.lockCount = k < locks.size() ? locks[k] : 0;
    for (auto& l : layers[k])
      if (!l.empty()) s.layers.push_back(l);
    b.shelves.push_back(s);
  }
  return b;
}

struct Known {
  const char* name;
  SolverBoard board;
  SolveResult::Status status;
  size_t shortest;  // 0: no win
};

class SolverKnownBoards : public ::testing::TestWithParam<int> {};

std::vector<Known> KnownBoards() {
  return {
      {"one drop completes a row", Board({{{1, 1}}, {{1}}}), SolveResult::WON, 1},
      {"a dealt row of three needs a self-drop", Board({{{4, 4, 4}}}), SolveResult::WON, 1},
      {"layers step forward", Board({{{1, 2}, {2, 1}}, {{1, 2}}, {}}), SolveResult::WON, 5},
      // Three kinds, one spare shelf: every line ends with both rows full after a step forward.
      {"no room to sort", Board({{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {}}), SolveResult::NO_WIN, 0},
      {"nothing to move", Board({{{1, 2, 3}}, {{2, 3, 1}}, {{3, 1, 2}}}), SolveResult::NO_WIN, 0},
      // The twos can only go to the locked shelf, which opens after the ones match.
      {"needs a lock to open", Board({{{2, 2}}, {{1, 1, 2}}, {{1}}}, {0, 0, 0}, {1, 0, 0}), SolveResult::WON,
       3},
      {"a lock that never opens", Board({{{2, 2}}, {{1, 1, 2}}, {{1}}}, {0, 0, 0}, {2, 0, 0}),
       SolveResult::NO_WIN, 0},
      // The counter shelf hands out 2, 2, 1 in that order; the ones wait on shelf 1 for the last.
      {"counter shelf emptied first", Board({{{2}, {2}, {1}}, {{1, 1}}, {{2}}}, {1, 0, 0}), SolveResult::WON,
       3},
      // A counter shelf never takes a good: the only free spot is on it.
      {"counter shelf takes nothing", Board({{{1}, {1}}, {{1, 2, 2}}, {{2, 3, 3}}, {{3}}}, {1, 0, 0, 1}),
       SolveResult::NO_WIN, 0},
  };
}

TEST(Solver, KnownBoards) {
  for (const Known& k : KnownBoards()) {
    SCOPED_TRACE(k.name);
    Solver solver(k.board);
    SolveResult r = solver.Solve();
    EXPECT_EQ(r.status, k.status) << k.board.Describe();
    if (k.status == SolveResult::WON) {
      EXPECT_EQ(r.moves.size(), k.shortest);
      EXPECT_EQ(solver.Verify(r.moves), "");
    }
  }
}

TEST(Solver, LockOpensOnlyAfterItsMatches) {
  Solver solver(Board({{{2, 2}}, {{1, 1, 2}}, {{1}}}, {0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(solver.Verify({{1, 2, 0}}), "move 1 (shelf 1 type 2 to shelf 0): the target shelf is locked");
  EXPECT_EQ(solver.Verify({{1, 2, 2}, {2, 1, 1}, {2, 2, 0}}), "");
}

TEST(Solver, RoomCheckSeesTheTargetBeforeItsMatchClears) {
  // Taking the one from shelf 0 completes shelf 1's row, but shelf 0's full layer steps forward
  // first and the board is checked while shelf 1 still holds its three. The board itself counts a
  // triple on its way out as room; the solver stays stricter here, so its wins are still wins.
  Solver solver(Board({{{1}, {2, 3, 4}}, {{1, 1}, {2, 3, 4}}, {{2, 3, 4}}}));
  EXPECT_EQ(solver.Verify({{0, 1, 1}}), "move 1 leaves no shelf with room: the level is lost");
  EXPECT_EQ(solver.Solve().status, SolveResult::NO_WIN);
}

TEST(Solver, TouchableShelvesAndScriptedMoves) {
  // Level 1's shape: after the two scripted moves only shelves 0 and 2 can be touched.
  SolverBoard b = Board({{{5, 1, 2}, {2, 2}}, {{5, 5}}, {{1, 1}}});
  Solver solver(b);
  SolveOptions o;
  o.prefix = {{0, 5, 1}, {0, 1, 2}};
  o.touchable = {true, false, true};
  SolveResult r = solver.Solve(o);
  ASSERT_EQ(r.status, SolveResult::WON);
  ASSERT_GE(r.moves.size(), 3u);
  EXPECT_EQ(r.moves[0], (SolverMove{0, 5, 1}));
  for (size_t i = 2; i < r.moves.size(); ++i) EXPECT_NE(r.moves[i].to, 1);
  o.prefix = {{0, 1, 1}};
  EXPECT_EQ(solver.Solve(o).status, SolveResult::NO_WIN);  // the one is stranded on shelf 1
  o.prefix = {{1, 5, 0}, {1, 5, 0}};
  EXPECT_EQ(solver.Solve(o).status, SolveResult::BAD_PREFIX);
}

TEST(Solver, PlayoutsAreRepeatable) {
  Solver solver(Board({{{1, 2, 3}, {3, 2, 1}}, {{2, 1, 3}}, {}, {}}));
  PlayoutStats a = solver.Playouts(200, 60, 7, PlayoutPolicy::CASUAL);
  PlayoutStats b = solver.Playouts(200, 60, 7, PlayoutPolicy::CASUAL);
  EXPECT_EQ(a.wins, b.wins);
  EXPECT_GT(a.wins, 0);
  EXPECT_GT(a.meanBranching, 1.0);
  PlayoutStats r = solver.Playouts(200, 60, 7, PlayoutPolicy::RANDOM);
  EXPECT_LE(r.wins, a.wins);
}

}  // namespace
}  // namespace qm
