#pragma once
// The advert provider of this build: it stands for the mobile ads SDK. A full-screen advert plays
// for a few seconds; the player watches it to the end (the reward is earned) or closes it early
// (no reward). Fill, latency, failures and the player's choice are settings, per kind of advert,
// so tests and testers can make any kind succeed or fail. Callbacks arrive on the main thread,
// from the frame loop, never inside the call that caused them.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/task/Task.h"

namespace qm {

enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3, AppOpen = 4 };

class LocalAdProvider : public EngineService {
 public:
  static constexpr int kKinds = 5;
  enum class Choice { Watch, Close };

  struct Settings {
    bool fill = true;         // a load finds an advert
    int latencyMs = 0;        // how long a load takes
    bool failToShow = false;  // a loaded advert fails to open
    Choice choice = Choice::Watch;
    int lengthMs = 3000;      // how long the advert plays when watched
    int closeAfterMs = 1000;  // when the player closes it, with Choice::Close
  };

  struct ShowCallbacks {
    std::function<void()> onOpened;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onFailedToShow;
  };

  static LocalAdProvider& Get() { return Engine::Current().Service<LocalAdProvider>(); }
  static const char* KindName(AdKind kind);
  static bool KindFromName(const std::string& name, AdKind& out);

  Settings& settings(AdKind kind) { return _settings[static_cast<int>(kind)]; }

  // Starts a load; exactly one of the callbacks follows after the latency.
  void Load(AdKind kind, std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed);
  // Plays a loaded advert. A second advert while one plays fails to show.
  void Show(AdKind kind, ShowCallbacks callbacks);
  // The player closes the playing advert now (before its end: no reward).
  void CloseCurrent();
  bool playing() const { return _playing; }
  AdKind playingKind() const { return _playingKind; }
  int shownCount(AdKind kind) const { return _shown[static_cast<int>(kind)]; }
  int loadCount(AdKind kind) const { return _loads[static_cast<int>(kind)]; }
  void ResetCounts();

 private:
  Task<> LoadTask(AdKind kind, std::function<void()> onLoaded,
                  std::function<void(const std::string&)> onFailed);
  Task<> PlayTask(AdKind kind, ShowCallbacks callbacks, int serial);
  void Finish(bool rewarded);

  std::array<Settings, kKinds> _settings{};
  std::array<int, kKinds> _shown{};
  std::array<int, kKinds> _loads{};
  bool _playing = false;
  AdKind _playingKind = AdKind::Rewarded;
  int _serial = 0;
  ShowCallbacks _current;
};

}  // namespace qm
