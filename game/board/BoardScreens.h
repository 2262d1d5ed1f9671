#pragma once
// The screens the board holds handles to, as the small interfaces they implement, so the board never
// includes a screen: the HUD that plays the level, the level-1 tutorial and the star chest. What it
// asks of the screen manager are verbs (BoardVerbs.h).
#include <string>
#include <vector>

#include "engine/scene/Tracked.h"

namespace qm {

class Object;
class Shelve;

// The shown level or challenge HUD (LevelHud).
class BoardHud {
 public:
  virtual ~BoardHud() = default;
  virtual void StopEnableOtherButtonInUI(int time) = 0;
  virtual void CreateStarFromShelve(Object* shelve, int comboLevel) = 0;
  virtual void CreateStyleFromShelve(Object* shelve, int comboLevel) = 0;
  virtual void UpdateComboStackText(int comboLevel) = 0;
  virtual void DisplayComboBar(float currentFill) = 0;
  virtual void ShowCompleteAnim() = 0;
  virtual void StopCombo() = 0;
  virtual void ShowGameOver() = 0;
  virtual float TimeRemaining() const = 0;
  virtual void TimeRemaining(float seconds) = 0;
  virtual void AddTime() = 0;
  virtual void StopCountdown() = 0;
  virtual const std::string& levelText() const = 0;
};

// The level-1 tutorial (TutorialLevel1); it follows the moves through GameManager's drag events.
class BoardTutorial {
 public:
  virtual ~BoardTutorial() = default;
  virtual void Init(const std::vector<Handle<Shelve>>& shelves) = 0;
  virtual void DoMove1(Object* shelve) = 0;
  virtual void Disable() = 0;
};

// The star chest (ChestStarBtn): a won level's stars go into it.
class BoardChest {
 public:
  virtual ~BoardChest() = default;
  virtual void SaveDataAfterComplete() = 0;
};

// The interface a screen's handle implements, or null when the screen is gone or is not one.
template <class I, class T>
I* ScreenAs(const Handle<T>& h) {
  return dynamic_cast<I*>(h.ref().Get());
}

}  // namespace qm
