#pragma once
// Base of every screen and dialog under the "Canvas" root. Show() activates the object, plays the
// screen's show animation and reports DONE_SHOW; Hide() plays the hide animation, deactivates the
// object and reports DONE_HIDE. Both return at once; nobody waits for them. Neither checks whether
// the screen is already shown or hidden.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/ui/ACTION_STATE.h"

namespace qm {

class Transform;

class BaseUI : public Component {
 public:
  // Transforms a screen may fill when created and animate on hide (the settings dialogs do).
  std::vector<Transform*> _tweenList;

  // Shared by every screen and dialog; the screen manager is its one subscriber.
  inline static Event<ACTION_STATE> OnStateChange;
  static void UpdateUIState(ACTION_STATE state);

  virtual void RefreshUIStatus() {}
  // The show and hide animations; they complete when every animation they started has ended.
  virtual Task<> ShowAction();
  virtual Task<> HideAction();

  void Show();
  void Hide();

  // The back key (Escape, Android's back) while this is the top screen or dialog. A dialog closes
  // by default, as its close button would; a main screen stays. Dialogs whose only ways out cost
  // something (gold, a video, a life) override it to do nothing: the key never chooses for the
  // player.
  virtual void OnBack();
  // From Hide() until the next Show(): the dialog is on its way out, the key passes it by.
  bool closing() const { return _closing; }

 protected:
  // The usual dialog card: `board` pops from scale 0 to 1 with back ease-out; on hide its running
  // tweens stop and it shrinks to 0 with back ease-in. Each completes when its tween ends.
  static Task<> CardIn(Component* board, float duration = 0.5f);
  static Task<> CardOut(Component* board, float duration = 0.5f);

 private:
  Task<> ShowSequence();
  Task<> HideSequence();

  bool _closing = false;
};

}  // namespace qm
