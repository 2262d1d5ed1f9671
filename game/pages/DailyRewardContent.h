#pragma once
// The seven-day login calendar: each claim pays the next day of the cycle (twice over after a
// rewarded advert, "reward_daily"); the next claim opens 24 hours after the last, or at once when
// that was two or more calendar days ago. Missed days do not reset the cycle. The page lives in
// the "DailyRewardUI" dialog.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/ui/BaseContent.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Text;
class Image;
class Button;
class MenuUI;
class LifeController;
class RectTransform;
struct Sprite;

namespace daily_rules {
inline constexpr int kDays = 7;
struct Reward {
  int hammer = 0, gold = 0, life = 0, freeze = 0, unlimitedSeconds = 0;
};
// The reward of `day` (1 to 7) times the claim's multiplier; nothing outside the week.
Reward RewardOf(int day, int multiplier);
// Now on the local wall clock.
DateTime LocalNow();
// The saved claim date; none when never claimed or not a date (the error is logged).
std::optional<DateTime> ReadClaimDate(const std::string& saved);
std::string WriteClaimDate(const DateTime& d);
struct Timing {
  bool open = false;
  DateTime target;  // when the claim opens (meaningful while closed)
};
Timing TimingAt(const std::string& saved, const DateTime& now);
// "15h:00m:00s" for a wait of that many seconds (none below zero).
std::string CountdownText(double seconds);
}  // namespace daily_rules

class DailyItem : public Component {
 public:
  Handle<Text> tmDay, tmAmount;
  Handle<Object> tick, unlockedFrame;
  Handle<Image> icon;
  Handle<Object> spark;
  std::vector<int> listAmounts{1, 100, 3, 1, 200, 30, 1};
  std::vector<int> listIcons{1, 0, 2, 4, 0, 3, 4};
  int day = 0;

  void Init(int day, const std::vector<std::shared_ptr<const Sprite>>& sprites);
};

class DailyRewardContent : public BaseContent, public ButtonPressPattern {
 public:
  Template dailyItemPrefab, dailyItem2Prefab;
  std::vector<std::shared_ptr<const Sprite>> sprites;  // gold, hammer, life, unlimited, freeze
  Handle<RectTransform> viewPort;
  Handle<Button> claimBtn, claimX2Btn;
  std::vector<Handle<Button>> dailyBtnList;
  Handle<MenuUI> menuUI;
  Handle<LifeController> lifeController;
  Handle<Text> countdownTM;
  Handle<Object> dotGO;
  std::vector<Handle<DailyItem>> dailyItemList;
  bool isCountDown = false;
  float xOffset = -240.0f, yOffset = 265.0f;
  DateTime lastLoginDate, targetDate;

  void Start() override;
  void Update() override;
  void RefreshContentStatus() override;
  void CheckDailyClaimTime();
  // Pays today's reward; nothing unless a claim is open now.
  void OnClaim(int mutiplier);
  // The plain claim button: the press effect, then a single claim.
  void ClickClaim();
  void OnClaimX2();
  void OnClose();
  bool ClaimOpen() const;

 private:
  void CreateTiles();
  void Pay(int day, int multiplier);
  void SetClaimable(bool on);
  void ButtonInteraction();
  Task<> LockButtons(int ms);
  bool _locked = false;
};

// The dialog around the daily page.
class DailyRewardUI : public BaseUI {
 public:
  Handle<RectTransform> board;
  Handle<DailyRewardContent> content;

  Task<> ShowAction() override;
  Task<> HideAction() override;
};

}  // namespace qm
