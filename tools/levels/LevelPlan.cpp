#include "tools/levels/LevelPlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

namespace qm {

const std::vector<int>& LevelPlanBook::StartKinds() {
  static const std::vector<int> k{1, 5, 2, 10};
  return k;
}

const std::vector<LevelPlanBook::Reveal>& LevelPlanBook::Reveals() {
  static const std::vector<Reveal> r = [] {
    std::vector<Reveal> v{
        {2, 0, {16, 22, 27}}, {5, 1, {29, 12, 33}}, {9, 2, {42, 15, 50}}, {16, 3, {60, 83, 45, 21}}};
    // The rest of the catalogue's everyday goods (types 0 to 99), in a fixed shuffled order, over
    // 25 reveals: eight of four kinds, then seventeen of three.
    std::vector<int> rest;
    for (int t = 0; t < 100; ++t) {
      bool shown = std::find(StartKinds().begin(), StartKinds().end(), t) != StartKinds().end();
      for (const Reveal& e : v)
        shown = shown || std::find(e.kinds.begin(), e.kinds.end(), t) != e.kinds.end();
      if (!shown) rest.push_back(t);
    }
    std::mt19937 rng(2027);
    std::shuffle(rest.begin(), rest.end(), rng);
    size_t at = 0;
    for (int i = 0; at < rest.size(); ++i) {
      const size_t n = std::min<size_t>(i < 8 ? 4 : 3, rest.size() - at);
      v.push_back({55 + 10 * i, 5 + i, std::vector<int>(rest.begin() + at, rest.begin() + at + n)});
      at += n;
    }
    return v;
  }();
  return r;
}

namespace {

// Kinds the player knows when level n starts.
std::vector<int> Known(int n) {
  std::vector<int> k = LevelPlanBook::StartKinds();
  for (const LevelPlanBook::Reveal& r : LevelPlanBook::Reveals())
    if (n > r.afterLevel) k.insert(k.end(), r.kinds.begin(), r.kinds.end());
  return k;
}

// `count` known kinds for level n, the ones just revealed first.
std::vector<int> Kinds(int n, int count, bool challenge) {
  std::vector<int> known = Known(n);
  std::vector<int> out;
  for (const LevelPlanBook::Reveal& r : LevelPlanBook::Reveals())
    if (!challenge && n == r.afterLevel + 1) out = r.kinds;
  std::mt19937 rng(static_cast<unsigned>(n * 131 + (challenge ? 7 : 0)));
  std::shuffle(known.begin(), known.end(), rng);
  for (int t : known)
    if (static_cast<int>(out.size()) < count && std::find(out.begin(), out.end(), t) == out.end())
      out.push_back(t);
  return out;
}

LevelPlan Plan(int n, std::vector<std::string> rows, int depth, int kinds, double target) {
  LevelPlan p;
  p.number = n;
  p.rows = std::move(rows);
  p.depth = depth;
  p.kinds = Kinds(n, kinds, false);
  p.target = target;
  return p;
}

// Past level 53 the set runs in tens: a breather opens each run, the difficulty climbs in a
// saw-tooth, the run's reveal lands in a gentle level (its sixth) and a hard level closes it. The
// boards grow from four rows of three to five rows as the set goes on, and the special shelves
// and mystery goods come back together: two counters, two locks, sliders over counters and locks.
LevelPlan LatePlan(int n) {
  static const std::vector<std::vector<std::string>> gentle{{"PPP", "PEP", "PPP"},
                                                            {"PPP", "PPP", "PEP", "PP"},
                                                            {"SSS", "PPP", "PEP"},
                                                            {"PLP", "PPP", "EPE"},
                                                            {"PCP", "PPP", "PEP"}};
  static const std::vector<std::vector<std::string>> middle{
      {"PPP", "PCP", "PLP", "PEP"},  {"SSS", "PLP", "PCP", "PEP"}, {"CPP", "PLP", "PPP", "PEP"},
      {"SSSS", "PCP", "PLP", "PEP"}, {"LPL", "PCP", "PPP", "PEP"}, {"PPP", "CPC", "PLP", "PEP"},
      {"SSS", "PPP", "PLP", "PPE"}};
  static const std::vector<std::vector<std::string>> large{{"PPP", "PLP", "PCP", "PPP", "PEP"},
                                                           {"SSSS", "PPP", "PCP", "PLP", "PEP"},
                                                           {"CPC", "PLP", "PPP", "PEP", "PP"},
                                                           {"SSS", "LPL", "PCP", "PPP", "PE"}};
  // The climb of each position in a run of ten, from the breather after a hard level.
  const double tooth[10] = {20, -22, -10, -2, 6, -8, -4, 2, 8, 0};
  const int p = n % 10;
  const double stage = (n - 54) / 246.0;  // 0 at level 54, 1 at level 300
  const double base = 58 + 14 * stage;
  const bool hard = LevelPlanBook::IsHard(n);
  const bool breather = p == 1;
  const bool easy = breather || p == 2 || p == 5;
  const bool big = hard || (n >= 150 && p == 8) || (n >= 230 && p == 4);
  const int kinds = std::min(17, 12 + static_cast<int>(4 * stage) + (hard ? 2 : 0) - (breather ? 1 : 0));
  std::vector<std::string> rows;
  if (breather)
    rows = gentle[(n / 10 + p) % gentle.size()];
  else if (hard || (big && n >= 100))
    rows = large[(n / 10) % large.size()];
  else
    rows = middle[(n + n / 10) % middle.size()];
  // Four layers on the climb (the fourth, eighth and ninth of a run) and the hard levels, three
  // elsewhere with a kind more.
  const bool deep = hard || (rows.size() < 5 && !breather && (p == 4 || p == 8 || p == 9));
  LevelPlan plan = Plan(n, rows, deep ? 4 : 3, std::min(17, kinds + (deep ? 0 : 1)),
                        std::clamp(base + tooth[p], 15.0, 92.0));
  plan.lock = 2 + (n % 3);
  plan.counterDepth = 4 + (n % 3);
  plan.holes = hard ? 0 : easy ? 2 : n % 4 == 0 ? 0 : 1;
  plan.mystery = hard ? 5 : n % 3 == 0 ? 3 + (n % 5) : 0;
  if (hard) plan.nodeBudget = 4'000'000;  // the largest boards search longest; they are few
  return plan;
}

}  // namespace

std::vector<LevelPlan> LevelPlanBook::Levels() {
  std::vector<LevelPlan> v;
  // Level 1 teaches the move: the 5 to shelf 1 and the 1 to shelf 2 each complete a row, then
  // shelves 0 and 2 finish the level on their own.
  LevelPlan one = Plan(1, {"P", "PP"}, 2, 4, 0);
  one.fixedLine = "6,2,3+3,11,3+11,11,0/6,0,6/2,0,2";
  v.push_back(one);
  auto add = [&](LevelPlan p) { v.push_back(std::move(p)); };
  LevelPlan p;
  p = Plan(2, {"PP", "PE"}, 2, 3, 5), p.holes = 1, add(p);
  p = Plan(3, {"PPP", "PE"}, 2, 5, 10), p.holes = 1, add(p);
  p = Plan(4, {"PP", "PP"}, 2, 4, 6), p.holes = 2, add(p);                       // the hammer tutorial
  p = Plan(5, {"PCP", "PE"}, 2, 5, 8), p.counterDepth = 3, p.holes = 1, add(p);  // first counter shelf
  p = Plan(6, {"PPP", "PEP"}, 3, 6, 22), p.holes = 1, add(p);
  p = Plan(7, {"PPP", "PE"}, 2, 5, 12), p.holes = 1, add(p);              // the freeze tutorial
  p = Plan(8, {"PLP", "PE"}, 2, 5, 12), p.lock = 1, p.holes = 1, add(p);  // first lock
  p = Plan(9, {"PPP", "PCP", "E"}, 3, 7, 32), p.holes = 2, p.counterDepth = 3, add(p);
  p = Plan(10, {"PPP", "PEP"}, 3, 8, 22), p.holes = 1, add(p);
  p = Plan(11, {"PLP", "PPE"}, 3, 8, 35), p.lock = 2, p.holes = 1, add(p);
  p = Plan(12, {"SSS", "PP", "PE"}, 2, 7, 15), p.holes = 1, add(p);  // first sliding shelves
  p = Plan(13, {"PPP", "PCP", "PE"}, 3, 9, 40), p.holes = 1, add(p);
  p = Plan(14, {"PLP", "PCP", "EP"}, 3, 9, 30), p.lock = 3, p.holes = 1, add(p);
  p = Plan(15, {"PPP", "PEP"}, 2, 8, 20), p.mystery = 3, p.holes = 1, add(p);  // first mystery goods
  p = Plan(16, {"SSS", "PLP", "PCP", "E"}, 3, 10, 45), p.lock = 2, p.holes = 1, add(p);
  p = Plan(17, {"PPP", "PEP", "PP"}, 3, 11, 32), add(p);
  // The replay pool: every special mixed in, a saw-tooth of difficulty climbing slowly.
  const std::vector<std::vector<std::string>> shapes{
      {"PPP", "PCP", "PEP"},  {"PLP", "PPP", "EPE"},       {"SSS", "PPP", "PEP"}, {"PLP", "PCP", "PPE"},
      {"SSSS", "PLP", "PEP"}, {"PPP", "PPP", "PEP", "PP"}, {"CPP", "PLP", "PEP"}};
  const double tooth[] = {-6, 2, 10, -14};
  for (int n = 18; n <= 53; ++n) {
    const double base = 35 + (n - 18) * 35.0 / 35.0;
    const int shape = (n - 18) % static_cast<int>(shapes.size());
    p = Plan(n, shapes[shape], n < 30 ? 3 : 4, std::min(14, 9 + (n - 18) / 7), base + tooth[(n - 18) % 4]);
    p.lock = 2 + (n % 3);
    p.counterDepth = 4 + (n % 3);
    p.holes = n % 4 == 0 ? 0 : 1;
    p.mystery = n % 3 == 0 ? 3 + (n % 5) : 0;
    if (n == 53) p.rows = {"PLP", "PCP", "PPP", "PEP"}, p.target = 72;
    add(p);
  }
  for (int n = kShippedLevels + 1; n <= kLevels; ++n) add(LatePlan(n));
  return v;
}

std::vector<LevelPlan> LevelPlanBook::Challenges() {
  std::vector<LevelPlan> v;
  // Fewer spare shelves than the levels around them, more kinds, a longer countdown to use.
  const std::vector<std::vector<std::string>> shapes{
      {"PPP", "PCP", "PP"},         {"PLP", "PCP", "PP"},        {"SSS", "PCP", "PPE"},
      {"PLP", "PCP", "PPP", "P"},   {"SSSS", "PLP", "PCP", "P"}, {"CPC", "PLP", "PPP", "PE"},
      {"PLP", "SSS", "PCP", "PPE"}, {"PPP", "PLP", "PCP", "PP"}, {"SSSS", "PLP", "CPC", "PPP", "P"}};
  for (int c = 1; c <= 9; ++c) {
    LevelPlan p;
    p.number = c;
    p.challenge = true;
    p.rows = shapes[c - 1];
    p.depth = c < 3 ? 3 : 4;
    p.kinds = Kinds(5 * c + 1, std::min(15, 8 + c), true);
    p.lock = 2 + c % 2;
    p.counterDepth = 4 + c % 3;
    p.holes = 1;
    p.mystery = c >= 3 ? 3 : 0;
    p.target = std::min(90.0, 35 + 6.0 * c);
    v.push_back(p);
  }
  return v;
}

std::string LevelPlanBook::NewGoodsJson() {
  nlohmann::ordered_json j;
  j["startKinds"] = StartKinds();
  nlohmann::ordered_json reveals = nlohmann::ordered_json::array();
  for (const Reveal& r : Reveals())
    reveals.push_back({{"afterLevel", r.afterLevel}, {"unlockNum", r.unlockNum}, {"kinds", r.kinds}});
  j["reveals"] = reveals;
  // Winning challenge k lets the deal mix in challenge good 300 + k - 1 from then on.
  nlohmann::ordered_json challenges = nlohmann::ordered_json::array();
  for (int c = 1; c <= 9; ++c) challenges.push_back({{"challenge", c}, {"kinds", {300 + c - 1}}});
  j["challengeReveals"] = challenges;
  return j.dump(2) + "\n";
}

std::string LevelPlanBook::HardLevelsJson() {
  std::vector<int> hard;
  for (int n = 1; n <= kLevels; ++n)
    if (IsHard(n)) hard.push_back(n);
  return nlohmann::ordered_json{{"hardLevels", hard}}.dump() + "\n";
}

}  // namespace qm
