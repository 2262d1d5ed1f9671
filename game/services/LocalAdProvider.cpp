/*
 * Plays out adverts on timers, driven by the settings of each kind. Load counts the attempt and
 * leaves the answer to LoadTask; Show claims the single playing slot and starts PlayTask, which
 * ends the advert after its time. Both that timer and CloseCurrent end in Finish, which frees the
 * slot and reports.
 */
#include "game/services/LocalAdProvider.h"

#include "engine/bridge/Journal.h"
#include "engine/task/Scheduler.h"

namespace qm {

namespace {
// In the order of AdKind's values, since KindName uses the enum value as the index.
constexpr const char* kNames[] = {"banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open"};

void Note(const char* what, AdKind kind) {
  Journal::Write("ads", {{"event", what}, {"kind", LocalAdProvider::KindName(kind)}});
}
}  // namespace

const char* LocalAdProvider::KindName(AdKind kind) { return kNames[static_cast<int>(kind)]; }

// An unknown name leaves out as it was.
bool LocalAdProvider::KindFromName(const std::string& name, AdKind& out) {
  for (int i = 0; i < kKinds; ++i)
    if (name == kNames[i]) {
      out = static_cast<AdKind>(i);
      return true;
    }
  return false;
}

// The serial is not a count to reset: restarting it could let an old PlayTask match a newer
// advert.
void LocalAdProvider::ResetCounts() {
  _shown.fill(0);
  _loads.fill(0);
}

void LocalAdProvider::Load(AdKind kind, std::function<void()> onLoaded,
                           std::function<void(const std::string&)> onFailed) {
  ++_loads[static_cast<int>(kind)];
  LoadTask(kind, std::move(onLoaded), std::move(onFailed)).Forget();
}

Task<> LocalAdProvider::LoadTask(AdKind kind, std::function<void()> onLoaded,
                                 std::function<void(const std::string&)> onFailed) {
  co_await Wait(settings(kind).latencyMs);
  // Fill is read after the wait, so a change made during the latency still decides this load.
  if (settings(kind).fill) {
    Note("loaded", kind);
    if (onLoaded) onLoaded();
  } else {
    Note("load_failed", kind);
    if (onFailed) onFailed("No fill.");
  }
}

void LocalAdProvider::Show(AdKind kind, ShowCallbacks callbacks) {
  if (_playing || settings(kind).failToShow) {
    Note("show_failed", kind);
    std::string why = _playing ? "Another advert is playing." : "The advert failed to open.";
    auto fail = callbacks.onFailedToShow;
    // The callback and text go in as parameters, not captures: the coroutine keeps its parameters,
    // while the lambda object is gone before the next frame.
    [](std::function<void(const std::string&)> f, std::string w) -> Task<> {
      co_await NextFrame();
      if (f) f(w);
    }(fail, why)
                                                                        .Forget();
    return;
  }
  _playing = true;
  _playingKind = kind;
  _current = std::move(callbacks);
  ++_shown[static_cast<int>(kind)];
  Note("opened", kind);
  if (_current.onOpened) _current.onOpened();
  PlayTask(kind, _current, ++_serial).Forget();
}

// The serial ties the timer to its advert. If advert 1 is closed early and advert 2 opens, the
// first timer wakes with 1 while _serial is 2, and leaves advert 2 alone.
Task<> LocalAdProvider::PlayTask(AdKind kind, ShowCallbacks, int serial) {
  const Settings& s = settings(kind);
  bool watch = s.choice == Choice::Watch;
  co_await Wait(watch ? s.lengthMs : s.closeAfterMs);
  if (!_playing || _serial != serial) co_return;  // closed by hand meanwhile
  Finish(watch);
}

void LocalAdProvider::CloseCurrent() {
  if (_playing) Finish(false);
}

void LocalAdProvider::Finish(bool rewarded) {
  // The state is cleared before the callbacks run, so onClosed can show the next advert at once.
  ShowCallbacks cb = std::move(_current);
  _current = {};
  _playing = false;
  if (rewarded) {
    Note("reward_earned", _playingKind);
    if (cb.onRewardEarned) cb.onRewardEarned();
  }
  Note("closed", _playingKind);
  if (cb.onClosed) cb.onClosed();
}

}  // namespace qm
