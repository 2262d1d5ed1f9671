#pragma once
// The two paid rescues of a lost level, one class with a row each: the time-up dialog ("TimeUpUI":
// +120 s for 800 gold or a rewarded video) and the no-move dialog ("FullSlotUI": a board rescue
// for 800 gold or +60 s for a video). Either way out costs gold, a video or a life; "Give Up"
// leaves the level as every way out does (LevelExit).
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;
class Text;
class Button;
class Transition;
class GameManager;

struct PaidRescueDef {
  DialogDef frame;                          // screen name, texts, buttons (gold, video, give up)
  void (GameManager::*rescue)() = nullptr;  // what the gold buys: RewardTimeup / RewardFullSlot
  int goldPrice = 800;
  const char* placement = "";  // the video's reward: "paid_timeup" / "add_time"
  // What the watched video grants: RewardTimeup / RewardAddTime; with videoAlsoRescues the gold's
  // rescue follows while the dialog is still up, and the dialog closes (time alone leaves a full
  // board without a move).
  void (GameManager::*videoReward)() = nullptr;
  bool videoAlsoRescues = false;
  bool goldBuyCloses = false;          // no-move: the buy closes it; time-up: the grant does
  bool restoreInfoAfterShake = false;  // time-up: the info text comes back after "Not enough gold!"
  bool clickBeforeAdvert = false;      // no-move: the press feedback before the video is asked for
};

class PaidRescueUI : public BaseUI, public ButtonPressPattern {
 public:
  // The rows; the objects are named by frame.screen.
  static const PaidRescueDef& TimeUp();
  static const PaidRescueDef& FullSlot();

  const PaidRescueDef* def = nullptr;
  Handle<RectTransform> board;
  Handle<Transition> transition;
  Handle<RectTransform> infoTrans;
  Handle<Text> textTM;
  std::vector<Handle<Button>> rescueBtnList;  // gold, video, give up; locked together on a press

  // The dialog's view and component under `canvas`, from its row.
  static PaidRescueUI* BuildView(Object* canvas, const PaidRescueDef& row);

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnPaidGold();
  void OnPaidAds();
  void OnExitLevel();
  void OnBack() override;

 private:
  void ButtonInteraction();
};

// The names the dialogs go by elsewhere.
using TimeUpUI = PaidRescueUI;
using FullSlotUI = PaidRescueUI;

}  // namespace qm
