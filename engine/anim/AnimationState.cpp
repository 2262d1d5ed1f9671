/*
 * Advances numbered tracks of animation entries and turns them into weighted pose layers. Setting
 * and queuing lead to Begin, which swaps the current entry and, given a mix time, keeps the old
 * one fading beside it. Update moves track times, counts completions and starts queued entries;
 * Apply only reads the result. Events collect in _pending until Drain delivers them after the
 * change, so handlers can alter tracks again.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace qm {
namespace {
constexpr int kMaxTracks = 64;
constexpr int kMaxCompletionsPerUpdate = 100;  // a tiny loop under a long frame
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

// Tracks and pending events hold raw animation pointers into the old data, so both are dropped
// together with it.
void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
  _data = std::move(data);
  _tracks.clear();
  _pending.clear();
  Start.Clear();
  End.Clear();
  Complete.Clear();
  timeScale = 1;
}

AnimationState::Track* AnimationState::TrackAt(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) {
    Log::Error("Animation track {} is out of range", index);
    return nullptr;
  }
  if (index >= static_cast<int>(_tracks.size())) {
    if (!create) return nullptr;
    _tracks.resize(index + 1);
  }
  return &_tracks[index];
}

std::optional<TrackEntry> AnimationState::MakeEntry(int track, std::string_view name, bool loop) {
  const SkeletonData::Animation* a = _data ? _data->FindAnimation(name) : nullptr;
  if (!a) {
    Log::Error("Animation not found: {} (skeleton \"{}\")", name, _data ? _data->name() : "");
    return std::nullopt;
  }
  TrackEntry e;
  e.trackIndex = track;
  e.animationName = a->name;
  e.animation = a;
  e.loop = loop;
  return e;
}

// Swaps in the new entry but only records the events, so the caller must Drain afterwards. Without
// a mix time, or when the old entry is empty, nothing fades and its End is raised at once.
void AnimationState::Begin(Track& t, TrackEntry entry, float mixDuration) {
  if (t.mixingFrom) {  // a mix still running is cut short
    Raise(EventKind::End, *t.mixingFrom);
    t.mixingFrom.reset();
  }
  if (t.current) {
    if (mixDuration > 0 && !t.current->isEmpty()) {
      t.mixingFrom = t.current;
      t.mixTime = 0;
    } else {
      Raise(EventKind::End, *t.current);
    }
  }
  entry.mixDuration = mixDuration;
  t.current = std::move(entry);
  t.completions = 0;
  t.startDelay = 0;
  Raise(EventKind::Start, *t.current);
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto entry = MakeEntry(track, name, loop);
  // The name is checked before the track is fetched, so an unknown animation neither creates a
  // track nor clears the queue.
  Track* t = entry ? TrackAt(track, true) : nullptr;
  if (!t) return false;
  t->queue.clear();
  Begin(*t, std::move(*entry), 0);
  Drain();
  return true;
}

bool AnimationState::SetAnimation(int track, std::string_view name) {
  const SkeletonData::Animation* a = _data ? _data->FindAnimation(name) : nullptr;
  return SetAnimation(track, name, a && a->loop);
}

void AnimationState::Queue(int track, TrackEntry entry, float delay) {
  Track* t = TrackAt(track, true);
  if (!t) return;
  if (!t->current) {  // an idle track starts it after the delay
    const float mix = entry.mixDuration;
    Begin(*t, std::move(entry), mix);
    // Set after Begin, which resets startDelay to 0.
    t->startDelay = std::max(0.0f, delay);
    Drain();
    return;
  }
  const TrackEntry& last = t->queue.empty() ? *t->current : t->queue.back();
  // The stored delay counts from the previous entry's start. For a looping entry of 2 seconds with
  // one loop played, a delay of -0.5 becomes 2 * 2 - 0.5 = 3.5. A one-shot already past its end
  // uses its current time, so the next one is due at once.
  if (delay <= 0) {
    const float d = last.duration();
    if (d > 0) {
      const float lastTime = static_cast<float>(std::max(0.0, last.trackTime));
      delay += last.loop ? d * static_cast<float>(1 + last.loopsPlayed()) : std::max(d, lastTime);
    } else {
      delay += static_cast<float>(last.trackTime);
    }
    delay = std::max(0.0f, delay);
  }
  entry.delay = delay;
  t->queue.push_back(std::move(entry));
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto entry = MakeEntry(track, name, loop);
  if (!entry) return false;
  Queue(track, std::move(*entry), delay);
  return true;
}

void AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  Track* t = TrackAt(track, true);
  if (!t) return;
  t->queue.clear();
  TrackEntry e;
  e.trackIndex = track;
  Begin(*t, std::move(e), std::max(0.0f, mixDuration));
  Drain();
}

void AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  TrackEntry e;
  e.trackIndex = track;
  e.mixDuration = std::max(0.0f, mixDuration);
  Queue(track, std::move(e), delay);
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
  for (int i = 0; i < trackCount(); ++i)
    if (_tracks[i].current) SetEmptyAnimation(i, mixDuration);
}

void AnimationState::ClearTrack(int track) {
  Track* t = TrackAt(track, false);
  if (!t) return;
  if (t->mixingFrom) Raise(EventKind::End, *t->mixingFrom);
  if (t->current) Raise(EventKind::End, *t->current);
  *t = Track{};
  Drain();
}

void AnimationState::ClearTracks() {
  // When a handler calls this during delivery, the outer Drain still owns the flag and will
  // deliver these ends too.
  const bool outer = !_draining;
  _draining = true;  // deliver the ends once every track is clear
  for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
  _tracks.clear();
  if (outer) {
    _draining = false;
    Drain();
  }
}

void AnimationState::Update(float delta) {
  delta *= timeScale;
  if (!(delta >= 0)) delta = 0;
  for (size_t i = 0; i < _tracks.size(); ++i) {
    // The reference holds for the whole pass because handlers, which could resize _tracks, run
    // only in the Drain after the loop.
    Track& t = _tracks[i];
    if (!t.current) continue;
    float step = delta * t.current->timeScale;
    if (t.startDelay > 0) {
      t.startDelay -= step;
      if (t.startDelay > 0) continue;
      // Time beyond the delay counts as play time: with 0.1 left and a step of 0.25, the entry
      // advances by 0.15.
      step = -t.startDelay;
      t.startDelay = 0;
    }
    if (t.mixingFrom) {
      t.mixingFrom->trackTime += step;
      t.mixTime += step;
      if (t.mixTime >= t.current->mixDuration) {
        Raise(EventKind::End, *t.mixingFrom);
        t.mixingFrom.reset();
      }
    }
    TrackEntry& e = *t.current;
    e.trackTime += step;
    const float d = e.duration();
    if (!e.isEmpty()) {
      // completions counts the ends already reported, so a looping entry with 3 loops played and 1
      // reported owes 2. A zero-length entry or a one-shot owes one at most.
      int due = 0;
      if (d <= 0)
        due = t.completions == 0 ? 1 : 0;
      else if (e.loop)
        due = e.loopsPlayed() - t.completions;
      else
        due = (e.loopsPlayed() >= 1 && t.completions == 0) ? 1 : 0;
      for (int k = 0; k < due; ++k) {
        // Counted even past the cap, so the surplus is dropped rather than raised in the next
        // update.
        ++t.completions;
        if (k < kMaxCompletionsPerUpdate) Raise(EventKind::Complete, e);
      }
    }
    // The next queued entry starts once this one has played for its delay.
    while (!t.queue.empty() && t.current->trackTime + 1e-6 >= t.queue.front().delay) {
      // Overshoot carries over: a delay of 1.0 reached at 1.2 starts the next entry at 0.2, and
      // one long step can pass through several queued entries.
      const double leftover = std::max(0.0, t.current->trackTime - t.queue.front().delay);
      TrackEntry next = std::move(t.queue.front());
      t.queue.pop_front();
      const float mix = next.mixDuration;
      Begin(t, std::move(next), mix);
      t.current->trackTime = leftover;
    }
  }
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (size_t i = 0; i < _tracks.size(); ++i) {
    const Track& t = _tracks[i];
    if (!t.current && !t.mixingFrom) continue;  // cleared: the pose stays as it was
    if (t.current && t.startDelay > 0 && !t.mixingFrom) continue;
    PoseLayer layers[2];
    int n = 0;
    const float mixDuration = t.current ? t.current->mixDuration : 0.0f;
    // A mix 0.05 seconds into 0.2 weights the new entry 0.25 and the old one 0.75.
    const float in = t.mixingFrom && mixDuration > 0 ? std::clamp(t.mixTime / mixDuration, 0.0f, 1.0f) : 1.0f;
    if (t.mixingFrom && t.mixingFrom->animation)
      layers[n++] = {static_cast<int>(i), t.mixingFrom->animation, t.mixingFrom->animationTime(),
                     t.mixingFrom->normalizedTime(), 1.0f - in};
    if (t.current && t.current->animation && t.startDelay <= 0)
      layers[n++] = {static_cast<int>(i), t.current->animation, t.current->animationTime(),
                     t.current->normalizedTime(), in};
    // With no layer filled in, as after mixing out to the empty animation, this removes the
    // track's layers from the pose.
    skeleton.SetTrackLayers(static_cast<int>(i), layers, n);
  }
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= trackCount() || !_tracks[track].current) return nullptr;
  return &*_tracks[track].current;
}

std::string AnimationState::CurrentAnimationName(int track) const {
  const TrackEntry* e = GetCurrent(track);
  return e ? e->animationName : std::string();
}

float AnimationState::CurrentTime(int track) const {
  const TrackEntry* e = GetCurrent(track);
  return e ? e->animationTime() : 0.0f;
}

void AnimationState::Drain() {
  // A call from inside a handler returns here; the running loop picks up whatever was added, which
  // keeps events in order without recursion.
  if (_draining) return;
  _draining = true;
  while (!_pending.empty()) {
    // Taken out of the queue before raising, since a handler may add to _pending or clear it.
    auto [kind, entry] = std::move(_pending.front());
    _pending.pop_front();
    switch (kind) {
      case EventKind::Start:
        Start.Raise(entry);
        break;
      case EventKind::End:
        End.Raise(entry);
        break;
      case EventKind::Complete:
        Complete.Raise(entry);
        break;
    }
  }
  _draining = false;
}

}  // namespace qm
