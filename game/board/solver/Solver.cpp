/*
 * Plays a dealt board on a compact copy of its state and looks for a win by depth-first search,
 * then tries to shorten what it found with a beam search. The constructor turns goods into small
 * dense ids and keeps the layers fixed, so a board in play is just its front rows, layer positions
 * and a count of goods left. Solve, Shorten and Playouts share one path: Moves lists what is
 * possible, Apply plays a move on a copy, and KeyOf lets the two searches drop boards already met.
 * Moves given from outside go through ToInternal and Legal before Apply, which checks nothing
 * itself.
 */
#include "game/board/solver/Solver.h"

#include <fmt/format.h>

#include <algorithm>
#include <queue>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "game/board/BoardRules.h"

namespace qm {

namespace {

// Spreads every input bit over the whole 64-bit result, so rows that differ in a single good still
// give unrelated keys. The arithmetic relies on unsigned wraparound.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// An empty list means every shelf may be touched; in a list that is too short, the shelves past
// its end count as untouchable.
bool Touch(const std::vector<bool>& touchable, int k) {
  return touchable.empty() || (k < static_cast<int>(touchable.size()) && touchable[k]);
}

}  // namespace

// Good types become dense ids in order of first appearance, so types 12, 7, 12 are stored as 0, 1,
// 0 and _types maps them back. Empty layers are dropped, so loading a layer brings at least one
// good forward. Throws std::invalid_argument when the board does not fit the compact state.
Solver::Solver(const SolverBoard& board) {
  _shelves = static_cast<int>(board.shelves.size());
  // Must come before the loop, which writes into arrays of kMaxShelves entries by shelf index.
  if (_shelves > kMaxShelves) throw std::invalid_argument(fmt::format("more than {} shelves", kMaxShelves));
  for (const SolverShelf& shelf : board.shelves) {
    _lock.push_back(std::max(0, shelf.lockCount));
    const size_t k = _lock.size() - 1;
    _counter[k] = !shelf.Kind().takesDrops;
    _offersRoom[k] = shelf.Kind().offersRoom;
    std::vector<std::vector<uint8_t>> layers;
    for (const auto& layer : shelf.layers) {
      if (layer.size() > 3) throw std::invalid_argument("a layer holds more than three goods");
      if (layer.empty()) continue;
      std::vector<uint8_t> dense;
      for (int type : layer) {
        auto it = std::find(_types.begin(), _types.end(), type);
        if (it == _types.end()) {
          // Ids run from 0 to 254, because 255 is kEmpty, the mark of a free spot.
          if (_types.size() >= kEmpty) throw std::invalid_argument("too many kinds of goods");
          _types.push_back(type);
          it = _types.end() - 1;
        }
        dense.push_back(static_cast<uint8_t>(it - _types.begin()));
        ++_total;
      }
      // The order of goods within a row has no effect on play, so rows are kept sorted: equal
      // goods lie side by side, and two rows with the same goods compare equal byte for byte.
      std::sort(dense.begin(), dense.end());
      layers.push_back(std::move(dense));
    }
    // Slot::next is a uint8_t and ends up equal to the layer count once a shelf is spent, so the
    // count has to fit in a byte.
    if (layers.size() > 250) throw std::invalid_argument("too many layers on one shelf");
    _layers.push_back(std::move(layers));
  }
}

// Layer 0 of a shelf is its first front row, hence next = 1. A shelf without goods keeps next = 0,
// which equals its layer count, so it counts as spent from the start. A front row dealt as three
// alike is left standing until a self-drop matches it.
Solver::State Solver::Start() const {
  State st;
  for (int k = 0; k < _shelves; ++k) {
    Slot& s = st.s[k];
    if (!_layers[k].empty()) {
      const auto& l = _layers[k][0];
      s.n = static_cast<uint8_t>(l.size());
      for (size_t i = 0; i < l.size(); ++i) s.f[i] = l[i];
      s.next = 1;
    }
  }
  st.remaining = _total;
  return st;
}

// The caller passes the match count because Apply needs the count from before the move, while the
// state may already include the new match.
bool Solver::HasRoom(const State& st, int matches) const {
  for (int k = 0; k < _shelves; ++k)
    if (BoardRules::OffersRoom(_offersRoom[k], !IsOpen(k, matches), st.s[k].n)) return true;
  return false;
}

// Fills out with the legal moves, minus those that lead to an equivalent board. The caller's
// vector is reused to save allocations, and its order is by source shelf, then good, then target,
// which keeps seeded plays and tie-breaks repeatable.
void Solver::Moves(const State& st, const std::vector<bool>& touchable, std::vector<Internal>& out) const {
  out.clear();
  const int matches = Matches(st);
  for (int from = 0; from < _shelves; ++from) {
    const Slot& s = st.s[from];
    if (s.n == 0 || !IsOpen(from, matches) || !Touch(touchable, from)) continue;
    for (int i = 0; i < s.n; ++i) {
      // The row is sorted, so equal goods are neighbours and taking the second one would give the
      // same board as taking the first.
      if (i > 0 && s.f[i] == s.f[i - 1]) continue;
      const uint8_t kind = s.f[i];
      // Spent open shelves with the same front row are the same target.
      uint32_t seen[kMaxShelves];
      int seenCount = 0;
      for (int to = 0; to < _shelves; ++to) {
        const Slot& t = st.s[to];
        if (to == from) {
          // A self-drop is offered for a matching row, and once rather than three times, since the
          // check above skips the repeats.
          if (!_counter[from] && BoardRules::IsMatch(s.n, s.f[0], s.f[1], s.f[2]))
            out.push_back({uint8_t(from), kind, uint8_t(to)});
          continue;
        }
        if (!BoardRules::TakesDrop(!_counter[to], t.n) || !IsOpen(to, matches) || !Touch(touchable, to))
          continue;
        // Shelves with layers still behind them are not merged, because what steps forward later
        // can differ even when the front rows are equal.
        if (t.next >= _layers[to].size()) {
          // Packs the count and the three goods into one byte each, so a single integer comparison
          // covers the whole row.
          uint32_t sig = t.n | (t.f[0] << 8) | (t.f[1] << 16) | (uint32_t(t.f[2]) << 24);
          if (std::find(seen, seen + seenCount, sig) != seen + seenCount) continue;
          seen[seenCount++] = sig;
        }
        out.push_back({uint8_t(from), kind, uint8_t(to)});
      }
    }
  }
}

// Expects a move that Moves produced or Legal accepted. On LOST the state is left partway through
// the move, so callers must not play on from it.
Solver::Outcome Solver::Apply(State& st, const Internal& m) const {
  // Taken before anything changes: match lowers st.remaining, and Matches would then count the new
  // match and open locks too early for the room checks. With a lock of 4 and 3 matches made, the
  // fourth match opens the shelf for the next move, not for this one's checks.
  const int matchesBefore = Matches(st);
  auto load = [&](int k) {
    Slot& s = st.s[k];
    const auto& l = _layers[k][s.next++];
    s.n = static_cast<uint8_t>(l.size());
    for (int i = 0; i < 3; ++i) s.f[i] = i < s.n ? l[i] : kEmpty;
  };
  // Clears the row and brings the next layer forward. The room check runs only if a layer stepped
  // forward; a shelf left empty skips it. A new row of three alike stays, so one match does not
  // set off another.
  auto match = [&](int k) {
    Slot& s = st.s[k];
    s.n = 0;
    s.f[0] = s.f[1] = s.f[2] = kEmpty;
    st.remaining -= 3;
    if (s.next < _layers[k].size()) {
      load(k);
      // Locks this match counted to zero are still shut when its own check runs.
      if (!HasRoom(st, matchesBefore)) return false;
    }
    return true;
  };
  if (m.from == m.to) {
    if (!match(m.to)) return Outcome::LOST;
  } else {
    Slot& s = st.s[m.from];
    int at = 0;
    while (at < s.n && s.f[at] != m.kind) ++at;
    // Closes the gap so the row stays sorted and padded at the end: taking 2 from 2, 5, 5 leaves
    // 5, 5, kEmpty.
    for (int i = at; i < 2; ++i) s.f[i] = s.f[i + 1];
    s.f[2] = kEmpty;
    --s.n;
    bool advanced = false;
    // The source steps forward before the good lands, so the new row is already in place when room
    // is checked below.
    if (s.n == 0 && s.next < _layers[m.from].size()) {
      load(m.from);
      advanced = true;
    }
    Slot& t = st.s[m.to];
    int pos = t.n;
    // Insertion from the right keeps the target sorted: dropping 4 on 2, 7 moves 7 to the last
    // spot and gives 2, 4, 7.
    while (pos > 0 && t.f[pos - 1] > m.kind) {
      t.f[pos] = t.f[pos - 1];
      --pos;
    }
    t.f[pos] = m.kind;
    ++t.n;
    // The check after the source row stepped forward sees the target before its match clears.
    if (advanced && !HasRoom(st, matchesBefore)) return Outcome::LOST;
    if (BoardRules::IsMatch(t.n, t.f[0], t.f[1], t.f[2]) && !match(m.to)) return Outcome::LOST;
  }
  return st.remaining == 0 ? Outcome::WON : Outcome::PLAYING;
}

Solver::Key Solver::KeyOf(const State& st) const {
  // Spent open shelves differ only by their front rows: sort those rows so boards that differ
  // by which spent shelf holds what hash alike.
  const int matches = Matches(st);
  uint32_t spent[kMaxShelves];
  int spentCount = 0;
  Key key{0x1234567, 0x7654321};
  // Two differently mixed halves make a 128-bit key. Each value is folded into the result of the
  // previous one, so the order of calls matters and the spent rows have to be sorted first.
  auto add = [&](uint64_t v) {
    key.a = Mix(key.a ^ v);
    key.b = Mix(key.b + v * 0xD6E8FEB86659FD93ull);
  };
  for (int k = 0; k < _shelves; ++k) {
    const Slot& s = st.s[k];
    uint32_t row = s.n | (s.f[0] << 8) | (s.f[1] << 16) | (uint32_t(s.f[2]) << 24);
    // Shelves that began with a lock keep their own index in the key even after opening, and so do
    // counter shelves, since goods cannot be dropped there.
    if (!_counter[k] && s.next >= _layers[k].size() && IsOpen(k, matches) && _lock[k] == 0) {
      spent[spentCount++] = row;
    } else {
      // Shelf index from bit 40 up, next layer in bits 32 to 39, front row in the low 32 bits.
      add((uint64_t(k) << 40) | (uint64_t(s.next) << 32) | row);
    }
  }
  std::sort(spent, spent + spentCount);
  // The tag 0xFF takes the place of a shelf index. Real indices stay below 32, so a spent row
  // cannot be mistaken for a numbered shelf.
  for (int i = 0; i < spentCount; ++i) add((uint64_t(0xFF) << 40) | spent[i]);
  add(static_cast<uint64_t>(st.remaining));
  return key;
}

// Ranks a move by looking at its two shelves only, before it is played. Moving a lone good with a
// layer behind it on a plain shelf to a row with one of its kind and one other scores 200 - 100 +
// 60 = 160. Moves that complete a triple score 900 or 1000 and the rest stay below 300, a gap
// Playouts relies on.
int Solver::Score(const State& st, const Internal& m) const {
  const Slot& s = st.s[m.from];
  const Slot& t = st.s[m.to];
  if (m.from == m.to) return 1000;
  int inTarget = 0, others = 0;
  for (int i = 0; i < t.n; ++i) (t.f[i] == m.kind ? inTarget : others)++;
  int inSource = 0;
  for (int i = 0; i < s.n; ++i) inSource += s.f[i] == m.kind;
  int score = 0;
  if (inTarget == 2) return 900;
  score += inTarget * 200 - others * 100;
  // Taking one good out of a pair undoes progress, which outweighs the bonuses below.
  if (inSource >= 2) score -= 150;
  // Emptying the row uncovers the next layer, so it earns a bonus.
  if (s.n == 1 && s.next < _layers[m.from].size()) score += 60;
  if (_counter[m.from]) score += 30;
  return score;
}

// Leaves out untouched when it returns false, which happens for a shelf index out of range or a
// type the board does not hold. The range check has to precede the narrowing to uint8_t.
bool Solver::ToInternal(const SolverMove& m, Internal& out) const {
  auto it = std::find(_types.begin(), _types.end(), m.type);
  if (it == _types.end() || m.from < 0 || m.from >= _shelves || m.to < 0 || m.to >= _shelves) return false;
  out = {uint8_t(m.from), uint8_t(it - _types.begin()), uint8_t(m.to)};
  return true;
}

// Gives the first reason that applies, and writes why only on refusal; why may be null. Shelf
// indices must be in range already, which ToInternal sees to.
bool Solver::Legal(const State& st, const Internal& m, const std::vector<bool>& touchable,
                   std::string* why) const {
  const int matches = Matches(st);
  const Slot& s = st.s[m.from];
  const Slot& t = st.s[m.to];
  const char* reason = nullptr;
  if (!Touch(touchable, m.from) || !Touch(touchable, m.to))
    reason = "the shelf cannot be touched";
  else if (!IsOpen(m.from, matches))
    reason = "the shelf it is taken from is locked";
  else if (std::find(s.f, s.f + s.n, m.kind) == s.f + s.n)
    reason = "no such good in that front row";
  else if (m.from == m.to && !(s.n == 3 && s.f[0] == s.f[2] && !_counter[m.from]))
    reason = "a good dropped back on its own shelf only changes spot";
  else if (m.from != m.to && _counter[m.to])
    reason = "a counter shelf takes no goods";
  else if (m.from != m.to && !IsOpen(m.to, matches))
    reason = "the target shelf is locked";
  else if (m.from != m.to && t.n >= 3)
    reason = "the target front row is full";
  if (reason && why) *why = reason;
  return reason == nullptr;
}

// The win has to fall on the last move: a list that wins earlier is reported too, with the number
// of the winning move.
std::string Solver::Verify(const std::vector<SolverMove>& moves, const std::vector<bool>& touchable) const {
  State st = Start();
  for (size_t i = 0; i < moves.size(); ++i) {
    const SolverMove& m = moves[i];
    Internal im;
    std::string why;
    if (!ToInternal(m, im))
      return fmt::format("move {}: shelf {} type {} to shelf {} does not exist", i + 1, m.from, m.type, m.to);
    if (!Legal(st, im, touchable, &why))
      return fmt::format("move {} (shelf {} type {} to shelf {}): {}", i + 1, m.from, m.type, m.to, why);
    Outcome o = Apply(st, im);
    if (o == Outcome::LOST) return fmt::format("move {} leaves no shelf with room: the level is lost", i + 1);
    if (o == Outcome::WON)
      return i + 1 == moves.size() ? "" : fmt::format("won after move {} of {}", i + 1, moves.size());
  }
  return fmt::format("{} goods are left after the last move", st.remaining);
}

// NO_WIN means the search ran out of boards to try, while GAVE_UP means it hit the node limit and
// says nothing about whether a win exists. On either one the moves are cleared, scripted ones
// included.
SolveResult Solver::Solve(const SolveOptions& options) const {
  SolveResult result;
  State start = Start();
  // The scripted moves come first and must be legal.
  for (size_t i = 0; i < options.prefix.size(); ++i) {
    Internal im;
    std::string why;
    // Scripted moves are checked without the touchable list, which restricts the search that
    // follows and not the script.
    if (!ToInternal(options.prefix[i], im) || !Legal(start, im, {}, &why)) {
      result.status = SolveResult::BAD_PREFIX;
      result.message =
          fmt::format("scripted move {} is not legal: {}", i + 1, why.empty() ? "unknown good" : why);
      return result;
    }
    result.moves.push_back(options.prefix[i]);
    Outcome o = Apply(start, im);
    // A script that wins early ends here, and its later moves are neither checked nor returned.
    if (o == Outcome::WON) {
      result.status = SolveResult::WON;
      return result;
    }
    if (o == Outcome::LOST) {
      result.status = SolveResult::BAD_PREFIX;
      result.message = fmt::format("scripted move {} loses the level", i + 1);
      return result;
    }
  }
  if (start.remaining == 0) {
    result.status = SolveResult::WON;
    return result;
  }

  // One board on the path being explored. Its move at next - 1 is the one that led to the frame
  // above it.
  struct Frame {
    State st;
    std::vector<Internal> moves;
    size_t next = 0;
  };
  // Shared by all branches: a board that was reached before is either explored already or still
  // being explored on the current path, so meeting it again adds nothing and cycles of moves end
  // here.
  std::unordered_set<Key, KeyHash> seen;
  seen.reserve(1 << 16);
  std::vector<Frame> stack;
  stack.push_back({start, {}, 0});
  std::vector<std::pair<int, int>> scored;
  std::vector<Internal> raw;
  auto order = [&](Frame& f) {
    Moves(f.st, options.touchable, raw);
    scored.clear();
    // Scores are negated so that an ascending sort puts the best first; the index breaks ties in
    // the order Moves listed them, which keeps the search repeatable.
    for (size_t i = 0; i < raw.size(); ++i) scored.emplace_back(-Score(f.st, raw[i]), static_cast<int>(i));
    std::sort(scored.begin(), scored.end());
    f.moves.clear();
    for (const auto& sc : scored) f.moves.push_back(raw[sc.second]);
  };
  order(stack.back());
  seen.insert(KeyOf(start));
  std::vector<Internal> found;
  bool won = false, gaveUp = false;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.moves.size()) {
      stack.pop_back();
      continue;
    }
    // The move and the state are copied, because pushing a frame further down can reallocate the
    // stack and leave f dangling.
    Internal m = f.moves[f.next++];
    State st = f.st;
    Outcome o = Apply(st, m);
    // Counts every move played, including lost and repeated boards. The limit is tested before the
    // outcome, so a win on the node just past it is not taken.
    if (++result.nodes > options.nodeLimit) {
      gaveUp = true;
      break;
    }
    if (o == Outcome::LOST) continue;
    if (o == Outcome::WON) {
      // Reads the path from the stack: each frame below the top gives the move that led on from
      // it, and the winning move m comes last.
      for (size_t i = 0; i + 1 < stack.size(); ++i) found.push_back(stack[i].moves[stack[i].next - 1]);
      found.push_back(m);
      won = true;
      break;
    }
    if (!seen.insert(KeyOf(st)).second) continue;
    stack.push_back({st, {}, 0});
    order(stack.back());
  }
  if (won) {
    if (options.shortenWidth > 0) {
      // A narrow beam can run into dead ends; a wider one gets a second go.
      for (long width = options.shortenWidth; width <= options.shortenWidth * 4; width *= 4) {
        // Shorten gets a copy, so found keeps the first win unless a strictly shorter one turns
        // up. With the default width of 300 the tries use 300 and then 1200 boards.
        std::vector<Internal> shorter = found;
        result.nodes += Shorten(start, options.touchable, width, shorter);
        if (shorter.size() < found.size()) {
          found = shorter;
          break;
        }
      }
    }
    for (const Internal& m : found) result.moves.push_back(ToMove(m));
    result.status = SolveResult::WON;
  } else {
    result.moves.clear();
    result.status = gaveUp ? SolveResult::GAVE_UP : SolveResult::NO_WIN;
  }
  return result;
}

long Solver::Shorten(const State& start, const std::vector<bool>& touchable, long width,
                     std::vector<Internal>& best) const {
  // Beam search: move by move, keep the `width` most promising boards (most goods matched, then
  // most pairs waiting in front rows, then most room).
  struct Node {
    State st;
    // Index into nodes, -1 for the start. Indices stay valid as the vector grows, where pointers
    // would not.
    int parent;
    Internal move;
  };
  struct Child {
    int value;
    int parent;
    Internal move;
    State st;
  };
  std::vector<Node> nodes{{start, -1, {0, 0, 0}}};
  std::vector<int> beam{0};
  std::unordered_set<Key, KeyHash> seen{KeyOf(start)};
  std::vector<Internal> moves;
  std::vector<Child> children;
  std::vector<int> order;
  // Lower is better. With 30 goods left, two pairs and 7 free spots the value is 240 - 6 - 6 =
  // 228. A match takes off 24, and room counts up to 6 spots, so a nearly empty board gains
  // nothing from more space.
  auto value = [&](const State& st) {
    int pairs = 0, room = 0;
    for (int k = 0; k < _shelves; ++k) {
      const Slot& s = st.s[k];
      if (s.n >= 2 && (s.f[0] == s.f[1] || (s.n == 3 && s.f[1] == s.f[2]))) ++pairs;
      if (!_counter[k] && s.n < 3) room += 3 - s.n;
    }
    return st.remaining * 8 - pairs * 3 - std::min(room, 6);
  };
  long generated = 0;
  // One move fewer than the win in hand, so whatever is found is strictly shorter. A win of one
  // move gives depth 0 and the loop does not run.
  const int maxDepth = static_cast<int>(best.size()) - 1;
  for (int depth = 0; depth < maxDepth && !beam.empty(); ++depth) {
    children.clear();
    for (int at : beam) {
      Moves(nodes[at].st, touchable, moves);
      for (const Internal& m : moves) {
        Child c{0, at, m, nodes[at].st};
        Outcome o = Apply(c.st, m);
        ++generated;
        if (o == Outcome::LOST) continue;
        if (o == Outcome::WON) {
          // Collects the moves from the last back to the first by following parents, stopping at
          // the start, whose move is a placeholder, then reverses them.
          best.assign(1, m);
          for (int p = at; nodes[p].parent >= 0; p = nodes[p].parent) best.push_back(nodes[p].move);
          std::reverse(best.begin(), best.end());
          return generated;
        }
        c.value = value(c.st);
        children.push_back(c);
      }
    }
    order.resize(children.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int x, int y) { return children[x].value < children[y].value; });
    beam.clear();
    for (int i : order) {
      if (static_cast<long>(beam.size()) >= width) break;
      // Repeats are dropped while the beam fills, so they take no place in it. The set covers
      // earlier depths too, where the same board was reached in fewer moves.
      if (!seen.insert(KeyOf(children[i].st)).second) continue;
      nodes.push_back({children[i].st, children[i].parent, children[i].move});
      beam.push_back(static_cast<int>(nodes.size()) - 1);
    }
  }
  return generated;
}

// Plays that run out of moves or reach maxMoves count as played and not won. A prefix that is
// illegal or already ends the level gives empty stats with no plays.
PlayoutStats Solver::Playouts(int plays, int maxMoves, uint64_t seed, PlayoutPolicy policy,
                              const std::vector<bool>& touchable,
                              const std::vector<SolverMove>& prefix) const {
  PlayoutStats stats;
  std::mt19937_64 rng(seed);
  State begin = Start();
  for (const SolverMove& m : prefix) {
    Internal im;
    if (!ToInternal(m, im) || !Legal(begin, im, {}, nullptr) || Apply(begin, im) != Outcome::PLAYING)
      return stats;
  }
  std::vector<Internal> moves, good;
  long decisions = 0, options = 0;
  for (int p = 0; p < plays; ++p) {
    State st = begin;
    ++stats.plays;
    // Scripted moves use up the budget: with maxMoves 40 and 3 scripted moves, 37 are left to
    // play.
    for (int step = static_cast<int>(prefix.size()); step < maxMoves; ++step) {
      Moves(st, touchable, moves);
      if (moves.empty()) break;
      ++decisions;
      options += static_cast<long>(moves.size());
      const Internal* pick = nullptr;
      if (policy == PlayoutPolicy::CASUAL) {
        good.clear();
        for (const Internal& m : moves)
          if (Score(st, m) >= 900) good.push_back(m);
        // Without a triple to complete, 7 times in 10 the choice narrows to drops beside a good of
        // the same kind. Otherwise, or if there is no such drop, the pick below is uniform over
        // the legal moves.
        if (good.empty() && rng() % 10 < 7)
          for (const Internal& m : moves) {
            const Slot& t = st.s[m.to];
            if (m.from != m.to && std::find(t.f, t.f + t.n, m.kind) != t.f + t.n) good.push_back(m);
          }
        if (!good.empty()) pick = &good[rng() % good.size()];
      }
      if (!pick) pick = &moves[rng() % moves.size()];
      Outcome o = Apply(st, *pick);
      if (o == Outcome::WON) {
        ++stats.wins;
        break;
      }
      if (o == Outcome::LOST) break;
    }
  }
  // An average over decisions rather than plays, so long plays weigh more; a position with no
  // moves is not counted as a decision.
  stats.meanBranching = decisions ? static_cast<double>(options) / decisions : 0;
  return stats;
}

}  // namespace qm
