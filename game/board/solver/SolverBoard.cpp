/*
 * Turns parsed token values into the compact board a solver works on and sums that board up.
 * FromTokens builds the shelves, passing each non-zero token through TypeOfToken; the counting
 * methods and the text form then walk those shelves without changing them.
 */
#include "game/board/solver/SolverBoard.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/board/BoardRules.h"

namespace qm {

int SolverBoard::TypeOfToken(int value) { return BoardRules::ReadToken(value).type; }

SolverBoard SolverBoard::FromTokens(const std::vector<std::vector<std::vector<int>>>& tokens,
                                    const std::vector<int>& shelveTypes, const std::vector<int>& lockCounts) {
  SolverBoard board;
  for (size_t k = 0; k < shelveTypes.size(); ++k) {
    SolverShelf shelf;
    shelf.shelveType = shelveTypes[k];
    // The lock list may be shorter than the shelf list: three shelves with locks {2} give 2, 0 and
    // 0.
    shelf.lockCount = k < lockCounts.size() ? lockCounts[k] : 0;
    if (k < tokens.size()) {
      for (const auto& layer : tokens[k]) {
        std::vector<int> goods;
        for (int v : layer)
          if (v != 0) goods.push_back(TypeOfToken(v));
        // Dropping a layer of zeros moves the layers behind it one depth forward.
        if (!goods.empty()) shelf.layers.push_back(std::move(goods));
      }
    }
    board.shelves.push_back(std::move(shelf));
  }
  return board;
}

int SolverBoard::GoodsCount() const {
  int n = 0;
  for (const auto& s : shelves)
    for (const auto& l : s.layers) n += static_cast<int>(l.size());
  return n;
}

std::vector<std::pair<int, int>> SolverBoard::KindCounts() const {
  std::vector<std::pair<int, int>> counts;
  for (const auto& s : shelves)
    for (const auto& l : s.layers)
      for (int t : l) {
        // A linear search keeps first-appearance order: goods 5, 2, 5 give {5,2}, {2,1}.
        auto it = std::find_if(counts.begin(), counts.end(), [t](const auto& c) { return c.first == t; });
        if (it == counts.end())
          counts.emplace_back(t, 1);
        else
          ++it->second;
      }
  return counts;
}

std::string SolverBoard::Describe() const {
  std::string out;
  for (size_t k = 0; k < shelves.size(); ++k) {
    const SolverShelf& s = shelves[k];
    if (k) out += " | ";
    const char letter = s.Kind().solverLetter;
    // A shelf at index 1 without a letter, with lock 2 and layers {6,2} and {3}, reads "1L2:
    // 6,2+3".
    out += fmt::format("{}{}{}: ", k, letter ? std::string(1, letter) : "",
                       s.lockCount > 0 ? fmt::format("L{}", s.lockCount) : "");
    for (size_t i = 0; i < s.layers.size(); ++i) {
      if (i) out += "+";
      for (size_t j = 0; j < s.layers[i].size(); ++j)
        out += fmt::format("{}{}", j ? "," : "", s.layers[i][j]);
    }
  }
  return out;
}

}  // namespace qm
