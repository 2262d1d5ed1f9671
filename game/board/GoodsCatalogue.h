#pragma once
// The goods catalogue (assets/goods.json): normal kinds with types 0..N-1 and challenge kinds with
// types 300..300+M-1, each with a name and a look. Kinds differ by silhouette (shape, size class,
// detail), not only by colour. Schema and vocabulary: docs/goods.md.
#include <string>
#include <string_view>
#include <vector>

#include "game/board/GoodsKind.h"

namespace qm {

class GoodsCatalogue {
 public:
  static const std::vector<std::string>& Shapes();
  static const std::vector<std::string>& Details();
  // "S", "M" or "L" from the largest dimension.
  static std::string SizeClass(const GoodsKind& k);

  // Reads and checks the catalogue. An entry that does not read or check is skipped: `out` holds
  // every other one, `error` names the file and each skipped entry (one a line) and the result is
  // false. When the file as a whole does not read, `out` is left alone.
  static bool Parse(std::string_view jsonText, std::string_view file, GoodsCatalogue& out,
                    std::string& error);

  const std::vector<GoodsKind>& normal() const { return _normal; }
  const std::vector<GoodsKind>& challenge() const { return _challenge; }
  int normalCount() const { return static_cast<int>(_normal.size()); }
  int challengeCount() const { return static_cast<int>(_challenge.size()); }
  // The kind of a good type, or null when the catalogue has none.
  const GoodsKind* Find(int type) const;

 private:
  std::vector<GoodsKind> _normal;
  std::vector<GoodsKind> _challenge;
};

}  // namespace qm
