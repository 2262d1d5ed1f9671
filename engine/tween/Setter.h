#pragma once
// Where a value or getter/setter tween hands its value: the caller's callable, kept as it is given
// and reached with one plain call. A callable that takes a single float also offers that call
// directly (FloatCall on the stored object), so the frame's pass over float tweens calls the
// caller's lambda itself rather than a wrapper around it. Move-only; small callables live inside.
#include <cstddef>
#include <glm/glm.hpp>
#include <new>
#include <type_traits>
#include <utility>

namespace qm::detail {

class Setter {
 public:
  using Vec4Call = void (*)(void*, const glm::vec4&);
  using FloatCall = void (*)(void*, float);

  Setter() = default;
  Setter(std::nullptr_t) {}  // NOLINT: null stands for "no setter", as with std::function
  Setter(Setter&& o) noexcept { Take(o); }
  Setter& operator=(Setter&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  Setter& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  Setter(const Setter&) = delete;
  Setter& operator=(const Setter&) = delete;
  ~Setter() { Reset(); }

  // fn(float) receives the first component; fn(const glm::vec4&) the whole value.
  template <class Fn>
  static Setter OfFloat(Fn fn) {
    Setter s;
    s.Store<Fn>(std::move(fn));
    s._call = [](void* p, const glm::vec4& v) { (*static_cast<Fn*>(p))(v.x); };
    s._floatCall = [](void* p, float x) { (*static_cast<Fn*>(p))(x); };
    return s;
  }
  template <class Fn>
  static Setter OfVec4(Fn fn) {
    Setter s;
    s.Store<Fn>(std::move(fn));
    s._call = [](void* p, const glm::vec4& v) { (*static_cast<Fn*>(p))(v); };
    return s;
  }

  explicit operator bool() const { return _call != nullptr; }
  void operator()(const glm::vec4& v) { _call(object(), v); }

  // For a float setter: the call and the object to hand it (valid until this Setter is changed).
  FloatCall floatCall() const { return _floatCall; }
  Vec4Call vec4Call() const { return _call; }
  void* object() { return _heap ? _heap : static_cast<void*>(_inline); }

 private:
  static constexpr size_t kInline = 32;
  struct Ops {
    void (*move)(void* from, void* to);  // into the inline buffer
    void (*destroy)(void*, bool onHeap);
  };

  template <class Fn>
  static constexpr bool kFitsInline =
      sizeof(Fn) <= kInline &&
      alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

  template <class Fn>
  void Store(Fn fn) {
    static constexpr Ops ops{[](void* from, void* to) {
                               ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
                               static_cast<Fn*>(from)->~Fn();
                             },
                             [](void* p, bool onHeap) {
                               if (onHeap)
                                 delete static_cast<Fn*>(p);
                               else
                                 static_cast<Fn*>(p)->~Fn();
                             }};
    if constexpr (kFitsInline<Fn>)
      ::new (static_cast<void*>(_inline)) Fn(std::move(fn));
    else
      _heap = new Fn(std::move(fn));
    _ops = &ops;
  }

  void Take(Setter& o) {
    _call = o._call;
    _floatCall = o._floatCall;
    _ops = o._ops;
    _heap = o._heap;
    if (_ops && !_heap) _ops->move(o._inline, _inline);
    o._call = nullptr;
    o._floatCall = nullptr;
    o._ops = nullptr;
    o._heap = nullptr;
  }

  void Reset() {
    if (_ops) _ops->destroy(object(), _heap != nullptr);
    _call = nullptr;
    _floatCall = nullptr;
    _ops = nullptr;
    _heap = nullptr;
  }

  Vec4Call _call = nullptr;
  FloatCall _floatCall = nullptr;
  const Ops* _ops = nullptr;
  void* _heap = nullptr;
  alignas(std::max_align_t) unsigned char _inline[kInline];
};

}  // namespace qm::detail
