/*
 * Writes small made-up level files and plays boards to their end with a breadth-first solver. Each
 * solving step takes a snapshot of the running board, reduces it to a Plan of good types per
 * layer, searches that for a shortest way to an empty board and plays only the first move of it.
 * Nothing is kept between steps, so the next search starts from what the game really did. The
 * level files have to exist before the game starts, which is why SetUp writes them first.
 */
#include "tests/ingame/ScreensFixture.h"

#include <array>
#include <deque>
#include <set>

namespace qm::test {

namespace {

// The board as the solver sees it: per shelf its layers of good types, the front row first.
struct Plan {
  struct Shelf {
    int index;
    bool open;  // touchable, unlocked, not a counter shelf
    std::vector<std::vector<int>> layers;
  };
  std::vector<Shelf> shelves;

  // Identifies a position for the search. Types are sorted within a layer because their order in a
  // row does not affect matches: rows 4,2,4 and 2,4,4 both give "2,4,4,+". Shelves keep their
  // order.
  std::string Key() const {
    std::string k;
    for (auto& s : shelves) {
      for (auto& l : s.layers) {
        std::vector<int> sorted = l;
        std::sort(sorted.begin(), sorted.end());
        for (int t : sorted) k += std::to_string(t) + ",";
        k += "+";
      }
      k += "/";
    }
    return k;
  }
  bool Empty() const {
    for (auto& s : shelves)
      for (auto& l : s.layers)
        if (!l.empty()) return false;
    return true;
  }
  // Drops emptied front rows so the layer behind comes forward. Afterwards the shelf has no layers
  // at all or a front row with at least one good.
  static void Settle(Shelf& s) {
    while (!s.layers.empty() && s.layers.front().empty()) s.layers.erase(s.layers.begin());
  }
  // Moves the good at position `pos` of shelf a's front row onto shelf b.
  void Apply(size_t a, size_t pos, size_t b) {
    int type = shelves[a].layers[0][pos];
    shelves[a].layers[0].erase(shelves[a].layers[0].begin() + static_cast<long>(pos));
    Settle(shelves[a]);
    // A cleared shelf has no layers left, so it needs a row to receive the good.
    if (shelves[b].layers.empty()) shelves[b].layers.push_back({});
    auto& front = shelves[b].layers[0];
    front.push_back(type);
    if (front.size() == 3 && front[0] == front[1] && front[1] == front[2]) {
      front.clear();
      Settle(shelves[b]);
    }
  }
};

// The first move of a shortest way to an empty board (breadth first); false when there is none.
bool FirstMove(const Plan& start, std::array<size_t, 3>& first) {
  struct Node {
    Plan plan;
    // the move made from the start position on the path to this node
    std::array<size_t, 3> first;
  };
  std::deque<Node> queue;
  std::set<std::string> seen{start.Key()};
  queue.push_back({start, {0, 0, 0}});
  bool root = true;
  // The cap bounds time and memory; reaching it gives false, just like a board with no solution.
  while (!queue.empty() && seen.size() < 200000) {
    Node n = std::move(queue.front());
    queue.pop_front();
    const Plan& p = n.plan;
    for (size_t a = 0; a < p.shelves.size(); ++a) {
      if (!p.shelves[a].open || p.shelves[a].layers.empty()) continue;
      for (size_t pos = 0; pos < p.shelves[a].layers[0].size(); ++pos)
        for (size_t b = 0; b < p.shelves.size(); ++b) {
          if (a == b || !p.shelves[b].open) continue;
          if (!p.shelves[b].layers.empty() && p.shelves[b].layers[0].size() >= 3) continue;
          Plan next = p;
          next.Apply(a, pos, b);
          // Only moves out of the start position are first moves; later nodes pass on the one they
          // inherited.
          std::array<size_t, 3> move = root ? std::array<size_t, 3>{a, pos, b} : n.first;
          if (next.Empty()) {
            first = move;
            return true;
          }
          // Breadth first reaches a position by a shortest path first, so later arrivals can be
          // dropped.
          if (seen.insert(next.Key()).second) queue.push_back({std::move(next), move});
        }
    }
    root = false;
  }
  return false;
}

}  // namespace

// The usual board takes three moves: the 2 of shelf 1 joins shelf 0's pair, shelf 2's 3 joins the
// pair now in front on shelf 1, and the 4 behind that joins shelf 0's second layer.
void ScreensFixture::WriteLevels() {
  // Values are good types + 1; 3 (type 2) is the week's default model, so no good is swapped in.
  const char* level = "2,2,0+4,4,0/2,3,3+4,0,0/3,0,0/0,0,0";
  const char* challenge = "301,301,0+302,302,0/301,303,303+302,0,0/303,0,0/0,0,0";
  const char* shelves =
      R"([{"type":0,"locked":false,"lockCount":0,"position":{"_x":-4.8,"_y":18,"_z":0},"zoomSize":16.5},)"
      R"({"type":0,"locked":false,"lockCount":0,"position":{"_x":4.8,"_y":18,"_z":0},"zoomSize":16.5},)"
      R"({"type":0,"locked":false,"lockCount":0,"position":{"_x":-4.8,"_y":9,"_z":0},"zoomSize":16.5},)"
      R"({"type":0,"locked":false,"lockCount":0,"position":{"_x":4.8,"_y":9,"_z":0},"zoomSize":16.5}])";
  // Level 30 has its last shelf behind a lock that opens after two matches.
  const char* lockedLevel = "2,2,0/2,3,3/3,0,0/4,4,4";
  std::string lockedShelves = shelves;
  // The search runs from the end to hit the last shelf, and its text must match the layout above
  // exactly, or replace throws.
  lockedShelves.replace(lockedShelves.rfind(R"("locked":false,"lockCount":0)"),
                        std::string(R"("locked":false,"lockCount":0)").size(),
                        R"("locked":true,"lockCount":2)");
  std::string map, chall, layouts = "[", challLayouts = "[";
  const auto own = OwnLevels();
  for (int n = 1; n <= 60; ++n) {
    auto it = own.find(n);
    // A test's own level wins over both the locked and the usual board. Line n of the map and
    // entry n of the layouts must describe the same level.
    map += (it != own.end() ? it->second.first : std::string(n == kLockedLevel ? lockedLevel : level)) + "\n";
    layouts +=
        std::string(n > 1 ? "," : "") +
        (it != own.end() ? it->second.second : (n == kLockedLevel ? lockedShelves : std::string(shelves)));
  }
  for (int n = 1; n <= 8; ++n) {
    chall += std::string(challenge) + "\n";
    challLayouts += std::string(n > 1 ? "," : "") + shelves;
  }
  ScratchFolder::Write(dir.File("map.txt"), map);
  ScratchFolder::Write(dir.File("chall_map.txt"), chall);
  ScratchFolder::Write(dir.File("shelves.json"), layouts + "]");
  ScratchFolder::Write(dir.File("chall_shelves.json"), challLayouts + "]");
}

bool ScreensFixture::SolveStep() {
  json board = Board();
  Plan plan;
  std::vector<std::vector<int>> spots;  // the spot of each front-row position, per shelf
  for (auto& s : board["shelves"]) {
    Plan::Shelf shelf{
        s["index"].get<int>(), !s["locked"].get<bool>() && s["collider"].get<bool>() && s["type"] != 1, {}};
    std::vector<int> frontSpots;
    for (size_t l = 0; l < s["layers"].size(); ++l) {
      std::vector<int> layer;
      for (auto& g : s["layers"][l]) {
        layer.push_back(g["mystery"].get<bool>() ? -1000 - static_cast<int>(layer.size())
                                                 : g["type"].get<int>());
        // Plan positions have no gaps but board spots may: goods on spots 0 and 2 become positions
        // 0 and 1.
        if (l == 0) frontSpots.push_back(g["spot"].get<int>());
      }
      shelf.layers.push_back(layer);
    }
    Plan::Settle(shelf);
    plan.shelves.push_back(shelf);
    spots.push_back(frontSpots);
  }
  std::array<size_t, 3> move;
  if (!FirstMove(plan, move)) return false;
  auto [a, pos, b] = move;
  if (getenv("QM_SOLVER_TRACE"))
    fprintf(stderr, "%s  -> move %d:%d to %d (plan %zu)\n", plan.Key().c_str(), plan.shelves[a].index,
            spots[a][pos], plan.shelves[b].index, 0ul);
  // The plan counts shelves and goods by position; the game wants its own shelf index and spot.
  Move(plan.shelves[a].index, spots[a][pos], plan.shelves[b].index);
  WaitMs(700);  // the flight, the match and the layer behind
  return true;
}

bool ScreensFixture::PlayToTheEnd(int maxMoves) {
  for (int i = 0; i < maxMoves; ++i) {
    // Checked before solving, because the search reports false for a board that is already empty.
    if (Board()["allGoods"].get<int>() == 0) return true;
    if (!SolveStep()) return false;
  }
  // The last allowed move may have emptied the board.
  return Board()["allGoods"].get<int>() == 0;
}

}  // namespace qm::test
