#pragma once
// The level-complete card. Continuing leads to the new-goods reveal after certain levels and
// every challenge, otherwise through the transition to the menu.
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;
class Text;
class Transition;
class NewGoodsUI;
class ChestStarBtn;

class WellDoneUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;
  Handle<RectTransform> wellDoneTrans;
  Handle<Object> effectGO;
  Handle<NewGoodsUI> newGoods;
  Handle<Transition> transition;
  Handle<RectTransform> icon;
  Handle<ChestStarBtn> chestStarBtn;
  Handle<Text> levelTM;
  Sequence pulseSequence;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnConfirm();
  void OnClickClaim();
  void OnClose();

  // The reveal that follows a numbered level, by the saved next level; -1 for none (go home).
  static int UnlockNumForNextLevel(int unlockedLevel);

 private:
  void ButtonInteraction();
  void OnIconShown();
  void ShowReveal(int unlockNum);
  // 1.5 s, "MenuUI", 1.5 s, roll out, 1.4 s, the chest's new stars and the weekly bars.
  void GoHomeSequence();
};

}  // namespace qm
