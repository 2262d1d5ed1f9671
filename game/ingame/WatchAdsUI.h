#pragma once
// Offers to open a tapped locked shelf for a rewarded video.
#include <string>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;

class WatchAdsUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: "Locked Shelf", the offer, "Watch" and "No".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`.
  static WatchAdsUI* BuildView(Object* canvas, const DialogDef& def);

  Handle<RectTransform> board;
  std::string rewardStr;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnConfirm();
  void OnDecline();
  void OnBack() override { OnDecline(); }

 private:
  void ButtonInteraction();
};

}  // namespace qm
