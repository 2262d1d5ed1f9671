#pragma once
// The weekly find event: one kind of good is the week's model, and every matched triple of it
// counts three towards the current tier. The board asks it which good to seed into a level and
// tells it of every match; InitData, after a level and when the week turns, pays every tier whose
// goal the counter reaches (the surplus carries over) and resets the event on the Monday a week
// after it started. It draws the two progress bars (home page and the event's dialog).
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/save/SaveKey.h"

namespace qm {

// One tier's reward: an amount added to gold or to a booster's stock, or, without a key, seconds
// of unlimited lives; and its label on the bars.
struct WeeklyTier {
  SaveKey<int> key;
  int amount;
  const char* label;
};

class MenuUI;
class WeeklyFindHomeBar;

class WeeklyFindManager : public Component {
 public:
  static WeeklyFindManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<WeeklyFindHomeBar> homeBar, dialogBar;
  Handle<MenuUI> menuUI;

  // Good types of the seven weekly models, indexed by "currentFindModel".
  std::array<int, 7> goodIndexs{2, 29, 83, 42, 15, 60, 5};
  int currentFindModel = 0;
  int currentFindReward = 0;
  // Goal of the current tier: 13 x tier + 15 (18 until the first initialisation).
  int maxCount = 18;
  bool allowAnimated = false;
  // End of Sunday, local time; the countdown to it runs while allowCountDownTime.
  DateTime targetTime;
  bool allowCountDownTime = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Reads "currentFindModel" and "currentFindReward" into the copies.
  void RefreshFromSave();
  // The good type the board seeds into levels this week.
  int GetCurrentModelIndex() const;
  int CurrentFoundedGoodCount() const { return _currentFoundedGoodCount; }
  // Week timer, model, tier and goal from the save, then pays a reached goal in the background.
  void InitData(bool isAnimated);
  // A triple of `goodIndex` was matched: counts three when it is the week's model and a tier is
  // still open.
  void CheckFoundedGoods(int goodIndex);
  // Days left until Sunday; on Mondays resets the event a week after it started.
  void InitTimeCounter();
  // The saved model and tier, each read as 0 (logged) when outside its range.
  static int SavedModel();
  static int SavedTier();
  // The seven tiers' rewards, in order.
  static const std::array<WeeklyTier, 7>& Tiers();
  // Grants tier `tier`'s reward.
  static void GiveReward(int tier);
  // The tier's label on the bars ("200", "2", "30m" ...).
  static const char* RewardLabel(int tier);
  // The text the bars' timer shows ("3d left", "01h:30m:00s", "COMPLETE WEEKLY").
  const std::string& TimeCounterText() const { return _timeCounterText; }

 private:
  Task<> CounterTask();
  Task<> CompletionReward(int tier);
  void DrawTimeText();
  // The Sunday countdown's text from now; false once midnight has passed.
  bool DrawCountdown();
  void DrawBars(void (*draw)(WeeklyFindHomeBar&, WeeklyFindManager&));
  static DateTime LocalNow();
  int _currentFoundedGoodCount = 0;
  std::string _timeCounterText;
  EventToken _matchToken = 0;
};

}  // namespace qm
