#pragma once
// The level check's report in a level designer's words, one line: "Winnable in 23 moves;
// difficulty 41 of 100; not winnable when the weekly good is a cup". Problems in the data (a
// triple short, overlapping shelves) lead, since no board of such a level plays as laid out.
#include <string>

#include "game/board/GoodsCatalogue.h"
#include "game/board/solver/LevelChecker.h"

namespace qm {

class LevelVerdict {
 public:
  // The whole report as one line.
  static std::string Describe(const LevelReport& report, const GoodsCatalogue& catalogue);
  // What set one board apart: "the weekly good is an apple and challenge goods are mixed in";
  // empty for the board as written.
  static std::string Condition(const BoardOutcome& board, const GoodsCatalogue& catalogue);
  // A kind with its article, lower case: "an apple", "a beach ball"; "good type 7" when unknown.
  static std::string KindName(int type, const GoodsCatalogue& catalogue);
};

}  // namespace qm
