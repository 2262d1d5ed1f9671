#pragma once
// Generation-checked weak references. Every scene object and component is Tracked; a TrackRef or a
// Handle<T> to it answers "still exists?" truthfully after the object is gone, even when its slot
// has been reused, so waits, tweens and lists that outlive an object never touch a dead one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class Tracked;

namespace detail {
// The registry behind TrackRef: one slot per tracked thing, its generation bumped on every reuse.
// In the header so that a lookup (every Handle's get, every manager's Instance()) is inlined.
struct TrackSlot {
  Tracked* ptr = nullptr;
  uint32_t generation = 0;
};
struct TrackRegistry {
  std::vector<TrackSlot> slots{TrackSlot{}};  // slot 0 stays empty
  std::vector<uint32_t> free;
  size_t live = 0;
};
inline TrackRegistry& Registry() {
  static TrackRegistry r;
  return r;
}
}  // namespace detail

class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  uint32_t trackIndex() const { return _trackIndex; }
  uint32_t trackGeneration() const { return _trackGeneration; }

 private:
  uint32_t _trackIndex;
  uint32_t _trackGeneration;
};

struct TrackRef {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object

  TrackRef() = default;
  explicit TrackRef(const Tracked* t) {
    if (t) {
      index = t->trackIndex();
      generation = t->trackGeneration();
    }
  }
  Tracked* Get() const {
    if (generation == 0) return nullptr;
    const std::vector<detail::TrackSlot>& slots = detail::Registry().slots;
    if (index >= slots.size()) return nullptr;
    const detail::TrackSlot& s = slots[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  bool Alive() const { return Get() != nullptr; }
  bool Empty() const { return generation == 0; }
  bool operator==(const TrackRef& o) const { return index == o.index && generation == o.generation; }
  bool operator!=(const TrackRef& o) const { return !(*this == o); }

  // Number of live tracked things (objects and components), for leak checks in tests.
  static size_t LiveCount();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p) : _ref(p) {}  // NOLINT: implicit on purpose, handles stand in for pointers

  T* get() const { return static_cast<T*>(_ref.Get()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool Alive() const { return get() != nullptr; }
  const TrackRef& ref() const { return _ref; }
  void Reset() { _ref = TrackRef(); }

  bool operator==(const Handle& o) const { return _ref == o._ref; }
  bool operator!=(const Handle& o) const { return _ref != o._ref; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  TrackRef _ref;
};

}  // namespace qm
