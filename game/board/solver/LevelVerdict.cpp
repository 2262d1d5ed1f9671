/*
 * Turns a finished LevelReport into text without playing or checking anything itself. Describe
 * collects phrases in a fixed order, data problems first, then the board as written, then the
 * boards that failed grouped by how they ended, and joins them with semicolons. Each failing group
 * passes through WhenList, which asks Condition or KindName for the wording of its boards. The
 * functions keep no state, so the same report and catalogue give the same line.
 */
#include "game/board/solver/LevelVerdict.h"

#include <fmt/format.h>

#include <cctype>
#include <vector>

namespace qm {

namespace {

// "a", "b" and "c" -> "a, b or c".
std::string OrList(const std::vector<std::string>& items) {
  // Two items give "a or b" with no comma, one item stands alone, and an empty list gives an empty
  // string.
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

// The boards that ended one way, worded as conditions: "when the weekly good is a cup or a mug".
std::string WhenList(const std::vector<const BoardOutcome*>& boards, const GoodsCatalogue& catalogue) {
  std::vector<std::string> kinds;  // boards that differ only by their weekly good
  std::vector<std::string> others;
  for (const BoardOutcome* b : boards) {
    // Boards set apart by nothing but the weekly good share one phrase, so three of them read "the
    // weekly good is a, b or c". A board with mixed goods or a hammer needs its full condition and
    // gets a phrase of its own.
    if (b->weekly >= 0 && !b->mixed && b->hammer < 0)
      kinds.push_back(LevelVerdict::KindName(b->weekly, catalogue));
    else
      others.push_back(LevelVerdict::Condition(*b, catalogue));
  }
  std::vector<std::string> whens;
  if (!kinds.empty()) whens.push_back("the weekly good is " + OrList(kinds));
  // Condition is empty for the board as written, which would leave a bare "when" in the sentence.
  for (const std::string& o : others) whens.push_back(o.empty() ? "dealt as written" : o);
  std::string out;
  for (size_t i = 0; i < whens.size(); ++i) {
    // The leading space lets callers append the result straight after "not winnable" or "too
    // slow".
    out += i ? ", or when " : " when ";
    out += whens[i];
  }
  return out;
}

}  // namespace

std::string LevelVerdict::KindName(int type, const GoodsCatalogue& catalogue) {
  const GoodsKind* k = catalogue.Find(type);
  if (!k || k->name.empty()) return fmt::format("good type {}", type);
  std::string name;
  // The cast to unsigned char matters because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char c : k->name) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The article follows the first letter alone. Reading name[0] relies on the empty name having
  // been turned away above.
  const bool vowel = std::string("aeiou").find(name[0]) != std::string::npos;
  return (vowel ? "an " : "a ") + name;
}

std::string LevelVerdict::Condition(const BoardOutcome& board, const GoodsCatalogue& catalogue) {
  std::vector<std::string> parts;
  if (board.weekly >= 0) parts.push_back("the weekly good is " + KindName(board.weekly, catalogue));
  if (board.mixed) parts.push_back("challenge goods are mixed in");
  if (board.hammer >= 0) parts.push_back("the tutorial's hammer takes " + KindName(board.hammer, catalogue));
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? " and " : "") + parts[i];
  return out;
}

std::string LevelVerdict::Describe(const LevelReport& r, const GoodsCatalogue& catalogue) {
  std::vector<std::string> parts;
  // Clamping to the list's size guarantees that faults[0] exists whenever the count is above zero.
  const size_t dataFaults = std::min(r.dataFaults, r.faults.size());
  if (dataFaults > 0)
    parts.push_back(dataFaults == 1 ? fmt::format("problem: {}", r.faults[0])
                                    : fmt::format("{} problems, the first: {}", dataFaults, r.faults[0]));
  if (r.boards.empty()) {
    // A report without boards still yields a line: the data problem if one was added, otherwise
    // the first fault, otherwise "nothing to play".
    if (parts.empty()) parts.push_back(r.faults.empty() ? "nothing to play" : r.faults[0]);
  } else {
    // The move count and the difficulty describe the board as written, which comes first. A
    // TOO_SLOW board was won too, just not in time, so its move count is also valid.
    const BoardOutcome& first = r.boards[0];
    if (first.result == BoardOutcome::WON || first.result == BoardOutcome::TOO_SLOW)
      parts.push_back(fmt::format("winnable in {} moves", first.moves));
    if (first.result != BoardOutcome::UNPLAYABLE)
      parts.push_back(fmt::format("difficulty {:.0f} of 100", r.difficulty));
    std::vector<const BoardOutcome*> noWin, slow, gaveUp, unplayable;
    int slowest = 0;
    for (const BoardOutcome& b : r.boards) {
      switch (b.result) {
        case BoardOutcome::WON:
          break;
        case BoardOutcome::TOO_SLOW:
          slow.push_back(&b);
          slowest = std::max(slowest, b.moves);
          break;
        case BoardOutcome::NO_WIN:
          noWin.push_back(&b);
          break;
        case BoardOutcome::GAVE_UP:
          gaveUp.push_back(&b);
          break;
        case BoardOutcome::UNPLAYABLE:
          unplayable.push_back(&b);
          break;
      }
    }
    // When no board at all can be won, listing the conditions would only blur the message, so they
    // are left out.
    if (!noWin.empty())
      parts.push_back(noWin.size() == r.boards.size() ? "not winnable"
                                                      : "not winnable" + WhenList(noWin, catalogue));
    // The longest win stands for the group: 45 moves at 3 seconds each read as "up to 45 moves,
    // 135 s".
    if (!slow.empty())
      parts.push_back(
          fmt::format("too slow{} (up to {} moves, {:.0f} s at a move every {:.0f} s; the level gives {} s)",
                      WhenList(slow, catalogue), slowest, slowest * LevelChecker::kSecondsPerMove,
                      LevelChecker::kSecondsPerMove, r.startTime));
    if (!gaveUp.empty())
      parts.push_back("no win found within the search's budget" + WhenList(gaveUp, catalogue));
    if (!unplayable.empty()) parts.push_back("cannot be played" + WhenList(unplayable, catalogue));
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "; " : "") + parts[i];
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace qm
