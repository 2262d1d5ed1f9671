#pragma once
// The engine service that owns and advances every tween: a flat pool of records (no allocation per
// frame), advanced once a frame from the Update phase with the frame's scaled time (or unscaled,
// for tweens set to ignore the time scale). Game code reaches it through Tween, Sequence and the
// shortcut functions of Tweens.h; the manager itself is made on first use.
//
// Rules it keeps:
// - a tween made during the tweens' own update (say, in an on-complete) first advances next frame;
// - a tween whose target (an object or component) has been destroyed is killed quietly: no value
//   is applied and no callback runs, so nothing touches the dead object; awaiters resume;
// - killed slots are reused only after the update in which they died, and handles carry a serial
//   that never repeats, so a handle held after its tween ended answers "not active" truthfully.
// - steady value tweens of one float go first, list by list (one list per ease), the rest after
//   in the order they were made: two tweens setting the same thing at once have no set winner,
//   so kill the old one first (as KillTweens before a new tween does).
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Setter.h"
#include "engine/tween/TweenRecord.h"

namespace qm {

struct TweenId {
  uint32_t slot = 0;
  uint32_t serial = 0;
};

class TweenManager : public EngineService {
 public:
  TweenManager();
  ~TweenManager() override;

  // The current engine's manager, made if needed; Find() does not make one.
  static TweenManager& Get();
  static TweenManager* Find();

  // Advances every playing tween (the engine's Update hook calls this).
  void Update(float scaledDelta, float unscaledDelta);

  // Kills every root tween whose target is `target` (sequences count by their own target).
  // complete: jump each to its end first and fire its on-complete (not for infinite loops).
  int KillByTarget(TrackRef target, bool complete);
  int KillAll(bool complete);
  int CountByTarget(TrackRef target) const;
  int PlayingCount() const;
  size_t activeCount() const { return _active.size(); }

  // --- For Tween/Sequence handles and the shortcut functions. ---
  TweenId Create(detail::TweenKind kind, float duration);
  // The value and getter/setter tweens' setter (kept apart from the record, by slot).
  void SetSetter(uint32_t slot, detail::Setter fn);
  detail::TweenRecord* Lookup(TweenId id);  // null unless the tween lives (not killed)
  const detail::TweenRecord* Lookup(TweenId id) const;
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id);
  void Goto(TweenId id, double time, bool andPlay);
  void Restart(TweenId id, bool includeDelay);
  Signal Completion(TweenId id);
  // Sequences.
  void Insert(TweenId seq, double at, TweenId child, bool setLastInsert);
  void InsertCallback(TweenId seq, double at, std::function<void()> fn);
  void Prepend(TweenId seq, double length);  // shifts every item later by `length`
  double FullDuration(const detail::TweenRecord& r) const;

 private:
  detail::TweenRecord& Rec(uint32_t slot) { return _chunks[slot >> kChunkBits][slot & kChunkMask]; }
  const detail::TweenRecord& Rec(uint32_t slot) const {
    return _chunks[slot >> kChunkBits][slot & kChunkMask];
  }

  void Advance(uint32_t slot, float dt);
  bool Startup(uint32_t slot);  // false when it was killed or its target is gone
  void Render(uint32_t slot, double time, uint32_t root, Tracked* target);
  void ApplyValue(uint32_t slot, double time, Tracked* target);
  // The hot lists: MakeHot copies a running tween's steady state into one (when it qualifies),
  // Unhot writes the position back and drops the copy. Tweens whose setter takes one float go to
  // the float list of their ease (and time scale), which the frame advances first, list by list;
  // the rest keep their place in the hot list beside the active list.
  void MakeHot(size_t index, uint32_t slot);
  bool MakeHotFloat(size_t index, uint32_t slot);
  void Unhot(detail::TweenRecord& r);
  void ApplyHot(const detail::HotTween& h, double time, Tracked* target);
  void StepFloatLists(float scaledDelta, float unscaledDelta);
  template <int Group>
  void StepFloats(double dt);
  template <int... G>
  static constexpr std::array<void (TweenManager::*)(double), sizeof...(G)> FloatSteps(
      std::integer_sequence<int, G...>);
  void LeaveFloat(uint32_t slot);  // the tween ends this frame, or its target is gone
  void UnhotFloat(detail::TweenRecord& r, uint32_t slot, bool moved);
  void CompactFloats();
  detail::Setter& Setter(uint32_t slot) { return _setterChunks[slot >> kChunkBits][slot & kChunkMask]; }
  void RenderSequence(uint32_t slot, double time, uint32_t root);
  void RenderCycle(uint32_t slot, int cycle, double prevCycleTime, double cycleTime, bool firstOfCycle,
                   uint32_t root);
  void RenderChild(uint32_t child, double local, bool forward, uint32_t root);
  void Rewind(uint32_t slot);
  void Finish(uint32_t slot);  // reached its end: on-complete, completion, auto-kill
  void KillNow(uint32_t slot, bool quiet);
  void FreeTree(uint32_t slot);
  void Sweep();
  bool TargetGone(detail::TweenRecord& r);
  void SetComplete(detail::TweenRecord& r);
  void Call(uint32_t slot, std::function<void()> detail::TweenCold::*fn);
  bool Dead(uint32_t root) const { return Rec(root).killed; }

  static constexpr uint32_t kChunkBits = 9;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kChunkMask = kChunkSize - 1;

  std::vector<std::unique_ptr<detail::TweenRecord[]>> _chunks;  // stable addresses
  std::vector<std::unique_ptr<detail::TweenCold[]>> _coldChunks;
  std::vector<std::unique_ptr<detail::Setter[]>> _setterChunks;
  std::vector<detail::HotTween> _hot;  // parallel to _active
  std::vector<detail::HotLane> _lane;  // parallel to _active: which list holds its steady state
  // Float lists by ease, and again for tweens that ignore the time scale.
  static constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
  static constexpr int kFloatGroups = 2 * kEaseCount;
  std::vector<detail::HotFloat> _floats[kFloatGroups];
  uint32_t _floatSpent[kFloatGroups] = {};  // spent entries in each list
  uint64_t _floatUsed = 0;                  // bit g: list g has entries
  std::vector<uint32_t> _floatIndex;        // by slot: its place in its float list
  // The float pass's cursor: entries up to it have moved this update (every entry, once it ends).
  int _passGroup = -1;
  size_t _passIndex = 0;
  uint32_t _updateSerial = 0;
  uint32_t _slotCount = 1;  // slot 0 is never used
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _active;  // root tweens, creation order
  std::vector<uint32_t> _dead;    // killed this frame, freed by the sweep
  bool _updating = false;
  int _hook = 0;
};

}  // namespace qm
