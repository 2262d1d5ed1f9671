#include "tools/levels/LevelPlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

namespace qm {

const std::vector<int>& LevelPlanBook::StartKinds() {
  static const std::vector<int> k{1, 5, 2, 10};
  return k;
}

const std::vector<std::vector<int>>& LevelPlanBook::RevealedKinds() {
  static const std::vector<std::vector<int>> k{{16, 22, 27}, {29, 12, 33}, {42, 15, 50}, {60, 83, 45, 21}};
  return k;
}

namespace {

// Kinds the player knows when level n starts.
std::vector<int> Known(int n) {
  std::vector<int> k = LevelPlanBook::StartKinds();
  const int firstUse[] = {3, 6, 10, 17};
  for (int i = 0; i < 4; ++i)
    if (n >= firstUse[i])
      k.insert(k.end(), LevelPlanBook::RevealedKinds()[i].begin(), LevelPlanBook::RevealedKinds()[i].end());
  return k;
}

// `count` known kinds for level n, the ones just revealed first.
std::vector<int> Kinds(int n, int count, bool challenge) {
  std::vector<int> known = Known(n);
  std::vector<int> out;
  const int firstUse[] = {3, 6, 10, 17};
  for (int i = 0; i < 4 && !challenge; ++i)
    if (n == firstUse[i]) out = LevelPlanBook::RevealedKinds()[i];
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
  const int after[] = {2, 5, 9, 16};
  nlohmann::ordered_json reveals = nlohmann::ordered_json::array();
  for (int i = 0; i < 4; ++i)
    reveals.push_back({{"afterLevel", after[i]}, {"unlockNum", i}, {"kinds", RevealedKinds()[i]}});
  j["reveals"] = reveals;
  // Winning challenge k lets the deal mix in challenge good 300 + k - 1 from then on.
  nlohmann::ordered_json challenges = nlohmann::ordered_json::array();
  for (int c = 1; c <= 9; ++c) challenges.push_back({{"challenge", c}, {"kinds", {300 + c - 1}}});
  j["challengeReveals"] = challenges;
  return j.dump(2) + "\n";
}

}  // namespace qm
