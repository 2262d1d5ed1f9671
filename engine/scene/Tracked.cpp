/*
 * Takes a registry slot at construction and frees it at destruction, reusing the latest freed
 * first.
 */
#include "engine/scene/Tracked.h"

namespace qm {

Tracked::Tracked() {
  auto& r = detail::Registry();
  if (!r.free.empty()) {
    _trackIndex = r.free.back();
    r.free.pop_back();
  } else {
    _trackIndex = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  // Taken only after push_back, which may move the slots.
  detail::TrackSlot& s = r.slots[_trackIndex];
  s.ptr = this;
  // A new slot lives at generation 1, dies at 2, is reused at 3; wrapping skips 0, the empty
  // reference.
  if (++s.generation == 0) s.generation = 1;
  _trackGeneration = s.generation;
  ++r.live;
}

Tracked::~Tracked() {
  auto& r = detail::Registry();
  detail::TrackSlot& s = r.slots[_trackIndex];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;  // any old reference now fails
  r.free.push_back(_trackIndex);
  --r.live;
}

size_t TrackRef::LiveCount() { return detail::Registry().live; }

}  // namespace qm
