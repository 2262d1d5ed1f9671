#pragma once
// The one-minute warning (levels 20 and up): a five-second countdown to a rewarded video that buys
// extra time, and a close button. Either way the level timer runs again when it closes.
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;
class Text;
class IngameUI;

class NotifyTimeUpUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: "One Minute Left!", the offer, the countdown and "No Thanks".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`.
  static NotifyTimeUpUI* BuildView(Object* canvas, const DialogDef& def);

  Handle<RectTransform> board;
  Handle<Text> countDownTM;
  Handle<IngameUI> ingameUI;
  bool isShowOnce = false;
  bool runCountDown = false;

  float time() const { return _time; }
  void time(float seconds);

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void FixedUpdate() override;
  void OnClose();
  void OnBack() override { OnClose(); }  // no video

 private:
  void ButtonInteraction();
  float _time = 5;
};

}  // namespace qm
