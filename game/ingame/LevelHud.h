#pragma once
// What the board asks of the HUD that is shown over it: the level HUD for numbered levels, the
// challenge HUD for challenges (board code tests the level HUD first). The two HUDs share the
// countdown, the timer label and the combo, star and completion hooks the board calls.
//
// Seam: the HUD screens proper (their buttons, labels, effects and animations) come with the
// level screens; what stands here is the state the board reads and writes and the parts of each
// operation that change the game (saved stars, dialogs opened, analytics), so a level plays from
// start to completion before those screens exist.
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace qm {

class LevelHud : public Component {
 public:
  // How long the completion animation plays before the shelves sweep away.
  static constexpr int kCompleteAnimMs = 1500;

  // Start time of numbered level L and of challenge C, in seconds.
  static float LevelStartTime(int level);
  static float ChallengeStartTime(int challenge);

  bool timerIsRunning = false;
  bool isFreeze = false;
  Handle<MeshRenderer> backgroundMesh;  // 3D backdrop behind the shelves

  float TimeRemaining() const { return _timeRemaining; }
  void TimeRemaining(float seconds);
  // "{0:00}:{1:00}" of whole minutes and seconds.
  void ConvertTimeToText(float timeRemaining);
  const std::string& timeText() const { return _timeText; }

  // The level label ("Level {0}" / "Challenge {0}").
  std::string levelText;
  // Combo badge and bar as last drawn.
  std::string comboText;
  bool comboBadgeShown = false;
  float comboBarFill = 0;
  bool buttonsEnabled = true;
  bool completeAnimShown = false;

  // Countdown, once every physics step while the HUD is shown.
  void FixedUpdate() override;

  void AddTime();
  void StopEnableOtherButtonInUI(int time);
  void CreateStarFromShelve(Object* shelve, int comboLevel);
  void CreateStyleFromShelve(Object* shelve, int comboLevel);
  void UpdateComboStackText(int comboLevel);
  void DisplayComboBar(float currentFill) { comboBarFill = currentFill; }
  void StopCombo() { comboBadgeShown = false; }
  void ShowCompleteAnim();
  virtual void ShowGameOver() = 0;

 private:
  Task<> UnlockButtonsAfter(int ms);
  Task<> EndCompleteAnim();
  float _timeRemaining = 240;
  std::string _timeText = "04:00";
  int _buttonLocks = 0;
};

}  // namespace qm
