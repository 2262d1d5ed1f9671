#pragma once
// The small rating card the review flow shows over the game: five stars and a close button. The
// scene registers it with the review service; the flow ends when the player closes it (a star
// also closes it, after the choice is recorded).
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;

class ReviewCard : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;

  Task<> ShowAction() override;
  Task<> HideAction() override;

  // Shows the card; the signal is set once the player has closed it.
  Signal Present();
  void OnStar(int stars);
  void OnClose();
  bool presenting() const { return _presenting; }

 private:
  void Close();
  Signal _closed;
  bool _presenting = false;
};

}  // namespace qm
