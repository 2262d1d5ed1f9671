#pragma once
// Plays a skeleton's animations on numbered tracks (higher tracks draw over lower ones).
// - SetAnimation replaces what plays on a track and discards what was queued there.
// - AddAnimation queues after the last entry of the track: delay > 0 starts it that many seconds
//   after the previous one starts; delay <= 0 when the previous one ends (its next loop end for a
//   looping one) plus the delay.
// - SetEmptyAnimation mixes the track out to the setup pose over mixDuration (0: at once).
// - ClearTracks stops everything but leaves the pose as it was.
// - Complete is raised each time an animation reaches its end (each loop for a looping one; the
//   empty animation raises none); Start when an entry begins, End when it is replaced, cleared or
//   has mixed out. Handlers may change the tracks: events are queued and delivered in order after
//   the change or update that caused them.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Event.h"

namespace qm {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

  // A fresh state for (new) data: every track cleared, every listener dropped, no events pending.
  void Reset(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& data() const { return _data; }

  // False (logged) when the skeleton has no animation of that name; the track is left alone.
  bool SetAnimation(int track, std::string_view name, bool loop);
  bool SetAnimation(int track, std::string_view name);  // loops as the animation does by default
  bool AddAnimation(int track, std::string_view name, bool loop, float delay);
  void SetEmptyAnimation(int track, float mixDuration);
  void AddEmptyAnimation(int track, float mixDuration, float delay);
  void SetEmptyAnimations(float mixDuration);
  void ClearTrack(int track);
  void ClearTracks();
  // Drops events raised but not yet delivered.
  void ClearPendingEvents() { _pending.clear(); }

  void Update(float delta);
  // Writes the current pose into the skeleton (tracks with nothing on them leave theirs alone).
  void Apply(Skeleton& skeleton) const;

  // What plays on a track: null when nothing (an empty animation is an entry with no animation).
  const TrackEntry* GetCurrent(int track) const;
  std::string CurrentAnimationName(int track) const;  // "" when nothing or the empty animation
  float CurrentTime(int track) const;                 // seconds into the current animation
  int trackCount() const { return static_cast<int>(_tracks.size()); }

  float timeScale = 1;
  Event<const TrackEntry&> Start;
  Event<const TrackEntry&> End;
  Event<const TrackEntry&> Complete;

 private:
  enum class EventKind { Start, End, Complete };
  struct Track {
    std::optional<TrackEntry> current;
    std::optional<TrackEntry> mixingFrom;
    float mixTime = 0;
    float startDelay = 0;  // an entry queued on an idle track waits this long
    int completions = 0;   // of the current entry
    std::deque<TrackEntry> queue;
  };

  Track* TrackAt(int index, bool create);
  std::optional<TrackEntry> MakeEntry(int track, std::string_view name, bool loop);
  void Begin(Track& t, TrackEntry entry, float mixDuration);
  void Queue(int track, TrackEntry entry, float delay);
  void Raise(EventKind kind, const TrackEntry& e) { _pending.emplace_back(kind, e); }
  void Drain();

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Track> _tracks;
  std::deque<std::pair<EventKind, TrackEntry>> _pending;
  bool _draining = false;
};

}  // namespace qm
