#pragma once
// What the board asks of the screens above it. The screens implement these small interfaces (or
// the scene wires the callbacks), so the board never includes a screen: the HUD that plays the
// level, the level-1 tutorial, the star chest, and the screen manager with its input blocker.
#include <functional>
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

// The screen manager and the input blocker, as callbacks the scene sets; unset ones do nothing.
struct BoardScreens {
  std::function<void(const std::string&)> show;        // switch the main screen
  std::function<void(const std::string&)> showDialog;  // open a dialog on top
  std::function<void(const std::string&)> hideDialog;
  std::function<void(bool)> blockInput;  // the blocker over every screen

  void Show(const std::string& name) const {
    if (show) show(name);
  }
  void ShowDialog(const std::string& name) const {
    if (showDialog) showDialog(name);
  }
  void HideDialog(const std::string& name) const {
    if (hideDialog) hideDialog(name);
  }
  void BlockInput(bool on) const {
    if (blockInput) blockInput(on);
  }
};

// The interface a screen's handle implements, or null when the screen is gone or is not one.
template <class I, class T>
I* ScreenAs(const Handle<T>& h) {
  return dynamic_cast<I*>(h.ref().Get());
}

}  // namespace qm
