#pragma once
// The managers of one scene, looked up by type, in the manner of a registry's context: the scene's
// objects own them, the context only finds them. One per type. The references are
// generation-checked, so a manager destroyed without unbinding is gone from the lookup at once, and
// a new object in its slot is never taken for it. Lookup is an index into a small vector (each type
// gets its index on first use), not a hash: managers are looked up all the time.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/scene/Tracked.h"

namespace qm {

class SceneContext {
 public:
  // Binds `c` as this scene's T. False, and nothing changes, when another live T is bound already.
  template <class T>
  bool Bind(T& c) {
    const size_t slot = Slot<T>();
    if (slot >= _slots.size()) _slots.resize(slot + 1);
    TrackRef& ref = _slots[slot];
    if (const Tracked* bound = ref.Get(); bound && bound != &c) return false;
    ref = TrackRef(&c);
    return true;
  }

  // Unbinds `c`; another T bound in its place stays.
  template <class T>
  void Unbind(const T& c) {
    const size_t slot = Slot<T>();
    if (slot < _slots.size() && _slots[slot] == TrackRef(&c)) _slots[slot] = TrackRef();
  }

  // The bound T, or null when none is bound or it has been destroyed.
  template <class T>
  T* Find() const {
    const size_t slot = Slot<T>();
    return slot < _slots.size() ? static_cast<T*>(_slots[slot].Get()) : nullptr;
  }

 private:
  static size_t NextSlot();
  // Find<const T> is Find<T>.
  template <class T>
  static size_t Slot() {
    if constexpr (std::is_const_v<T>) {
      return Slot<std::remove_const_t<T>>();
    } else {
      static const size_t slot = NextSlot();
      return slot;
    }
  }

  std::vector<TrackRef> _slots;
};

}  // namespace qm
