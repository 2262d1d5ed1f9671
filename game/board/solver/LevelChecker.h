#pragma once
// Checks a set of levels as the game will deal and play them: the data formats, whole triples of
// every kind, layout and goods line agreeing, the screen fit, every board the deal can make being
// winnable in the level's start time by a player making one move every 3 seconds, and how hard
// each one measures. The shipped set (a folder with new_goods.json) also has to follow the set's
// rules: the number of levels, the kinds revealed step by step, special shelves introduced gently,
// challenges harder than the levels around them.
#include <string>
#include <vector>

#include "game/board/GoodsCatalogue.h"
#include "game/board/LevelData.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/Solver.h"

namespace qm {

// How the search ended on one board the deal can make.
struct BoardOutcome {
  enum Result { WON, TOO_SLOW, NO_WIN, GAVE_UP, UNPLAYABLE };
  std::string name;  // the board's name ("weekly 29")
  int weekly = -1;   // the weekly good's type; -1 for none
  bool mixed = false;
  int hammer = -1;
  Result result = NO_WIN;
  int moves = 0;  // of the win found (WON, TOO_SLOW)
};

struct LevelReport {
  bool challenge = false;
  int number = 0;  // 1-based
  int shelves = 0, locked = 0, mystery = 0;
  std::vector<int> shelvesOfKind = std::vector<int>(ShelfKinds().size());  // by kind value
  int kinds = 0, goods = 0, layers = 0, challengeGoods = 0;
  int variants = 0;       // distinct boards the deal can make
  int winMoves = 0;       // shortest win found on the board as written (weekly good swapped in)
  int worstMoves = 0;     // the longest of the wins found over all variants
  int startTime = 0;      // seconds
  double casual = 0;      // share of casual plays that win within the time
  double random = 0;      // share of random plays that win within the time
  double branching = 0;   // legal moves per decision
  double difficulty = 0;  // 0 (every casual play wins) to 100 (none does)
  long nodes = 0;
  std::vector<int> kindList;  // normal good types used, ascending
  std::vector<SolverMove> solution;
  std::vector<BoardOutcome> boards;  // in board order, the first being the board as written
  std::vector<std::string> faults;
  size_t dataFaults = 0;           // how many of the faults lie in the data, before any board was played
  std::vector<std::string> notes;  // what the check did not do in full (sampled mixes)

  std::string Name() const;  // "level 12", "challenge 3"
  // How many shelves (or goods) of this level bring the special in, and its names.
  int Count(const BoardSpecial& special) const;
  struct SpecialNames {
    char letter;         // 'C', 'L' ... in the table
    const char* name;    // "counter", "locked" ... in the README's table
    std::string plural;  // "counter shelves" in faults
  };
  static SpecialNames NamesOf(const BoardSpecial& special);
};

struct SetReport {
  std::vector<LevelReport> levels, challenges;
  std::vector<std::string> faults;  // the set's own and every level's, each naming the level
  bool ok() const { return faults.empty(); }
};

struct LevelSetFiles {
  std::string map, shelves, challMap, challShelves, newGoods, hardLevels;  // contents ("" when missing)
  bool hasNewGoods = false, hasHardLevels = false;
  std::vector<std::string> missing;  // file names that could not be read
  static LevelSetFiles Read(const std::string& dir);
};

class LevelChecker {
 public:
  struct Options {
    int playouts = 300;
    long nodeLimit = 3'000'000;
    bool difficulty = true;
    bool stopAtFirstFault = false;  // for generators trying many boards
  };
  static constexpr double kSecondsPerMove = 3.0;

  explicit LevelChecker(GoodsCatalogue catalogue, Options options);
  LevelChecker(GoodsCatalogue catalogue) : LevelChecker(std::move(catalogue), Options()) {}

  // Every board of every level is searched on its own worker (as many as the machine has cores);
  // the reports are the same, in the same order, as one thread would make.
  SetReport CheckSet(const LevelSetFiles& files) const;
  LevelReport CheckLevel(const LevelGoods& goods, const std::vector<ShelveData>& layout, bool challenge,
                         int number) const;

  // Start time in seconds: numbered levels by level, challenges by challenge number.
  static int StartTime(bool challenge, int number);
  // Level 1's scripted tutorial moves and the shelves still touchable after them.
  static std::vector<SolverMove> TutorialMoves();
  static std::vector<bool> TutorialTouchable(size_t shelves);

  static std::string Table(const SetReport& report);
  static std::string Summary(const SetReport& report);

 private:
  // What one board's search found.
  struct VariantOutcome {
    bool solved = false;
    SolveResult result;
    bool played = false;  // the difficulty's playouts (the board as written only)
    PlayoutStats casual, random;
    std::string error;  // the search failed
  };
  // A level checked up to its boards, which wait to be searched.
  struct PendingLevel {
    PendingLevel() = default;
    PendingLevel(LevelReport r) : report(std::move(r)) {}
    LevelReport report;
    std::vector<DealVariant> variants;
    SolveOptions options;
    bool tutorial = false;
    std::vector<VariantOutcome> outcomes;
  };
  PendingLevel Prepare(const LevelGoods& goods, const std::vector<ShelveData>& layout, bool challenge,
                       int number) const;
  VariantOutcome SolveVariant(const PendingLevel& level, size_t i) const;
  void MergeVariant(PendingLevel& level, size_t i, const VariantOutcome& out) const;
  bool Stopped(const PendingLevel& level) const;
  void SolveAll(const std::vector<PendingLevel*>& levels) const;
  void CheckSetRules(const LevelSetFiles& files, SetReport& report) const;
  GoodsCatalogue _catalogue;
  Options _options;
};

}  // namespace qm
