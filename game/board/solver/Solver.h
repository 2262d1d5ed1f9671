#pragma once
// Plays a board by the board's own rules, without boosters, and searches it for a win.
//
// The rules, as the board plays them:
// - a move takes one good from the front row of an open shelf (a locked shelf can be neither
//   picked from nor dropped on) and drops it on an open plain or sliding shelf whose front row has
//   a free spot; a counter shelf gives goods and never takes one;
// - dropping a good back on its own full shelf runs the match check on that shelf (how a row of
//   three that stepped forward from behind is matched); back on its own shelf with room it only
//   changes spot, which the solver does not count as a move;
// - three goods of one type in a front row match and vanish; every locked shelf counts one match
//   down and opens at zero;
// - a front row that a move or a match empties gives way to the layer behind;
// - after such a step forward the board checks for a shelf with room (open, not a counter shelf,
//   two goods or fewer in front) and the level is lost when there is none.
//
// Timing, taken the way the board resolves it: the no-room check after a row that a move emptied
// runs before the match that the same move may make on its target has cleared that row, and a lock
// counted to zero by a match is still shut when that match's own check runs. The solver counts
// both against the player, so a win it finds is a win on the real board.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/solver/SolverBoard.h"

namespace qm {

struct SolverMove {
  int from = 0;  // shelf the good is taken from
  int type = 0;  // the good's type
  int to = 0;    // shelf it is dropped on (== from: a self-drop on a full row of three)

  bool operator==(const SolverMove& o) const { return from == o.from && type == o.type && to == o.to; }
};

struct SolveOptions {
  long nodeLimit = 3'000'000;      // search nodes before giving up
  std::vector<bool> touchable;     // shelves the player can touch (empty: all)
  std::vector<SolverMove> prefix;  // moves made before the search (a tutorial's scripted moves)
  long shortenWidth = 300;         // boards kept per move while looking for a shorter win (0: none)
};

struct SolveResult {
  enum Status { WON, NO_WIN, GAVE_UP, BAD_PREFIX };
  Status status = NO_WIN;
  std::vector<SolverMove> moves;  // the prefix included
  long nodes = 0;
  std::string message;  // why a prefix was refused
};

enum class PlayoutPolicy {
  RANDOM,  // any legal move, uniformly
  CASUAL,  // a player who sees the front rows: completes a triple when one is there, mostly
           // builds pairs, otherwise moves at random
};

struct PlayoutStats {
  int plays = 0;
  int wins = 0;
  double meanBranching = 0;  // legal moves per decision, over all plays
  double WinShare() const { return plays ? static_cast<double>(wins) / plays : 0; }
};

class Solver {
 public:
  explicit Solver(const SolverBoard& board);

  SolveResult Solve(const SolveOptions& options = {}) const;
  // Random plays of at most maxMoves moves each (a player's time budget); seeded, so repeatable.
  PlayoutStats Playouts(int plays, int maxMoves, uint64_t seed, PlayoutPolicy policy,
                        const std::vector<bool>& touchable = {},
                        const std::vector<SolverMove>& prefix = {}) const;
  // Replays moves from the start: "" when they win, otherwise what went wrong and where.
  std::string Verify(const std::vector<SolverMove>& moves, const std::vector<bool>& touchable = {}) const;

  int KindCount() const { return static_cast<int>(_types.size()); }

  static constexpr int kMaxShelves = 32;

 private:
  static constexpr uint8_t kEmpty = 255;
  struct Slot {
    uint8_t next = 0;                         // layer that steps forward when the front row empties
    uint8_t n = 0;                            // goods in the front row
    uint8_t f[3] = {kEmpty, kEmpty, kEmpty};  // front row, sorted, kEmpty padded
  };
  struct State {
    Slot s[kMaxShelves];
    int remaining = 0;
  };
  enum class Outcome { PLAYING, WON, LOST };
  struct Key {
    uint64_t a = 0, b = 0;
    bool operator==(const Key& o) const { return a == o.a && b == o.b; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.a ^ (k.b * 0x9E3779B97F4A7C15ull)); }
  };
  struct Internal {
    uint8_t from, kind, to;
  };

  State Start() const;
  int Matches(const State& st) const { return (_total - st.remaining) / 3; }
  bool IsOpen(int shelf, int matches) const { return _lock[shelf] <= matches; }
  bool HasRoom(const State& st, int matches) const;
  void Moves(const State& st, const std::vector<bool>& touchable, std::vector<Internal>& out) const;
  Outcome Apply(State& st, const Internal& m) const;
  Key KeyOf(const State& st) const;
  int Score(const State& st, const Internal& m) const;
  bool Legal(const State& st, const Internal& m, const std::vector<bool>& touchable, std::string* why) const;
  bool ToInternal(const SolverMove& m, Internal& out) const;
  SolverMove ToMove(const Internal& m) const { return {m.from, _types[m.kind], m.to}; }
  long Shorten(const State& start, const std::vector<bool>& touchable, long width,
               std::vector<Internal>& best) const;

  int _shelves = 0;
  int _total = 0;
  std::vector<int> _types;  // dense kind id -> good type
  std::vector<int> _lock;   // per shelf
  // Per shelf, copied from its kind once: takes no drops (a counter shelf), offers room.
  std::array<bool, kMaxShelves> _counter{}, _offersRoom{};
  std::vector<std::vector<std::vector<uint8_t>>> _layers;  // per shelf, dense kinds, sorted
};

}  // namespace qm
