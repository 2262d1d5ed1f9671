#include "tests/ingame/GameFixture.h"

#include <map>

namespace qm::test {

namespace {
struct ShelfView {
  int index;
  bool open;  // touchable, unlocked, not a counter shelf
  std::vector<std::pair<int, int>> front;
};
}  // namespace

bool GameFixture::SolveStep() {
  json board = Board();
  std::vector<ShelfView> shelves;
  for (auto& s : board["shelves"]) {
    ShelfView v{s["index"].get<int>(), !s["locked"].get<bool>() && s["collider"].get<bool>() && s["type"] != 1, {}};
    if (!s["layers"].empty())
      for (auto& g : s["layers"][0])
        if (!g["mystery"].get<bool>()) v.front.emplace_back(g["spot"].get<int>(), g["type"].get<int>());
    shelves.push_back(std::move(v));
  }
  auto count = [](const ShelfView& s, int type) {
    int n = 0;
    for (auto& [spot, t] : s.front) n += t == type;
    return n;
  };
  // Best first: complete a pair; then join a single on a shelf with room for two; then any move.
  for (int need : {2, 1, 0}) {
    for (const ShelfView& to : shelves) {
      if (!to.open || to.front.size() >= 3) continue;
      if (need == 1 && to.front.size() > 1) continue;
      for (const ShelfView& from : shelves) {
        if (from.index == to.index || !from.open) continue;
        for (auto& [spot, type] : from.front) {
          if (need > 0 && count(to, type) != need) continue;
          if (need == 0 && count(from, type) >= 2) continue;  // do not break a pair
          Move(from.index, spot, to.index);
          WaitMs(700);  // the flight, the match and the layer behind
          return true;
        }
      }
    }
  }
  return false;
}

bool GameFixture::PlayToTheEnd(int maxMoves) {
  for (int i = 0; i < maxMoves; ++i) {
    if (Board()["allGoods"].get<int>() == 0) return true;
    if (!SolveStep()) return false;
  }
  return Board()["allGoods"].get<int>() == 0;
}

}  // namespace qm::test
