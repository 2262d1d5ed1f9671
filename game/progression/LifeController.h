#pragma once
// Lives. Leaving or failing a level costs one; each lost life comes back `cooldownTime` minutes
// after the previous pending return, stored as a UTC date so the period runs on while the game is
// closed. This holds the failure cost, the regeneration countdown it starts and the return of lives
// when that countdown runs out, and the unlimited-lives periods granted by rewards.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/time/DateTime.h"

namespace qm {

class Text;

class LifeController : public Component {
 public:
  bool timerIsRunning = false;
  bool unlimitedTimeIsRunning = false;
  int normalMaxHeart = 5;
  double cooldownTime = 5;  // minutes
  DateTime unresolveTimer;  // the countdown's target; none (the minimum) until a return is pending
  Handle<Object> infiniteSymbol;
  Handle<Text> lifeTM;
  Handle<Text> cooldownTM;  // its parent is the countdown badge
  // Shown in the badge's place while no countdown runs (the lives are full).
  Handle<Object> fullGO;
  int minutes = 0, seconds = 0;

  // The controller the level controller holds, or null.
  static LifeController* Find();

  double TimeRemaining() const { return _timeRemaining; }
  void TimeRemaining(double seconds);

  // A period stored by an earlier session goes on counting (or ends) from the start.
  void Start() override;
  void Update() override;
  // Gives back the lives whose return dates have passed and restarts or stops the countdown.
  void CheckForHeartRegen();
  // Costs one life for a failed or abandoned level: nothing during unlimited lives or at 0 lives.
  void RemoveLifeForFailure();
  void RefreshLifeTM(int heartCount);
  void ActiveLifeCooldown();
  void DisableLifeCooldown();
  void ConvertTimeToText(double seconds);
  // Starts an unlimited-lives period of `seconds`, or continues the stored one (a grant during a
  // period adds no time).
  void ActiveUnlimitedLifeCooldown(int seconds);
  void DisableUnlimitedLifeCooldown();
  // Continues a stored period that has not ended, otherwise ends it.
  void CheckForUnlimitedLife();
  double UnlimitedTimeRemaing() const { return _unlimitedTimeRemaing; }
  void UnlimitedTimeRemaing(double seconds);

  // Whether a level or a challenge may start: a life in hand, or an unlimited-lives period whose
  // stored end is still ahead.
  bool CanPlay() const;
  // The stored unlimited-lives period has not ended yet.
  static bool UnlimitedPeriodRuns();

  // Now, UTC, and the save's text form of a date.
  static DateTime UtcNow();
  static std::string DateText(const DateTime& d);
  // The longest unlimited-lives grant: the daily reward's 30 minutes, doubled.
  static constexpr int kLongestUnlimitedSeconds = 3600;

 private:
  void ShowBadge(bool on);
  // The stored end of the unlimited period, when there is one that reads as a date. An end further
  // ahead than the longest grant (the clock was set back, or the file edited) is moved, and saved,
  // to that far from now.
  static std::optional<DateTime> StoredUnlimitedEnd();
  // Pending returns each at most one period after the one before (the first: after now), so a
  // clock set back does not leave the badge counting full periods for hours. True when one moved.
  bool RebaseReturnDates(std::vector<std::string>& dates, const DateTime& now) const;
  double _timeRemaining = 0;
  double _unlimitedTimeRemaing = 0;
};

}  // namespace qm
