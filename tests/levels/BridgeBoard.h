#pragma once
// The board the game dealt, as the bridge's `board` command tells it, in the level solver's terms.
#include <nlohmann/json.hpp>

#include "game/board/solver/SolverBoard.h"

namespace qm::test {

inline SolverBoard SolverBoardFromBridge(const nlohmann::json& board) {
  SolverBoard b;
  for (const auto& s : board["shelves"]) {
    SolverShelf shelf;
    shelf.shelveType = s["type"];
    shelf.lockCount = s["locked"].get<bool>() ? s["lockCount"].get<int>() : 0;
    for (const auto& layer : s["layers"]) {
      std::vector<int> goods;
      for (const auto& g : layer) goods.push_back(g["type"]);
      if (!goods.empty()) shelf.layers.push_back(goods);
    }
    b.shelves.push_back(shelf);
  }
  return b;
}

}  // namespace qm::test
