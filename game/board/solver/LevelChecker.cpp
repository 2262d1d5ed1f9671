/*
 * Judges level data in three stages: faults visible in the data itself, a search of the boards the
 * deal can make from it, and rules that compare the levels of a whole set. Prepare fills a
 * PendingLevel with a report and its boards, SolveVariant searches one board without touching
 * shared state, and MergeVariant writes the outcomes into the report in board order. That split
 * lets SolveAll run the searches in parallel and still give the same report as a serial run.
 * CheckSetRules comes last because it compares the difficulties measured by the searches. Table
 * and Summary only format the finished reports.
 */
#include "game/board/solver/LevelChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <variant>

#include "engine/platform/ReadFile.h"
#include "game/board/PlayMode.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/board/solver/ParallelFor.h"

namespace qm {

namespace {

// On failure `out` keeps its old content; the text is dereferenced only after the result has
// tested true.
bool ReadFile(const std::string& path, std::string& out) {
  ReadResult r = ReadWholeFile(path);
  if (!r) return false;
  out = std::move(*r.text);
  return true;
}

// These names also label the fault messages, so a reader of the report sees which file to open.
const char* kMap = "map.txt";
const char* kShelves = "shelves.json";
const char* kChallMap = "chall_map.txt";
const char* kChallShelves = "chall_shelves.json";
const char* kNewGoods = "new_goods.json";
const char* kHardLevels = "hard_levels.json";

constexpr int kLevels = 300;
constexpr int kChallenges = 9;

}  // namespace

std::string LevelReport::Name() const {
  return fmt::format("{} {}", challenge ? "challenge" : "level", number);
}

// A locked shelf of a special kind counts under both its lock and its kind. The kind pointer is
// followed only for Kind, and its Value() is the same index Prepare counts with.
int LevelReport::Count(const BoardSpecial& special) const {
  switch (special.what) {
    case BoardSpecial::Lock:
      return locked;
    case BoardSpecial::Mystery:
      return mystery;
    case BoardSpecial::Kind:
      break;
  }
  return shelvesOfKind[static_cast<size_t>(special.kind->Value())];
}

LevelReport::SpecialNames LevelReport::NamesOf(const BoardSpecial& special) {
  switch (special.what) {
    case BoardSpecial::Lock:
      return {'L', "locked", "locked shelves"};
    case BoardSpecial::Mystery:
      return {'M', "mystery", "mystery goods"};
    case BoardSpecial::Kind:
      break;
  }
  const char* name = special.kind->name;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  return {static_cast<char>(std::toupper(static_cast<unsigned char>(special.kind->solverLetter))), name,
          fmt::format("{} shelves", name)};
}

// The four map and shelf files are required and go into `missing` when unreadable. The last two
// are optional: they only set a flag, and without new_goods.json CheckSet skips CheckSetRules
// altogether, the hard levels included.
LevelSetFiles LevelSetFiles::Read(const std::string& dir) {
  LevelSetFiles f;
  auto read = [&](const char* name, std::string& out) {
    if (!ReadFile(dir + "/" + name, out)) f.missing.push_back(name);
  };
  read(kMap, f.map);
  read(kShelves, f.shelves);
  read(kChallMap, f.challMap);
  read(kChallShelves, f.challShelves);
  f.hasNewGoods = ReadFile(dir + "/" + kNewGoods, f.newGoods);
  f.hasHardLevels = ReadFile(dir + "/" + kHardLevels, f.hardLevels);
  return f;
}

LevelChecker::LevelChecker(GoodsCatalogue catalogue, Options options)
    : _catalogue(std::move(catalogue)), _options(options) {}

int LevelChecker::StartTime(bool challenge, int n) {
  // The HUD's tables: whole seconds in both.
  return static_cast<int>(challenge ? PlayMode::ChallengeStartTime(n) : PlayMode::LevelStartTime(n));
}

std::vector<SolverMove> LevelChecker::TutorialMoves() { return {{0, 5, 1}, {0, 1, 2}}; }

// The size guards keep a layout with fewer than three shelves from being written past its end; the
// mask has one entry per shelf.
std::vector<bool> LevelChecker::TutorialTouchable(size_t shelves) {
  std::vector<bool> t(shelves, false);
  if (shelves > 0) t[0] = true;
  if (shelves > 2) t[2] = true;
  return t;
}

// An early return leaves `variants` empty, so the level gets no search jobs and its report carries
// just the data faults. Faults that do not prevent dealing, such as a shelf off the screen or a
// wrong lockCount, are recorded and the boards are still solved.
LevelChecker::PendingLevel LevelChecker::Prepare(const LevelGoods& goods,
                                                 const std::vector<ShelveData>& layout, bool challenge,
                                                 int number) const {
  LevelReport r;
  r.challenge = challenge;
  r.number = number;
  r.startTime = StartTime(challenge, number);
  r.shelves = static_cast<int>(layout.size());
  const char* file = challenge ? kChallMap : kMap;
  auto fault = [&](std::string msg) { r.faults.push_back(std::move(msg)); };
  if (layout.empty()) {
    // Returning here also keeps LayoutGeometry::Check from adding the same message a second time.
    fault("the layout has no shelves");
    return r;
  }
  for (std::string& p :
       LevelData::Check(goods, layout, _catalogue.normalCount(), _catalogue.challengeCount(), file, number))
    fault(std::move(p));
  if (goods.size() > layout.size())
    fault(fmt::format("the goods line has {} pieces for {} shelves; the deal ignores the extra ones",
                      goods.size(), layout.size()));
  std::map<int, int> counts;
  std::set<int> kinds;
  // Stops at the shorter of the two lists; shelves without a goods piece are not counted in the
  // report either.
  for (size_t k = 0; k < layout.size() && k < goods.size(); ++k) {
    const ShelveData& d = layout[k];
    ++r.shelvesOfKind[static_cast<size_t>(ShelfKindOf(d.type).Value())];
    r.locked += d.locked;
    if (d.locked && d.lockCount == 0) fault(fmt::format("shelf {} is locked with lockCount 0", k));
    if (!d.locked && d.lockCount != 0)
      fault(fmt::format("shelf {} has lockCount {} but is not locked", k, d.lockCount));
    r.layers = std::max<int>(r.layers, static_cast<int>(goods[k].size()));
    for (size_t col = 0; col < goods[k].size(); ++col) {
      int inLayer = 0;
      for (int v : goods[k][col]) {
        if (v == 0) continue;
        ++inLayer;
        ++counts[LevelData::TypeOf(v)];
        r.mystery += LevelData::IsMystery(v);
        // kindList gets just the types below kChallengeTypeBase, while `counts`, and so r.kinds,
        // includes the challenge types as well.
        if (LevelData::TypeOf(v) < LevelData::kChallengeTypeBase)
          kinds.insert(LevelData::TypeOf(v));
        else
          ++r.challengeGoods;
      }
      // Both tests are needed: {5, 0} holds one good but has two spots, and {0} has one spot but
      // no good.
      if (ShelfKindOf(d.type).oneTokenPerLayer && (inLayer != 1 || goods[k][col].size() != 1))
        fault(fmt::format("{0} shelf {1}, layer {2}: a {0} shelf holds one good per layer",
                          ShelfKindOf(d.type).name, k, col));
    }
  }
  r.kindList.assign(kinds.begin(), kinds.end());
  r.kinds = static_cast<int>(counts.size());
  for (auto [type, n] : counts) {
    r.goods += n;
    // Goods leave the board in threes, so with 7 of a type one would always remain.
    if (n % 3) fault(fmt::format("good type {} occurs {} times, not a multiple of three", type, n));
  }
  for (std::string& p : LayoutGeometry::Check(layout)) fault(std::move(p));
  // The total alone does not decide: 4 of one type and 5 of another make 9 and pass here, and the
  // "not a multiple" text stops them in the loop below.
  if (!r.faults.empty() && r.goods % 3) return r;
  // The choice rests on the wording of the messages, those of LevelData::Check included. Rewording
  // one of them changes which levels are searched.
  for (const auto& f : r.faults)  // a board that cannot be dealt is not played
    if (f.find("missing") != std::string::npos || f.find("spots, a row") != std::string::npos ||
        f.find("catalogue") != std::string::npos || f.find("not a multiple") != std::string::npos)
      return r;

  PendingLevel level;
  level.report = std::move(r);
  // An exception while the boards are made becomes a fault of this level, so the rest of the set
  // is still checked.
  try {
    MixCount mixes;
    level.variants = DealVariants::ForLevel(goods, layout, challenge, number, &mixes);
    // Sampling is a note and not a fault: Summary prints it, but it does not fail the level.
    if (mixes.sampled())
      level.report.notes.push_back(
          fmt::format("{}: {} of the {:.0f} challenge-goods mixes the deal can make were sampled",
                      level.report.Name(), mixes.taken, mixes.possible));
  } catch (const std::exception& e) {
    level.report.faults.push_back(e.what());
    return level;
  }
  level.report.variants = static_cast<int>(level.variants.size());
  // Challenge 1 shares the number but is an ordinary board. Level 1 is solved from the position
  // after its scripted moves, with the touch limits in force, and the playouts get the same two
  // restrictions.
  level.tutorial = !challenge && number == 1;
  level.options.nodeLimit = _options.nodeLimit;
  if (level.tutorial) {
    level.options.prefix = TutorialMoves();
    level.options.touchable = TutorialTouchable(layout.size());
  }
  return level;
}

// Runs on worker threads, so it reads the level and returns everything by value. Exceptions are
// caught here and travel as text in `error`. `solved` is set before the playouts, so if those
// throw, the search result is still merged together with the error.
LevelChecker::VariantOutcome LevelChecker::SolveVariant(const PendingLevel& level, size_t i) const {
  VariantOutcome out;
  const LevelReport& r = level.report;
  try {
    Solver solver(level.variants[i].board);
    // The board as written gets the full search for a short win; the deal's variants only need to
    // stay within the time.
    SolveOptions so = level.options;
    so.shortenWidth = i == 0 ? 150 : 30;
    out.result = solver.Solve(so);
    out.solved = true;
    if (i == 0 && _options.difficulty) {
      // The number of whole moves that fit in the start time; at 2 s a move, 125 s would allow 62.
      const int budget = static_cast<int>(r.startTime / kSecondsPerMove);
      // Fixed seeds make the measured difficulty repeatable from run to run. Level 7 uses 7 and
      // challenge 7 uses 1007, so the two never play the same sequence.
      const uint64_t seed = (r.challenge ? 1000u : 0u) + static_cast<uint64_t>(r.number);
      PlayoutStats casual =
          solver.Playouts(_options.playouts, budget, seed, PlayoutPolicy::CASUAL, so.touchable, so.prefix);
      PlayoutStats random = solver.Playouts(_options.playouts, budget, seed + 7, PlayoutPolicy::RANDOM,
                                            so.touchable, so.prefix);
      out.casual = casual;
      out.random = random;
      out.played = true;
    }
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

// Must be called with i rising from 0: it appends to `boards`, and board 0, the level as written,
// supplies the solution and the difficulty. Not for use from several threads on one level, because
// it changes the shared report.
void LevelChecker::MergeVariant(PendingLevel& level, size_t i, const VariantOutcome& out) const {
  LevelReport& r = level.report;
  const DealVariant& v = level.variants[i];
  auto fault = [&](std::string msg) { r.faults.push_back(std::move(msg)); };
  BoardOutcome& board = r.boards.emplace_back();
  board.name = v.name;
  board.weekly = v.weekly;
  board.mixed = v.mixed;
  board.hammer = v.hammer;
  // Stays in place when the search threw or the tutorial prefix could not be played; the other
  // outcomes overwrite it.
  board.result = BoardOutcome::UNPLAYABLE;
  if (out.solved) {
    const SolveResult& res = out.result;
    r.nodes += res.nodes;
    switch (res.status) {
      case SolveResult::WON: {
        const int moves = static_cast<int>(res.moves.size());
        if (i == 0) {
          r.winMoves = moves;
          r.solution = res.moves;
        }
        // The longest win over all merged boards, which Summary uses for the time margin.
        r.worstMoves = std::max(r.worstMoves, moves);
        board.moves = moves;
        // A win that takes exactly the start time still passes. The count is that of the win the
        // search found, which need not be the shortest there is.
        board.result = moves * kSecondsPerMove > r.startTime ? BoardOutcome::TOO_SLOW : BoardOutcome::WON;
        if (board.result == BoardOutcome::TOO_SLOW)
          fault(
              fmt::format("{}: the shortest win found takes {} moves, {} s at one move every {} s, over the "
                          "start time of {} s",
                          v.name, moves, moves * kSecondsPerMove, kSecondsPerMove, r.startTime));
        break;
      }
      case SolveResult::NO_WIN:
        board.result = BoardOutcome::NO_WIN;
        fault(fmt::format(
            "{}: not winnable{}", v.name,
            level.tutorial ? " after the tutorial's two moves with only shelves 0 and 2 touchable" : ""));
        break;
      case SolveResult::GAVE_UP:
        // Running out of nodes proves nothing about the board, but it is a fault all the same,
        // since no win has been shown.
        board.result = BoardOutcome::GAVE_UP;
        fault(fmt::format("{}: no win found within {} search nodes", v.name, level.options.nodeLimit));
        break;
      case SolveResult::BAD_PREFIX:
        fault(fmt::format("{}: the tutorial cannot be played: {}", v.name, res.message));
        break;
    }
  }
  // Set only for board 0 with the difficulty option on. A casual win share of 0.35 gives a
  // difficulty of 65.
  if (out.played) {
    r.casual = out.casual.WinShare();
    r.random = out.random.WinShare();
    r.branching = out.casual.meanBranching;
    r.difficulty = 100.0 * (1.0 - r.casual);
  }
  if (!out.error.empty()) fault(fmt::format("{}: {}", v.name, out.error));
}

// Data faults count too: with the option on, a level that already has one gets no board merged.
bool LevelChecker::Stopped(const PendingLevel& level) const {
  return _options.stopAtFirstFault && !level.report.faults.empty();
}

LevelReport LevelChecker::CheckLevel(const LevelGoods& goods, const std::vector<ShelveData>& layout,
                                     bool challenge, int number) const {
  PendingLevel level = Prepare(goods, layout, challenge, number);
  // Marks where the data faults end in the list; everything MergeVariant appends later came from a
  // board.
  level.report.dataFaults = level.report.faults.size();
  if (_options.stopAtFirstFault) {
    // One board after the other, so the first fault saves the rest of the search.
    for (size_t i = 0; i < level.variants.size() && !Stopped(level); ++i)
      MergeVariant(level, i, SolveVariant(level, i));
    return std::move(level.report);
  }
  std::vector<PendingLevel*> one{&level};
  SolveAll(one);
  return std::move(level.report);
}

// The caller keeps the levels alive and in place until this returns, because the jobs hold
// pointers to them.
void LevelChecker::SolveAll(const std::vector<PendingLevel*>& levels) const {
  // One job per board; the longest first (the board as written also measures the difficulty), so
  // no worker is left with a big one at the end.
  struct Job {
    PendingLevel* level;
    size_t variant;
    double cost;
  };
  std::vector<Job> jobs;
  for (PendingLevel* level : levels) {
    // Sized before the workers start, so each job writes a slot of its own and no lock or
    // reallocation is involved.
    level->outcomes.resize(level->variants.size());
    // A rough estimate that only orders the jobs: with 60 goods, board 0 weighs 240 and every
    // other board 60.
    for (size_t i = 0; i < level->variants.size(); ++i)
      jobs.push_back({level, i, (i == 0 ? 4.0 : 1.0) * level->report.goods});
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
  ParallelFor(jobs.size(), [&](size_t k) {
    jobs[k].level->outcomes[jobs[k].variant] = SolveVariant(*jobs[k].level, jobs[k].variant);
  });
  // Merged in board order, as one thread would have found them.
  for (PendingLevel* level : levels) {
    // When the option stops at the first fault, the outcomes after it are dropped although they
    // were computed, so the report equals that of the serial path in CheckLevel.
    for (size_t i = 0; i < level->variants.size() && !Stopped(*level); ++i)
      MergeVariant(*level, i, level->outcomes[i]);
    level->outcomes.clear();
  }
}

SetReport LevelChecker::CheckSet(const LevelSetFiles& files) const {
  SetReport report;
  for (const std::string& m : files.missing) report.faults.push_back(fmt::format("{}: cannot be read", m));
  // Every level is prepared first and every board of the set then searched at once; the set's
  // faults keep their order: a file's own fault, or the index of the level whose faults go there.
  struct Entry {
    PendingLevel level;
    bool challenge;
  };
  std::vector<Entry> entries;
  // A string is a finished message about a file; a number is an index into `entries`. An index
  // stays valid while the vector grows, where a pointer would not.
  std::vector<std::variant<std::string, size_t>> order;
  auto run = [&](const std::string& text, const std::string& json, bool challenge, const char* mapName,
                 const char* layoutName) {
    // A pair with no text at all is left out, its unreadable files having been named above. If
    // just one of the two is empty, the pair is still parsed.
    if (text.empty() && json.empty()) return;
    LayoutFile lf = LevelData::ParseLayouts(json, layoutName);
    if (!lf.ok()) {
      order.emplace_back(lf.fileError);
      return;
    }
    std::vector<LevelPieces> lines = LevelData::SplitMapData(text);
    // Empty lines past the last layout are never reached; anything else has to pair up.
    while (lines.size() > lf.levels.size() && lines.back().size() == 1 && lines.back()[0].empty())
      lines.pop_back();
    if (lines.size() != lf.levels.size())
      order.emplace_back(fmt::format("{} has {} lines but {} has {} levels", mapName, lines.size(),
                                     layoutName, lf.levels.size()));
    // After a mismatch the lines and layouts that do pair up are still checked.
    const size_t n = std::min(lines.size(), lf.levels.size());
    for (size_t i = 0; i < n; ++i) {
      LevelGoods goods;
      std::string err;
      PendingLevel level;
      bool readable = false;
      if (!lf.errors[i].empty())
        err = lf.errors[i];
      else
        readable = LevelData::TranslatePieces(lines[i], goods, err, mapName, static_cast<int>(i + 1));
      if (readable) {
        level = Prepare(goods, lf.levels[i], challenge, static_cast<int>(i + 1));
        level.report.dataFaults = level.report.faults.size();
      } else {
        // An unreadable level still takes its place in the list. CheckSetRules depends on this, as
        // it finds level n at index n - 1.
        level.report.challenge = challenge;
        level.report.number = static_cast<int>(i + 1);
        level.report.faults.push_back(err);
        level.report.dataFaults = 1;
      }
      // Has to come before the push_back, while the size is still the index the new entry will
      // get.
      order.emplace_back(entries.size());
      entries.push_back({std::move(level), challenge});
    }
  };
  run(files.map, files.shelves, false, kMap, kShelves);
  run(files.challMap, files.challShelves, true, kChallMap, kChallShelves);

  // The pointers are taken only now that `entries` has stopped growing; an earlier one could
  // dangle after a reallocation.
  std::vector<PendingLevel*> pending;
  for (Entry& e : entries) pending.push_back(&e.level);
  SolveAll(pending);
  for (auto& item : order) {
    if (const std::string* text = std::get_if<std::string>(&item)) {
      report.faults.push_back(*text);
      continue;
    }
    Entry& e = entries[std::get<size_t>(item)];
    LevelReport& r = e.level.report;
    // The faults are copied with the level's name in front before the report is moved out on the
    // next line.
    for (const std::string& f : r.faults) report.faults.push_back(fmt::format("{}: {}", r.Name(), f));
    (e.challenge ? report.challenges : report.levels).push_back(std::move(r));
  }
  if (files.hasNewGoods) CheckSetRules(files, report);
  return report;
}

// Expects report.levels in number order without gaps, as CheckSet builds it, with the difficulties
// already measured. A wrong level count is only reported, but unusable new_goods.json data ends
// the checks, since the later rules need the reveals.
void LevelChecker::CheckSetRules(const LevelSetFiles& files, SetReport& report) const {
  auto fault = [&](std::string m) { report.faults.push_back(std::move(m)); };
  if (report.levels.size() != kLevels)
    fault(fmt::format("the set has {} numbered levels, the plan makes {}", report.levels.size(), kLevels));
  if (report.challenges.size() != kChallenges)
    fault(fmt::format("the set has {} challenges, the game lists {}", report.challenges.size(), kChallenges));
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(files.newGoods);
  } catch (const std::exception& e) {
    fault(fmt::format("{}: malformed JSON: {}", kNewGoods, e.what()));
    return;
  }
  // The kinds the player knows before each level: the start set, then every reveal.
  std::set<int> known;
  std::map<int, std::set<int>> revealAt;  // level that first shows the kinds -> kinds
  try {
    // at() throws when a key is absent, and the catch below turns that into a fault.
    for (int t : doc.at("startKinds")) known.insert(t);
    // The game's first four reveals follow levels 2, 5, 9 and 16 (groups 0 to 3); later ones come
    // in order, each in a group of its own after the challenges' (4).
    const std::vector<int> firstAfter{2, 5, 9, 16};
    const auto& reveals = doc.at("reveals");
    if (reveals.size() < firstAfter.size())
      fault(fmt::format("{}: {} reveals, the game shows at least {}", kNewGoods, reveals.size(),
                        firstAfter.size()));
    std::set<int> revealed;
    int lastAfter = 0;
    for (size_t i = 0; i < reveals.size(); ++i) {
      const auto& r = reveals[i];
      const int after = r.at("afterLevel").get<int>(), group = r.at("unlockNum").get<int>();
      if (i < firstAfter.size() && (after != firstAfter[i] || group != static_cast<int>(i)))
        fault(fmt::format("{}: reveal {} must follow level {} with unlockNum {}", kNewGoods, i, firstAfter[i],
                          i));
      // Reveal 4, the fifth, needs unlockNum 5 because group 4 is taken by the challenges, and
      // each later reveal must follow a higher level than the one before.
      if (i >= firstAfter.size() && (after <= lastAfter || group != static_cast<int>(i) + 1))
        fault(fmt::format("{}: reveal {} must follow a level after {} with unlockNum {}", kNewGoods, i,
                          lastAfter, i + 1));
      lastAfter = after;
      for (int t : r.at("kinds")) {
        // `known` holds only the start kinds at this point, so a reveal of a start kind is
        // reported as well as a repeated one.
        if (!revealed.insert(t).second || known.count(t))
          fault(fmt::format("{}: good type {} is revealed twice", kNewGoods, t));
        // A reveal after level 5 is first seen in level 6.
        revealAt[after + 1].insert(t);
      }
    }
  } catch (const std::exception& e) {
    fault(fmt::format("{}: {}", kNewGoods, e.what()));
    return;
  }
  auto name = [](int t) { return fmt::format("{}", t); };
  // Goes through the levels in order while `known` grows. A level's own reveal is added before its
  // goods are tested, so it may use them at once; the kind is added even if the level lacks it,
  // which spares later levels a second message.
  for (const LevelReport& r : report.levels) {
    auto it = revealAt.find(r.number);
    if (it != revealAt.end()) {
      for (int t : it->second) {
        if (std::find(r.kindList.begin(), r.kindList.end(), t) == r.kindList.end())
          fault(fmt::format("level {}: revealed good type {} does not appear in it", r.number, name(t)));
        known.insert(t);
      }
    }
    for (int t : r.kindList) {
      if (!known.count(t))
        fault(fmt::format("level {}: good type {} appears before the player has been shown it", r.number, t));
    }
  }
  for (auto& [level, kinds] : revealAt)
    for (int t : kinds) {
      for (const LevelReport& r : report.levels)
        if (r.number < level && std::find(r.kindList.begin(), r.kindList.end(), t) != r.kindList.end()) {
          fault(fmt::format("level {}: good type {} appears before its reveal at level {}", r.number, t,
                            level));
          break;
        }
    }
  // Challenges use what the player has been shown by their unlock point (challenge k after level 5k).
  for (const LevelReport& c : report.challenges) {
    // Built afresh for each challenge, because `known` has by now taken in the reveals of the
    // whole set.
    std::set<int> shown;
    for (int t : doc.at("startKinds")) shown.insert(t);
    // For challenge 2 this takes reveals up to level 11, which includes the one that follows level
    // 10.
    for (auto& [level, kinds] : revealAt)
      if (level <= 5 * c.number + 1) shown.insert(kinds.begin(), kinds.end());
    for (int t : c.kindList)
      if (!shown.count(t))
        fault(fmt::format("challenge {}: good type {} is not revealed by level {}", c.number, t,
                          5 * c.number + 1));
  }
  // Challenge goods only come through the deal's mix.
  for (const auto* list : {&report.levels, &report.challenges})
    for (const LevelReport& r : *list)
      if (r.challengeGoods)
        fault(fmt::format("{}: holds {} challenge goods; they only come through the deal's mix", r.Name(),
                          r.challengeGoods));
  // Special shelves and mystery goods: each arrives alone in a gentle level before harder use.
  std::vector<int> firsts;
  // The levels are in number order, so the first hit is the level where the special arrives.
  for (const BoardSpecial& f : BoardSpecials()) {
    const LevelReport* first = nullptr;
    for (const LevelReport& r : report.levels)
      if (r.Count(f) > 0) {
        first = &r;
        break;
      }
    if (!first) {
      fault(fmt::format("no level uses {}", LevelReport::NamesOf(f).plural));
      continue;
    }
    firsts.push_back(first->number);
    for (const BoardSpecial& g : BoardSpecials()) {
      // Compares addresses, which works as long as BoardSpecials() hands out the same objects on
      // each call. Two specials arriving together are reported twice, once from each side.
      if (&g == &f || first->Count(g) == 0) continue;
      bool earlier = false;
      for (const LevelReport& r : report.levels)
        if (r.number < first->number && r.Count(g) > 0) earlier = true;
      if (!earlier)
        fault(fmt::format("level {}: {} and {} arrive in the same level", first->number,
                          LevelReport::NamesOf(f).plural, LevelReport::NamesOf(g).plural));
    }
    // Level 1 has nothing before it. For level 12 the index is 10, which is level 11.
    if (first->number > 1 && first->number <= static_cast<int>(report.levels.size())) {
      const LevelReport& before = report.levels[first->number - 2];
      if (first->difficulty > before.difficulty + 10.0)
        fault(
            fmt::format("level {}: the first level with {} measures {:.0f}, harder than level {} before it "
                        "({:.0f})",
                        first->number, LevelReport::NamesOf(f).plural, first->difficulty, before.number,
                        before.difficulty));
    }
    if (first->number >= 17)
      fault(fmt::format("level {}: the first level with {} is in the random replay pool (from 17)",
                        first->number, LevelReport::NamesOf(f).plural));
  }
  // A mix of specials first met after level 17 (the gentle start brings each alone) is not a
  // sudden climb: it measures at most 10 above the level before it.
  std::set<std::vector<bool>> mixes;
  for (const LevelReport& r : report.levels) {
    std::vector<bool> mix;
    int kinds = 0;
    for (const BoardSpecial& f : BoardSpecials()) {
      mix.push_back(r.Count(f) > 0);
      kinds += mix.back();
    }
    // The insert comes first so that every level's mix is remembered, the early and the single
    // ones too; otherwise a mix already met in level 15 would pass for new in level 20.
    if (!mixes.insert(mix).second || kinds < 2 || r.number <= 17) continue;
    const LevelReport& before = report.levels[r.number - 2];
    if (r.difficulty > before.difficulty + 10.0)
      fault(fmt::format(
          "level {}: the first level with its mix of specials measures {:.0f}, more than 10 above "
          "level {} ({:.0f})",
          r.number, r.difficulty, before.number, before.difficulty));
  }
  // The hard levels the map marks measure above every level of the nine before them.
  if (files.hasHardLevels) {
    try {
      const nlohmann::json marks = nlohmann::json::parse(files.hardLevels);
      for (int n : marks.at("hardLevels")) {
        if (n < 2 || n > static_cast<int>(report.levels.size())) {
          fault(fmt::format("{}: level {} is not in the set", kHardLevels, n));
          continue;
        }
        const LevelReport& hard = report.levels[n - 1];
        // Marked level 20 is compared with 11 to 19, and level 5 with 1 to 4. An equal measure is
        // already a fault, and only the first offender is named.
        for (int k = std::max(1, n - 9); k < n; ++k)
          if (report.levels[k - 1].difficulty >= hard.difficulty) {
            fault(fmt::format("level {}: marked hard, measures {:.0f}, not above level {} ({:.0f})", n,
                              hard.difficulty, k, report.levels[k - 1].difficulty));
            break;
          }
      }
    } catch (const std::exception& e) {
      fault(fmt::format("{}: {}", kHardLevels, e.what()));
    }
  }
  // Saw-tooth: no sudden walls, and a break after each big climb.
  for (size_t i = 1; i < report.levels.size(); ++i) {
    const LevelReport &a = report.levels[i - 1], &b = report.levels[i];
    // A step from 30 to 70 passes and one from 30 to 71 is a fault; drops are not limited.
    if (b.difficulty - a.difficulty > 40.0)
      fault(fmt::format("level {}: measures {:.0f} after {:.0f} for level {}, a difficulty wall", b.number,
                        b.difficulty, a.difficulty, a.number));
  }
  // Challenges are harder than the levels around their unlock point.
  for (const LevelReport& c : report.challenges) {
    double sum = 0;
    int n = 0;
    // Challenge 2 is held against the mean of levels 9, 10 and 11. `n` counts those present in the
    // set, so a short set neither skews the mean nor divides by zero.
    for (const LevelReport& r : report.levels)
      if (r.number >= 5 * c.number - 1 && r.number <= 5 * c.number + 1) {
        sum += r.difficulty;
        ++n;
      }
    if (n && c.difficulty < sum / n)
      fault(fmt::format("challenge {}: measures {:.0f}, easier than levels {}-{} around its unlock ({:.0f})",
                        c.number, c.difficulty, 5 * c.number - 1, 5 * c.number + 1, sum / n));
  }
}

// The column widths of the header and the rows must be changed together: the two share columns are
// 6 wide in the header and 5 plus the percent sign in the rows.
std::string LevelChecker::Table(const SetReport& report) {
  std::string out = fmt::format(
      "{:<13} {:>3} {:>4} {:>5} {:>5} {:>8} {:>4} {:>5} {:>5} {:>5} {:>6} {:>6} {:>5} {:>5}  {}\n", "level",
      "sh", "kind", "goods", "layer", "special", "var", "moves", "worst", "time", "casual", "random",
      "branch", "diff", "status");
  for (const auto* list : {&report.levels, &report.challenges})
    for (const LevelReport& r : *list) {
      // Two locked shelves and four mystery goods read as L2M4 when the specials come in that
      // order; those with a count of zero are left out.
      std::string special;
      for (const BoardSpecial& s : BoardSpecials())
        if (const int n = r.Count(s)) special += fmt::format("{}{}", LevelReport::NamesOf(s).letter, n);
      if (special.empty()) special = "-";
      out += fmt::format(
          "{:<13} {:>3} {:>4} {:>5} {:>5} {:>8} {:>4} {:>5} {:>5} {:>5} {:>5.0f}% {:>5.0f}% {:>5.1f} "
          "{:>5.0f}  {}\n",
          r.Name(), r.shelves, r.kinds, r.goods, r.layers, special, r.variants, r.winMoves, r.worstMoves,
          r.startTime, 100 * r.casual, 100 * r.random, r.branching, r.difficulty,
          r.faults.empty() ? "ok" : "FAULT");
    }
  return out;
}

std::string LevelChecker::Summary(const SetReport& report) {
  int variants = 0;
  long nodes = 0;
  // A start value above any real margin. If no level has a win it is still there at the end, and
  // the 1e8 test prints 0 in its place.
  double margin = 1e9;
  const LevelReport* hardest = nullptr;
  for (const auto* list : {&report.levels, &report.challenges})
    for (const LevelReport& r : *list) {
      variants += r.variants;
      nodes += r.nodes;
      // Levels without a win are skipped, as they would add their whole start time. A win that is
      // too slow makes the margin negative.
      if (r.worstMoves > 0) margin = std::min(margin, r.startTime - r.worstMoves * kSecondsPerMove);
      // A tie keeps the earlier level, and numbered levels come before challenges.
      if (!hardest || r.difficulty > hardest->difficulty) hardest = &r;
    }
  std::string out = fmt::format("{} levels and {} challenges, {} boards the deal can make, {} search nodes\n",
                                report.levels.size(), report.challenges.size(), variants, nodes);
  if (hardest)
    out += fmt::format("hardest: {} ({:.0f}); smallest time margin at one move every {} s: {:.0f} s\n",
                       hardest->Name(), hardest->difficulty, kSecondsPerMove, margin > 1e8 ? 0.0 : margin);
  for (const auto* list : {&report.levels, &report.challenges})
    for (const LevelReport& r : *list)
      for (const std::string& n : r.notes) out += "note: " + n + "\n";
  out += report.ok() ? "all levels pass\n" : fmt::format("{} faults\n", report.faults.size());
  return out;
}

}  // namespace qm
