/*
 * Replays a list of moves over rows of three spots to find the spot each good is taken from. The
 * constructor keeps the non-empty layers of each shelf; Spots works on copies of them, so it can
 * be called again. Moves must come from the same deal, in order.
 */
#include "tools/levels/SpotReplay.h"

#include "game/board/ShelfKindDef.h"
#include "game/board/solver/SolverBoard.h"

namespace qm {

SpotReplay::SpotReplay(const LevelGoods& dealt, const std::vector<ShelveData>& layout) {
  for (size_t k = 0; k < layout.size(); ++k) {
    _counter.push_back(ShelfKindOf(layout[k].type).oneTokenPerLayer);
    std::vector<Row> layers;
    if (k < dealt.size())
      for (const auto& layer : dealt[k]) {
        Row row(3, -1);
        bool any = false;
        for (size_t i = 0; i < layer.size() && i < 3; ++i)
          if (layer[i] != 0) {
            // A counter's single good sits in the middle spot.
            row[_counter[k] ? 1 : i] = SolverBoard::TypeOfToken(layer[i]);
            any = true;
          }
        if (any) layers.push_back(row);
      }
    _layers.push_back(layers);
  }
}

std::vector<int> SpotReplay::Spots(const std::vector<SolverMove>& moves) const {
  std::vector<Row> front;
  std::vector<size_t> next;
  for (const auto& l : _layers) {
    front.push_back(l.empty() ? Row(3, -1) : l[0]);
    next.push_back(l.empty() ? 0 : 1);
  }
  auto advance = [&](int k) { front[k] = next[k] < _layers[k].size() ? _layers[k][next[k]++] : Row(3, -1); };
  auto count = [&](int k) {
    int n = 0;
    for (int t : front[k]) n += t >= 0;
    return n;
  };
  std::vector<int> out;
  for (const SolverMove& m : moves) {
    if (m.from < 0 || m.to < 0 || m.from >= static_cast<int>(front.size()) ||
        m.to >= static_cast<int>(front.size())) {
      out.push_back(-1);
      continue;
    }
    int spot = -1;
    for (int s = 0; s < 3 && spot < 0; ++s)
      if (front[m.from][s] == m.type) spot = s;
    out.push_back(spot);
    // A good that is not there leaves the board as it was.
    if (spot < 0) continue;
    // A move onto its own shelf clears the front row without a match test.
    if (m.from == m.to) {
      advance(m.to);
      continue;
    }
    // The source brings up its next layer before the target's free spot is chosen.
    front[m.from][spot] = -1;
    if (count(m.from) == 0) advance(m.from);
    Row& t = front[m.to];
    const int chosen = t[1] < 0 ? 1 : t[0] < 0 ? 0 : 2;
    t[chosen] = m.type;
    if (count(m.to) == 3 && t[0] == t[1] && t[1] == t[2]) advance(m.to);
  }
  return out;
}

}  // namespace qm
