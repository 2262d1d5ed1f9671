/*
 * Turns the calls that build a timeline into offsets and hands them to the manager, which owns the
 * item list and refuses changes once the sequence has started. The end of the timeline and the
 * start of the last item, both kept in the sequence's record, decide where the next item goes.
 */
#include "engine/tween/Sequence.h"

#include "engine/platform/Log.h"

namespace qm {

Sequence Sequence::Create() {
  if (!Engine::HasCurrent()) {
    Log::Error("A sequence was made with no engine running; it is ignored");
    return Sequence();
  }
  return Sequence(TweenManager::Get().Create(detail::TweenKind::Sequence, 0));
}

Sequence& Sequence::Append(const Tween& t) {
  if (auto* r = Rec()) TweenManager::Get().Insert(_id, r->cold->seqDuration, t.id(), true);
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (auto* r = Rec()) TweenManager::Get().Insert(_id, r->cold->lastInsert, t.id(), true);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  if (Rec()) TweenManager::Get().Insert(_id, atSeconds, t.id(), true);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
  auto& m = TweenManager::Get();
  auto* r = Rec();
  auto* c = m.Lookup(t.id());
  // Insert's refusals are tested here first, because the shift below would otherwise leave a gap
  // for a child that is then turned away.
  if (!r || !c || c->parent || c->started || r->started) return *this;
  // The gap includes the child's delay: a 2 s child delayed by 0.5 s moves the rest by 2.5 s and
  // itself starts at 0.5.
  m.Prepend(_id, m.FullDuration(*c) + c->cold->delay);
  m.Insert(_id, 0, t.id(), true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* r = Rec(); r && !r->started && seconds > 0) {
    // Taken before the end moves, so a following Join lands where the interval starts.
    r->cold->lastInsert = r->cold->seqDuration;
    r->cold->seqDuration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Rec()) TweenManager::Get().Prepend(_id, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* r = Rec()) TweenManager::Get().InsertCallback(_id, r->cold->seqDuration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (Rec()) TweenManager::Get().InsertCallback(_id, atSeconds, std::move(fn));
  return *this;
}

}  // namespace qm
