/*
 * Gives every Tracked object a slot and a generation number from one shared table, which TrackRef
 * checks on each lookup. Construction and destruction both raise the slot's generation, so a
 * reference matches only while its own object lives.
 */
#include "engine/scene/Tracked.h"

namespace qm {
namespace {
struct Slot {
  Tracked* ptr = nullptr;
  uint32_t generation = 0;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> free;
  size_t live = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

Tracked::Tracked() {
  auto& r = Reg();
  if (!r.free.empty()) {
    _trackIndex = r.free.back();
    r.free.pop_back();
  } else {
    _trackIndex = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[_trackIndex];
  s.ptr = this;
  // A new slot holds 1 while occupied, 2 once freed and 3 when reused. Wraparound skips 0, which
  // means an empty reference.
  if (++s.generation == 0) s.generation = 1;
  _trackGeneration = s.generation;
  ++r.live;
}

Tracked::~Tracked() {
  auto& r = Reg();
  Slot& s = r.slots[_trackIndex];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;  // any old reference now fails
  r.free.push_back(_trackIndex);
  --r.live;
}

Tracked* TrackRef::Get() const {
  if (generation == 0) return nullptr;
  auto& r = Reg();
  if (index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[index];
  return s.generation == generation ? s.ptr : nullptr;
}

size_t TrackRef::LiveCount() { return Reg().live; }

}  // namespace qm
