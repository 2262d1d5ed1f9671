// The goods catalogue: parse, then every kind's mesh.
#include <fmt/format.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "fuzz/FuzzEntries.h"
#include "game/board/GoodsCatalogue.h"
#include "game/scenes/art/GoodsArt.h"

namespace qm::fuzz {

// Returns an empty string when the input keeps every rule, otherwise a description of the first
// rule broken.
std::string Catalogue(std::string_view bytes) {
  GoodsCatalogue cat;
  std::string err;
  const bool clean = GoodsCatalogue::Parse(bytes, "goods.json", cat, err);
  // A refusal with the right prefix is an accepted outcome and does not end the run: whatever
  // kinds cat holds after it are still built and checked below.
  if (!clean && err.rfind("goods.json: ", 0) != 0) return "a refusal that does not name the file: " + err;
  for (const auto* list : {&cat.normal(), &cat.challenge()})
    for (const GoodsKind& k : *list) {
      Mesh m = GoodsArt::Build(k);
      for (const MeshVertex& v : m.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
          return fmt::format("kind {} has a vertex off the number line", k.type);
      // The vertex count itself is already out of range: with 4 vertices, indices 0 to 3 pass and
      // 4 is reported.
      for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) return fmt::format("kind {} has an index past its vertices", k.type);
    }
  return "";
}

}  // namespace qm::fuzz
