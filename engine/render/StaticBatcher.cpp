#include "engine/render/StaticBatcher.h"

#include <algorithm>

namespace qm {

StaticBatcher::Key StaticBatcher::KeyOf(const MeshDrawItem& item) {
  return {item.texture, item.color,        item.emission,          item.gloss,         item.shadeRim,
          item.unlit,   item.vertexColors, item.mesh->doubleSided, item.receiveShadows};
}

void StaticBatcher::Plan(const std::vector<MeshDrawItem>& items, const std::vector<size_t>& order,
                         std::vector<Entry>& out, bool merge) {
  ++_frame;
  out.clear();
  _still.assign(items.size(), false);
  for (Batch& b : _batches) b.items.clear();
  for (size_t i : order) {
    const MeshDrawItem& item = items[i];
    if (!item.staticBatch || !item.source || !item.mesh) continue;
    // Still: the same mesh at the same place as in the frame before.
    Seen& seen = _seen[item.source];
    const bool still = seen.frame != 0 && seen.frame + 1 >= _frame && seen.mesh == item.mesh.get() &&
                       seen.revision == item.mesh->Revision() && seen.world == item.world;
    seen = {item.world, item.mesh.get(), item.mesh->Revision(), _frame};
    if (!still) continue;
    _still[i] = true;
    if (!merge) continue;
    const Key key = KeyOf(item);
    auto it = std::find_if(_batches.begin(), _batches.end(), [&](const Batch& b) { return b.key == key; });
    if (it == _batches.end()) it = _batches.insert(_batches.end(), Batch{key, {}, {}, nullptr});
    it->items.push_back(i);
  }
  std::vector<int> batchOf(items.size(), -1);
  for (size_t n = 0; n < _batches.size(); ++n) {
    Batch& b = _batches[n];
    if (b.items.size() < 2) continue;  // one part alone gains nothing
    // Built in the frame's own order, so the merged mesh does not depend on distances.
    std::vector<size_t> byList = b.items;
    std::sort(byList.begin(), byList.end());
    std::vector<Member> members;
    members.reserve(byList.size());
    for (size_t i : byList)
      members.push_back({items[i].source, items[i].mesh.get(), items[i].mesh->Revision()});
    if (!b.mesh || members != b.members) {
      Mesh merged;
      size_t vertices = 0, indices = 0;
      for (size_t i : byList) {
        vertices += items[i].mesh->vertices.size();
        indices += items[i].mesh->indices.size();
      }
      merged.vertices.reserve(vertices);
      merged.indices.reserve(indices);
      for (size_t i : byList) merged.Append(*items[i].mesh, items[i].world);
      b.mesh = std::make_shared<const Mesh>(std::move(merged));
      b.members = std::move(members);
    }
    for (size_t i : b.items) batchOf[i] = int(n);
  }
  // A batch is drawn once, where its farthest member comes: scenery is large and mostly behind what
  // stands on it, so drawing it after the goods lets the depth test skip the pixels they cover.
  std::vector<size_t> left(_batches.size(), 0);
  for (size_t n = 0; n < _batches.size(); ++n)
    if (_batches[n].items.size() >= 2) left[n] = _batches[n].items.size();
  for (size_t i : order) {
    const int n = batchOf[i];
    if (n < 0)
      out.push_back({i, nullptr});
    else if (--left[size_t(n)] == 0)
      out.push_back({i, _batches[size_t(n)].mesh});
  }
  // Forget what was not drawn this frame (destroyed renderers, a finished level).
  for (auto it = _seen.begin(); it != _seen.end();)
    it = it->second.frame == _frame ? std::next(it) : _seen.erase(it);
  _batches.erase(
      std::remove_if(_batches.begin(), _batches.end(), [](const Batch& b) { return b.items.empty(); }),
      _batches.end());
}

}  // namespace qm
