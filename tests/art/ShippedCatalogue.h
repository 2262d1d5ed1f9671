#pragma once
// The goods catalogue the game ships (assets/goods.json), normal kinds first, then challenge kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/GoodsCatalogue.h"

namespace qm::test {

inline std::vector<GoodsKind> ShippedKinds() {
  std::ifstream f(std::string(QM_ASSETS_DIR) + "/goods.json");
  std::stringstream ss;
  ss << f.rdbuf();
  GoodsCatalogue cat;
  std::string error;
  EXPECT_TRUE(GoodsCatalogue::Parse(ss.str(), "goods.json", cat, error)) << error;
  std::vector<GoodsKind> all = cat.normal();
  all.insert(all.end(), cat.challenge().begin(), cat.challenge().end());
  return all;
}

}  // namespace qm::test
