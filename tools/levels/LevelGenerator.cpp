/*
 * Turns a plan into a board and keeps looking until a checker accepts one. Layout places the
 * shelves, Line deals goods onto them from a seed, and Generate runs both and translates each line
 * back into goods for the checker. The first checker measures every seed; the full one, when
 * given, has the last word. Shelf k is the same shelf in the joined plan letters, the layout and
 * the goods, so these orders must not drift apart.
 */
#include "tools/levels/LevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "game/board/ShelfKindDef.h"

namespace qm {

namespace {

// A plan letter of a kind is its solver letter in upper case; P, E and L are plain shelves.
const ShelfKindDef& KindOfLetter(char c) {
  for (const ShelfKindDef& k : ShelfKinds())
    if (k.solverLetter && std::toupper(static_cast<unsigned char>(k.solverLetter)) == c) return k;
  return ShelfKindOf(ShelfKind::Plain);
}

}  // namespace

std::vector<ShelveData> LevelGenerator::Layout(const LevelPlan& plan) {
  std::vector<ShelveData> layout;
  const int rows = static_cast<int>(plan.rows.size());
  // Fewer rows stand further apart, centred on y 13.75: three rows at 7.5 give 21.25, 13.75 and
  // 6.25 from the top down.
  const float pitch = rows >= 5 ? 5.25f : rows == 4 ? 6.5f : rows == 3 ? 7.5f : 9.0f;
  for (int i = 0; i < rows; ++i) {
    const std::string& row = plan.rows[i];
    const int n = static_cast<int>(row.size());
    const float y = 13.75f + (rows - 1) * 0.5f * pitch - i * pitch;
    const bool sliding = !row.empty() && KindOfLetter(row[0]).slides;
    const float spacing = sliding ? 40.5f / n : n == 2 ? 9.5f : n == 4 ? 4.875f : 5.5f;
    for (int j = 0; j < n; ++j) {
      ShelveData d;
      const char c = row[j];
      d.type = KindOfLetter(c).Value();
      d.locked = c == 'L';
      d.lockCount = d.locked ? plan.lock : 0;
      // Three sliding shelves get 13.5 each and stand at -13.5, 0 and 13.5; three still ones at
      // 5.5 stand at -5.5, 0 and 5.5.
      float x = sliding ? -20.25f + spacing * (j + 0.5f) : (j - (n - 1) * 0.5f) * spacing;
      d.position = Vector3S(x, y, 0);  // every step is a multiple of 1/8: exact in the file
      d.zoomSize = plan.zoom;
      layout.push_back(d);
    }
  }
  return layout;
}

std::string LevelGenerator::Line(const LevelPlan& plan, const std::vector<ShelveData>& layout,
                                 unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  std::string codes;
  // Same order as Layout's, so codes[k] is the letter of layout[k]; the layout passed in must come
  // from this plan.
  for (const std::string& row : plan.rows) codes += row;
  // Layer sizes per shelf.
  std::vector<std::vector<int>> sizes(layout.size());
  for (size_t k = 0; k < layout.size(); ++k) {
    if (codes[k] == 'E') continue;
    if (KindOfLetter(codes[k]).oneTokenPerLayer)
      sizes[k].assign(plan.counterDepth, 1);
    else
      sizes[k].assign(plan.depth, 3);
  }
  std::vector<size_t> plain;
  for (size_t k = 0; k < layout.size(); ++k)
    if (codes[k] != 'E' && !KindOfLetter(codes[k]).oneTokenPerLayer) plain.push_back(k);
  // A hole takes one good off a front layer but leaves at least one there. After 50 picks without
  // a layer that can give, the hole is dropped, so a plan asking for too many still ends.
  for (int h = 0; h < plan.holes && !plain.empty(); ++h) {
    for (int guard = 0; guard < 50; ++guard) {
      size_t k = plain[pick(plain.size())];
      if (sizes[k][0] > 1) {
        --sizes[k][0];
        break;
      }
    }
  }
  // Takes a layer behind the front from three goods to two, once at most for a layer; false after
  // 100 misses stops the trimming below.
  auto thinOne = [&]() {
    for (int guard = 0; guard < 100; ++guard) {
      size_t k = plain[pick(plain.size())];
      if (sizes[k].size() < 2) continue;
      size_t l = 1 + pick(sizes[k].size() - 1);
      if (sizes[k][l] == 3) {
        sizes[k][l] = 2;
        return true;
      }
    }
    return false;
  };
  for (int t = 0; t < plan.thin && !plain.empty(); ++t) thinOne();
  // Goods clear in threes, so more layers are thinned while the count does not divide by three: 32
  // goods need two thinnings to reach 30.
  int total = 0;
  for (auto& s : sizes)
    for (int n : s) total += n;
  while (total % 3 && !plain.empty() && thinOne()) --total;
  // Goods: whole triples, the kinds taking turns so every one of them is used.
  std::vector<int> kinds = plan.kinds;
  std::shuffle(kinds.begin(), kinds.end(), rng);
  std::vector<int> goods;
  for (int t = 0; t < total / 3; ++t)
    for (int i = 0; i < 3; ++i) goods.push_back(kinds[t % kinds.size()]);
  std::shuffle(goods.begin(), goods.end(), rng);
  // Deal into the layers; a row of three alike is reshuffled (it would not match by itself).
  std::vector<std::vector<std::vector<int>>> layers(layout.size());
  size_t at = 0;
  for (size_t k = 0; k < layout.size(); ++k)
    for (int n : sizes[k]) {
      layers[k].push_back(std::vector<int>(goods.begin() + at, goods.begin() + at + n));
      at += n;
    }
  // A swap never changes how many goods there are of a kind, but it may make a new row of three
  // elsewhere, so the scan repeats until a pass finds none or 200 are done.
  for (int pass = 0; pass < 200; ++pass) {
    bool clean = true;
    for (auto& shelf : layers)
      for (auto& l : shelf)
        if (l.size() == 3 && l[0] == l[1] && l[1] == l[2]) {
          clean = false;
          size_t k2 = pick(layers.size());
          if (layers[k2].empty()) continue;
          auto& other = layers[k2][pick(layers[k2].size())];
          std::swap(l[pick(3)], other[pick(other.size())]);
        }
    if (clean) break;
  }
  // Mystery goods behind the front rows.
  std::vector<std::vector<std::vector<bool>>> mystery(layout.size());
  for (size_t k = 0; k < layout.size(); ++k)
    for (auto& l : layers[k]) mystery[k].push_back(std::vector<bool>(l.size(), false));
  // The guard counts hits and misses alike, so the loop ends even when the shelves have fewer
  // goods behind the front than the plan wants.
  for (int m = 0, guard = 0; m < plan.mystery && guard < 1000; ++guard) {
    if (plain.empty()) break;
    size_t k = plain[pick(plain.size())];
    if (layers[k].size() < 2) continue;
    size_t l = 1 + pick(layers[k].size() - 1);
    size_t i = pick(layers[k][l].size());
    if (mystery[k][l][i]) continue;
    mystery[k][l][i] = true;
    ++m;
  }
  std::string line;
  for (size_t k = 0; k < layout.size(); ++k) {
    if (k) line += "/";
    if (layers[k].empty()) {
      line += "0,0,0";
      continue;
    }
    for (size_t l = 0; l < layers[k].size(); ++l) {
      if (l) line += "+";
      const auto& layer = layers[k][l];
      if (KindOfLetter(codes[k]).oneTokenPerLayer) {
        // Types are written one higher because 0 means a free spot: type 5 becomes 6.
        line += fmt::format("{}", layer[0] + 1);
        continue;
      }
      // Spread a short layer's goods over the three spots.
      std::vector<int> spots(3, -1);
      std::vector<int> order{0, 1, 2};
      std::shuffle(order.begin(), order.end(), rng);
      // For two goods and the order 2,0,1 the used spots are 2 and 0, sorted to 0 and 2: the layer
      // reads good, 0, good. Sorting keeps the goods in dealt order.
      std::vector<int> used(order.begin(), order.begin() + layer.size());
      std::sort(used.begin(), used.end());
      for (size_t i = 0; i < layer.size(); ++i) spots[used[i]] = static_cast<int>(i);
      for (int s = 0; s < 3; ++s) {
        if (s) line += ",";
        if (spots[s] < 0)
          line += "0";
        else
          line += fmt::format("{}{}", mystery[k][l][spots[s]] ? "q" : "", layer[spots[s]] + 1);
      }
    }
  }
  return line;
}

GeneratedLevel LevelGenerator::Generate(const LevelPlan& plan, int tries) const {
  GeneratedLevel best;
  const std::vector<ShelveData> layout = Layout(plan);
  std::vector<std::pair<double, GeneratedLevel>> candidates;  // by closeness to the aim
  // The full check's verdict on a candidate: false when it refuses it or searches too long.
  auto confirm = [&](GeneratedLevel& g, const LevelGoods& goods) {
    if (!_full) return true;
    LevelReport r = _full->CheckLevel(goods, layout, plan.challenge, plan.number);
    // A plan's own budget wins over the generator's; when both are 0 the node count is not
    // limited.
    const long budget = plan.nodeBudget ? plan.nodeBudget : _nodeBudget;
    if (!r.faults.empty() || (budget && r.nodes > budget) || r.difficulty > plan.most) return false;
    g.report = std::move(r);
    return true;
  };
  auto goodsOf = [&](const std::string& line, LevelGoods& goods) {
    std::string err;
    return LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], goods, err, "generated", plan.number);
  };
  for (int t = 0; t < (plan.fixedLine.empty() ? tries : 1); ++t) {
    // The seed follows from the number, the challenge flag and the try, so a rerun visits the same
    // seeds: level 60 at try 2 uses 475202. More tries extend the list without changing its start.
    const unsigned seed = static_cast<unsigned>(plan.number * 7919 + (plan.challenge ? 104729 : 0) + t * 31);
    std::string line = plan.fixedLine.empty() ? Line(plan, layout, seed) : plan.fixedLine;
    LevelGoods goods;
    if (!goodsOf(line, goods)) continue;
    LevelReport r = _checker.CheckLevel(goods, layout, plan.challenge, plan.number);
    if (!r.faults.empty() || r.difficulty > plan.most + 5) {
      if (candidates.empty() && best.report.faults.empty()) best.report = r;  // keep a reason to show
      continue;
    }
    const double gap = std::fabs(r.difficulty - plan.target);
    GeneratedLevel g{line, layout, r, static_cast<int>(seed)};
    if (gap < 3) {
      // A board the full check refuses here is not kept as a candidate, since it would be refused
      // again below.
      if (confirm(g, goods)) return g;
      continue;
    }
    candidates.emplace_back(gap, std::move(g));
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [gap, g] : candidates) {
    LevelGoods goods;
    if (goodsOf(g.line, goods) && confirm(g, goods)) return g;
  }
  if (best.report.faults.empty() && !candidates.empty())
    best.report.faults.push_back(
        fmt::format("{} boards passed, none within the full check's limits", candidates.size()));
  // The line is still empty here, which is how callers know that nothing passed.
  return best;
}

}  // namespace qm
