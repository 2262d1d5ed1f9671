#pragma once
// A timeline of tweens, intervals and callbacks, played as one tween. Build it before it starts
// (it starts on the next tween update after it is made):
// - Append places an item at the current end; Join at the start of the last item added (after an
//   interval, where the interval starts); Insert at a fixed time; Prepend at the start, moving
//   everything else later.
// - A child's own delay becomes extra offset; an endless loop inside a sequence counts once.
// - The sequence runs linear unless eased; an ease on the sequence warps its time and each child
//   keeps its own ease on top.
// - Loops replay the whole timeline (Incremental counts as Restart for a sequence); callbacks
//   fire each time the timeline passes them going forward.
// Children are driven by their sequence: control and kill the sequence, not them.
#include <functional>

#include "engine/tween/Tween.h"

namespace qm {

class Sequence : public TweenBase<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenBase<Sequence>(id) {}
  // A new empty sequence.
  static Sequence Create();

  Sequence& Append(const Tween& t);
  Sequence& Append(const Sequence& s) { return Append(Tween(s.id())); }
  Sequence& Join(const Tween& t);
  Sequence& Join(const Sequence& s) { return Join(Tween(s.id())); }
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& Insert(float atSeconds, const Sequence& s) { return Insert(atSeconds, Tween(s.id())); }
  Sequence& Prepend(const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn) { return InsertCallback(0, std::move(fn)); }

  operator Tween() const { return Tween(_id); }  // NOLINT: a sequence is a tween
};

}  // namespace qm
