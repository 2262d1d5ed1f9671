#pragma once
// One kind of good in the catalogue: what a renderer draws for it.
#include <array>
#include <string>
#include <vector>

namespace qm {

struct GoodsKind {
  int type = 0;
  std::string name;
  std::string shape;                   // one of GoodsCatalogue::Shapes()
  std::array<float, 3> size{1, 1, 1};  // width, height, depth in scene units
  std::vector<std::string> colors;     // "#rrggbb", main colour first
  std::string detail = "none";         // one of GoodsCatalogue::Details()
};

}  // namespace qm
