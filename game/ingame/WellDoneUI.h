#pragma once
// The level-complete card. Continuing leads to the new-goods reveal after certain levels and
// every challenge, otherwise through the transition to the menu.
#include "engine/scene/Event.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;
class Text;
class Transition;
class NewGoodsUI;
class ChestStarBtn;

class WellDoneUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: no title (the banner says "Well Done!") and "Continue".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`: the banner, the rays, the star icon with the
  // level's stars, the level's name, the gold and clover chips, then the def's button.
  static WellDoneUI* BuildView(Object* canvas, const DialogDef& def);

  Handle<RectTransform> board;
  Handle<RectTransform> wellDoneTrans;
  Handle<Object> effectGO;
  Handle<NewGoodsUI> newGoods;
  Handle<Transition> transition;
  Handle<RectTransform> icon;
  Handle<ChestStarBtn> chestStarBtn;
  // Raised once the player is home again and the star bundle is on its way (the weekly find
  // re-reads its week then).
  Event<> onHomeAgain;
  Handle<Text> levelTM;
  // What the level earned: its stars, and the gold and clover credited ("+10").
  Handle<Text> starsTM, goldTM, cloverTM;
  Sequence pulseSequence;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnConfirm();
  void OnClickClaim();
  void OnClose();
  // Continue is the one way on, and costs nothing: the back key continues.
  void OnBack() override { OnConfirm(); }

  // The reveal that follows a numbered level, by the saved next level; -1 for none (go home).
  int UnlockNumForNextLevel(int unlockedLevel) const;

 private:
  void ButtonInteraction();
  void OnIconShown();
  void ShowReveal(int unlockNum);
  // 1.5 s, "MenuUI", 1.5 s, roll out, 1.4 s, the chest's new stars and the weekly bars.
  void GoHomeSequence();
};

}  // namespace qm
