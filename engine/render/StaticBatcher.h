#pragma once
// Merges the meshes of still scenery into one mesh per material, so a board of shelves is a few
// draws instead of one per part. Only items marked staticBatch that have kept their mesh and place
// since the frame before take part: something moving (a sliding shelf, the board's entrance) is drawn
// on its own until it settles, and the merged mesh is rebuilt only when the set of members changes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace qm {

class StaticBatcher {
 public:
  // One draw: frame item `item` as it is, or (merged set) that item's material over the merged
  // mesh, whose vertices are already in world space.
  struct Entry {
    size_t item = 0;
    std::shared_ptr<const Mesh> merged;
  };
  // `order`: the opaque items to draw, near to far. A batch is drawn where its farthest member comes.
  // Without merge only the stillness is worked out and every item is its own entry.
  void Plan(const std::vector<MeshDrawItem>& items, const std::vector<size_t>& order, std::vector<Entry>& out,
            bool merge = true);
  size_t BatchCount() const { return _batches.size(); }
  // Whether frame item `item` of the last plan took part and has not moved since the frame before.
  bool IsStill(size_t item) const { return item < _still.size() && _still[item]; }

 private:
  struct Seen {
    glm::mat4 world{1.0f};
    const Mesh* mesh = nullptr;
    uint64_t revision = 0;
    uint64_t frame = 0;
  };
  struct Member {
    const void* source;
    const Mesh* mesh;
    uint64_t revision;
    bool operator==(const Member&) const = default;
  };
  // What must match for two items to share a draw.
  struct Key {
    std::shared_ptr<const Texture> texture;
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    float gloss = 1.0f;
    float shadeRim = 0.0f;
    bool unlit = false, vertexColors = true, doubleSided = false, receiveShadows = true;
    bool operator==(const Key&) const = default;
  };
  struct Batch {
    Key key;
    std::vector<Member> members;  // what the merged mesh was built from
    std::vector<size_t> items;    // this frame's members in the frame's list
    std::shared_ptr<const Mesh> mesh;
  };
  static Key KeyOf(const MeshDrawItem& item);

  uint64_t _frame = 0;
  std::unordered_map<const void*, Seen> _seen;
  std::vector<Batch> _batches;
  std::vector<bool> _still;  // per item of the last plan
};

}  // namespace qm
