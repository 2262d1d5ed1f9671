#pragma once
// The boards the deal can make out of one level's data: the weekly find good swapped in for the
// first triple from level 3 on (one board per weekly model), the challenge goods mixed in for the
// very frequent values once a challenge is won, the tutorial hammer of level 4. Boards that differ
// only in which type stands for which are kept once.
#include <string>
#include <vector>

#include "game/board/LevelData.h"
#include "game/board/solver/SolverBoard.h"

namespace qm {

struct DealVariant {
  std::string name;  // "as written", "weekly 29", "mix 301/302", "hammer 5" ...
  LevelGoods goods;  // the tokens the deal places
  SolverBoard board;
  // What made this board, for wording a verdict: the weekly good's type (-1: none), whether the
  // challenge goods were mixed in, the type level 4's hammer struck (-1: none).
  int weekly = -1;
  bool mixed = false;
  int hammer = -1;
};

// How many challenge-goods mixes were taken out of how many the deal can make.
struct MixCount {
  size_t taken = 0;
  double possible = 0;  // grows like the Bell numbers with the frequent values
  bool sampled() const { return static_cast<double>(taken) < possible; }
};

class DealVariants {
 public:
  // Beyond this many mixes a level's mixes are sampled: every one is solved, and a level with
  // a dozen frequent values could make hundreds of thousands.
  static constexpr size_t kMaxMixes = 64;

  // The weekly find's models (good types), as its model table lists them.
  static const std::vector<int>& WeeklyModels();

  // What the deal turns `data` into for the weekly good `model` at `currentLevel`.
  static LevelGoods InjectWeekly(const LevelGoods& data, int model, int currentLevel);
  // Every way the challenge-goods mix can rewrite `data` (with enough challenges won to draw any
  // good), without the unchanged data; a fixed sample of kMaxMixes when there are more.
  static std::vector<std::pair<std::string, LevelGoods>> Mixes(const LevelGoods& data,
                                                               MixCount* count = nullptr);
  // The board after the hammer strikes `type` at the start: the first three of that type in deal
  // order go, and the layers close up.
  static SolverBoard Hammer(const SolverBoard& board, int type);

  // All distinct boards of a level: numbered levels get the mix from level 6 on (a challenge can
  // be won only after level 5), everything gets the weekly good from level (or challenge) 3 on.
  static std::vector<DealVariant> ForLevel(const LevelGoods& data, const std::vector<ShelveData>& layout,
                                           bool challenge, int number, MixCount* mixes = nullptr);
  // Board from tokens on a layout (types and locks from the layout).
  static SolverBoard BoardOf(const LevelGoods& data, const std::vector<ShelveData>& layout);
  // A text that is equal for boards that differ only by naming their types.
  static std::string Signature(const SolverBoard& board);
};

}  // namespace qm
