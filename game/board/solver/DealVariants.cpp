#include "game/board/solver/DealVariants.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/platform/Random.h"
#include "game/board/BoardRules.h"

namespace qm {

const std::vector<int>& DealVariants::WeeklyModels() {
  static const std::vector<int> models{2, 29, 83, 42, 15, 60, 5};
  return models;
}

LevelGoods DealVariants::InjectWeekly(const LevelGoods& data, int model, int currentLevel) {
  LevelGoods out = data;
  if (currentLevel <= 2 || LevelData::ContainsValue(data, model + 1)) return out;
  int added = 0, copyed = 0;
  for (auto& shelf : out)
    for (auto& layer : shelf)
      for (int& v : layer) {
        if (v <= 0) continue;  // empty, or no good at all
        const bool mystery = BoardRules::ReadToken(v).mystery;
        int t = BoardRules::ReadToken(v).type;
        if (added == 0) copyed = t;
        if (added <= 2 && t == copyed) {
          t = model;
          ++added;
        }
        v = (mystery ? 1000 : 0) + t + 1;
      }
  return out;
}

std::vector<std::pair<std::string, LevelGoods>> DealVariants::Mixes(const LevelGoods& data, MixCount* count) {
  const std::vector<int> targets = LevelData::GetNumbersAppearingMoreThanTwelveTimes(data);
  std::vector<std::pair<std::string, LevelGoods>> out;
  if (count) *count = {};
  if (targets.empty()) return out;
  // The first target always becomes the first draw; each later one keeps its value (the draw
  // equalled the first) or becomes some other challenge good, possibly one a later target shares.
  // Label the goods in order of first use: 301 first, then 302, 303 ... A mix is then a choice per
  // later target of 1 (unchanged) to used + 1 (a new good), where used counts the labels so far.
  const size_t n = targets.size();
  // ways[i][u]: how many mixes complete targets i.. with u labels used (the Bell numbers' table).
  // Past a few hundred targets the table would outgrow the memory and every count is beyond a double.
  constexpr size_t kCountedTargets = 256;
  std::vector<std::vector<double>> ways;
  double total = HUGE_VAL;
  if (n <= kCountedTargets) {
    ways.assign(n + 1, std::vector<double>(n + 2, 1.0));
    for (size_t i = n; i-- > 1;)
      for (size_t u = 1; u <= i; ++u)
        ways[i][u] = static_cast<double>(u) * ways[i + 1][u] + ways[i + 1][u + 1];
    total = ways[1][1];
  }

  auto make = [&](const std::vector<int>& choice) {
    LevelGoods g = data;
    std::string name = "mix";
    for (size_t k = 0; k < n; ++k) {
      int replacement = k == 0 ? 301 : (choice[k] > 1 ? 300 + choice[k] : targets[k]);
      LevelData::ReplaceFirstSixOccurrences(g, targets[k], replacement);
      name += fmt::format(" {}>{}", targets[k], replacement);
    }
    out.emplace_back(std::move(name), std::move(g));
  };
  std::vector<int> choice(n, 1);
  if (total <= kMaxMixes) {
    std::function<void(size_t, int)> walk = [&](size_t i, int used) {
      if (i == n) return make(choice);
      for (int c = 1; c <= used + 1; ++c) {
        choice[i] = c;
        walk(i + 1, std::max(used, c));
      }
    };
    walk(1, 1);
  } else {
    // Too many to play through: a fixed sample, each mix as likely as any other, no repeats.
    Random rng(0x5EED + n);
    std::set<std::vector<int>> drawn;
    for (size_t tries = 0; drawn.size() < kMaxMixes && tries < 20 * kMaxMixes; ++tries) {
      int used = 1;
      for (size_t i = 1; i < n; ++i) {
        const double all = ways.empty() ? HUGE_VAL : ways[i][used];
        const double pick = rng.NextDouble() * all;
        // Each old label leads to ways[i + 1][used] mixes, a new one to ways[i + 1][used + 1].
        const double each = ways.empty() ? HUGE_VAL : ways[i + 1][used];
        int c = std::isfinite(all) && std::isfinite(each) && each > 0
                    ? static_cast<int>(std::min(pick / each, static_cast<double>(used))) + 1
                    : static_cast<int>(rng.NextDouble() * (used + 1)) + 1;
        choice[i] = std::min(c, used + 1);
        used = std::max(used, choice[i]);
      }
      if (drawn.insert(choice).second) make(choice);
    }
  }
  if (count) *count = {out.size(), total};
  return out;
}

SolverBoard DealVariants::Hammer(const SolverBoard& board, int type) {
  SolverBoard out = board;
  int left = 3;
  for (auto& shelf : out.shelves) {
    for (auto& layer : shelf.layers)
      for (auto it = layer.begin(); it != layer.end() && left > 0;) {
        if (*it == type) {
          it = layer.erase(it);
          --left;
        } else {
          ++it;
        }
      }
    shelf.layers.erase(std::remove_if(shelf.layers.begin(), shelf.layers.end(),
                                      [](const std::vector<int>& l) { return l.empty(); }),
                       shelf.layers.end());
  }
  return out;
}

SolverBoard DealVariants::BoardOf(const LevelGoods& data, const std::vector<ShelveData>& layout) {
  std::vector<int> types, locks;
  for (const ShelveData& d : layout) {
    types.push_back(d.type);
    locks.push_back(d.locked ? d.lockCount : 0);
  }
  return SolverBoard::FromTokens(data, types, locks);
}

std::string DealVariants::Signature(const SolverBoard& board) {
  std::map<int, int> names;
  SolverBoard b = board;
  for (auto& s : b.shelves)
    for (auto& l : s.layers)
      for (int& t : l) {
        auto it = names.emplace(t, static_cast<int>(names.size())).first;
        t = it->second;
      }
  return b.Describe();
}

std::vector<DealVariant> DealVariants::ForLevel(const LevelGoods& data, const std::vector<ShelveData>& layout,
                                                bool challenge, int number, MixCount* mixes) {
  std::vector<std::pair<std::string, LevelGoods>> mixed{{"as written", data}};
  if (mixes) *mixes = {};
  if (!challenge && number >= 6)
    for (auto& m : Mixes(data, mixes)) mixed.push_back(std::move(m));
  std::vector<DealVariant> out;
  std::set<std::string> seen;
  auto add = [&](std::string name, LevelGoods goods, int weekly, bool mix) {
    SolverBoard b = BoardOf(goods, layout);
    if (!seen.insert(Signature(b)).second) return;
    out.push_back({std::move(name), std::move(goods), std::move(b), weekly, mix, -1});
  };
  for (auto& [name, goods] : mixed) {
    const bool mix = name != "as written";
    if (number < 3) {
      add(name, goods, -1, mix);
      continue;
    }
    for (int model : WeeklyModels())
      add(mix ? fmt::format("{}, weekly {}", name, model) : fmt::format("weekly {}", model),
          InjectWeekly(goods, model, number), model, mix);
  }
  // Level 4's hammer tutorial strikes a kind from the front rows before the first move.
  if (!challenge && number == 4) {
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
      std::set<int> front;
      for (const auto& s : out[i].board.shelves)
        if (!s.layers.empty()) front.insert(s.layers[0].begin(), s.layers[0].end());
      for (int t : front) {
        SolverBoard b = Hammer(out[i].board, t);
        if (!seen.insert(Signature(b)).second) continue;
        out.push_back({fmt::format("{}, hammer {}", out[i].name, t), out[i].goods, std::move(b),
                       out[i].weekly, out[i].mixed, t});
      }
    }
  }
  return out;
}

}  // namespace qm
