#pragma once
// What the level HUD ("IngameUI") and the challenge HUD ("ChallengeUI") share: the level timer
// with its countdown, the labels, the booster buttons, the replay, and the in-level effects (combo
// badge and bar, flame and flare, star flights, praise pop-ups, the completion animation, the
// freeze hint arrow and the settings strip). The two screens differ only where their hooks below
// say so. Showing a HUD starts the level; hiding it stops the timer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScope.h"
#include "engine/tween/Sequence.h"
#include "game/board/BoardScreens.h"
#include "game/board/BoosterDef.h"
#include "game/board/PlayMode.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Text;
class Image;
class Button;
class RectTransform;
class SkeletonGraphic;
class ScreenToCanvas;
class BuyMoreUI;
class NotifyTimeUpUI;
class ShelfHint;

class LevelHud : public BaseUI, public ButtonPressPattern, public BoardHud, public BoosterHud {
 public:
  Handle<Text> timeTM;
  Handle<BuyMoreUI> buyMoreUI;
  Handle<NotifyTimeUpUI> notifyTimeUpUI;
  Handle<Object> settingBgGO;
  std::vector<Handle<RectTransform>> listSettingBtn;
  bool timerIsRunning = false;
  bool isFreeze = false;
  Handle<Text> levelTM;
  Handle<Text> starTM;
  Handle<Text> comboTM;
  std::vector<Handle<Text>> stockTM;  // each booster's stock label, in button order
  // The seconds a running freeze has left, on the freeze button; the timer's card, which pulses red
  // in the last seconds.
  Handle<Text> freezeLeftTM;
  Handle<ShelfHint> shelfHint;  // the first-time hint of a special shelf
  Handle<RectTransform> timerCard;
  static constexpr float kComboShake = 0.25f;
  static constexpr float kHurrySeconds = 10.0f;
  static constexpr glm::vec4 kTimeColor{0.33f, 0.20f, 0.12f, 1.0f};
  static constexpr glm::vec4 kHurryColor{0.9f, 0.16f, 0.12f, 1.0f};
  static constexpr glm::vec4 kFrozenColor{0.2f, 0.55f, 0.95f, 1.0f};
  Handle<Image> comboBar;
  std::vector<Handle<Object>> uiElems;
  Handle<SkeletonGraphic> completeAnim;
  Handle<SkeletonGraphic> freezeAnim;
  Handle<SkeletonGraphic> comboAnim;
  Handle<ParticleSystem> fireworkAnimation, comboFlareAnimation;
  Handle<ScreenToCanvas> positionHelper;
  Template starImg;  // one flying star
  Handle<RectTransform> starEndTrans;
  Handle<RectTransform> freezeArrowTrans;
  std::vector<Handle<Button>> ingameBtnList;  // item 1 is the settings button
  std::vector<Handle<RectTransform>> comboStyles;
  int rand = 0;
  float minutes = 0, seconds = 0;
  Handle<MeshRenderer> backgroundMesh;
  std::vector<std::shared_ptr<Material>> themeList;

  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  Task<> ShowAction() override;
  Task<> HideAction() override;

  float TimeRemaining() const override { return _timeRemaining; }
  void TimeRemaining(float secondsLeft) override;
  void ConvertTimeToText(float timeRemaining);
  // The timer label as last drawn ("05:30", "Time out!").
  const std::string& timeText() const { return _timeText; }
  // The level label as last drawn ("Level 12", "Challenge 3").
  const std::string& levelText() const override { return _levelText; }
  void SetLevelLabel(const std::string& text);
  // False from a button lock's start until the last lock still running ends (a match's lock holds
  // the buttons however many shorter locks end meanwhile).
  bool buttonsEnabled = true;
  // Without a completion animation in the scene, the hand-over to the sweep waits this long.
  static constexpr int kCompleteAnimMs = 1500;

  void AddTime() override;
  void StopEnableOtherButtonInUI(int time) override;
  void StopCountdown() override { timerIsRunning = false; }
  // No move left: the no-move dialog, and "full_slot_{0}" / "full_slot_chall_{0}" logged.
  void ShowGameOver() override;
  void OnHammer();
  void OnFreezeTime();
  // A booster's button: one use from the stock, or the top-up when the stock is empty.
  void OnBooster(const BoosterDef& def);
  void OnReset();
  void RewardHammer();
  void RewardFreeze();
  // One use without touching the stock, its button resting while it acts.
  void RewardBooster(const BoosterDef& def);
  // The tutorial's free use: the button rests only while the action runs on.
  void UseFree(const BoosterDef& def);
  // A rewarded advert for one use of a booster on this HUD (its row's placement); no button of
  // ours asks for one yet.
  void WatchAdsForHammer();
  void WatchAdsForFreeze();
  void WatchAdsForBooster(const BoosterDef& def);
  Task<> Freeze(int ms, SFX_NAME sound) override;
  virtual void EnableTools(int num) {}
  void ChangeBackground(int num);

  // Effects.
  void UpdateComboStackText(int comboLevel) override;
  void DisplayComboBar(float currentFill) override;
  void StopCombo() override;
  void CreateStarFromShelve(Object* shelve, int comboLevel) override;
  void CreateStyleFromShelve(Object* shelve, int comboLevel) override;
  void ShowCompleteAnim() override;
  void RecommendFreezeOption();
  void HideFreezeHint();
  void OnSetting();
  void OnCloseSetting();
  // The back key in play asks whether to leave, as the settings' exit does; an ended level ignores it.
  void OnBack() override;
  // Folds the settings strip when it is open (the level ends or the HUD goes).
  void FoldStripIfOpen();

  // The HUD whose screen is active, the level HUD first; null when neither is.
  static LevelHud* ShownHud();
  // Hides the shown HUD's screen ("IngameUI", else "ChallengeUI"), as leaving a level does.
  static void HideShownHud();

  // Start time of a level or challenge number.
  static float LevelStartTime(int level) { return PlayMode::LevelStartTime(level); }
  static float ChallengeStartTime(int challenge) { return PlayMode::ChallengeStartTime(challenge); }

 protected:
  // The mode this HUD plays (its saved key, start times, label, analytics names).
  virtual const PlayMode& Mode() const = 0;
  // What only the level HUD has: booster buttons by level, the interstitial and booster tutorials
  // at show, booster buttons disabled while their booster acts, the tutorials cued by a first drop.
  virtual void GateBoosters(int level) {}
  virtual Task<> AfterBackdrop(int level) { co_return; }
  virtual Button* ToolButton(int index) const { return nullptr; }
  virtual void AfterFirstDrop() {}
  virtual void CompletionHaptic() = 0;

  void ButtonInteraction(int time);
  int SavedLevel() const;
  void SetBoosterLabel(const Handle<Text>& label, int stock);

 private:
  Task<> ShowSequenceSteps();
  // A booster's timed work (the freeze's 20 seconds, the hammer button's rest) belongs to the level
  // it was used in, bound to _boosterWork: a replay or leaving the level ends it.
  static Task<> UseTask(const TaskScope& level, LevelHud* hud, const BoosterDef* def, bool rest);
  static Task<> DoFreezeFree(const TaskScope& level, LevelHud* hud, int ms, SFX_NAME sound);
  void EndBoosterWork();
  // The replay deals again on the board it was tapped on, so it is that board's work: a level
  // started or the board cleared before it comes ends it.
  static Task<> ResetTask(const TaskScope& board, Handle<LevelHud> hud);
  // A level starts with no stars of its own: the counter and its saved total at zero.
  void StartWithNoStars();
  void OnCompleteAnimEnded();

  void SetTimeText(const std::string& text);
  Task<> CompleteWithoutAnimation();
  // A good released over a shelf: the first such drop of a level starts the countdown.
  void OnGoodReleased();

  // The timer's colour and pulse, and the freeze's seconds, for the time now.
  void ShowTimeSigns();
  float _freezeLeft = 0;
  float _timeRemaining = 240;
  std::string _timeText = "04:00";
  std::string _levelText;
  EventToken _completeToken = 0, _freezeToken = 0, _releasedToken = 0, _foldToken = 0;
  bool _listening = false;
  int _buttonLocks = 0;
  TaskScope _boosterWork;
};

}  // namespace qm
