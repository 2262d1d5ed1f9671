#include "game/ingame/LevelExit.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/ingame/LevelHud.h"
#include "game/progression/LifeController.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

// The dialogs that can be open over a level when it is left (the time-up dialog can be over the
// no-move one, the exit confirmation over the settings).
constexpr const char* kLevelDialogs[] = {"SettingIngameUI", "ConfirmExitUI", "NotifyTimeUpUI",
                                         "WatchAdsUI",      "FullSlotUI",    "TimeUpUI"};

void CloseLevelDialogs() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Only the open ones: hiding a closed dialog would still report a finished hide to the screen
  // switch.
  for (const char* name : kLevelDialogs)
    if (Object* o = ui->GetUI(name); o && o->activeInHierarchy()) ui->HideDialog(name);
}

void SwitchTo(const LevelExitDef& way) {
  LevelHud::HideShownHud();
  if (way.backToLastTab) LevelExit::OnBackToLastTab.Raise();
  if (UIManager* ui = UIManager::Instance()) ui->Show(way.next);
}

}  // namespace

const LevelExitDef LevelExit::kGiveUp = {
    .name = "give up", .costsLife = true, .next = "MenuUI", .throughWipe = true, .backToLastTab = true};
const LevelExitDef LevelExit::kQuit = {
    .name = "quit", .costsLife = true, .next = "MenuUI", .throughWipe = true, .backToLastTab = true};
const LevelExitDef LevelExit::kToMap = {.name = "level map", .next = "LevelUI"};
// The well-done dialog goes on to the new-goods reveal or home itself.
const LevelExitDef LevelExit::kWon = {.name = "won", .end = LevelEnd::Completed, .closesDialogs = false};
const LevelExitDef LevelExit::kReplay = {
    .name = "replay", .end = LevelEnd::Replayed, .clearsBoard = false, .closesDialogs = false};

bool LevelExit::Leave(const LevelExitDef& way, const Handle<Transition>& wipe) {
  GameManager* gm = GameManager::Instance();
  if (gm) {
    // A win is taken by the board at its last match; every other ending is taken here, once.
    const bool won = way.end == LevelEnd::Completed && gm->levelEnd() == LevelEnd::Completed;
    if (!won && !gm->EndLevel(way.end)) {
      Log::Info("The level has ended already; {} does nothing", way.name);
      return false;
    }
  }
  if (way.closesDialogs) CloseLevelDialogs();
  // The level is over: its countdown stops with it, after the dialogs (closing the one-minute
  // warning sets it running). A replay sets its own.
  if (LevelHud* hud = LevelHud::ShownHud(); hud && way.end != LevelEnd::Replayed) hud->timerIsRunning = false;
  if (way.costsLife)
    if (LifeController* lives = LifeController::Find()) lives->RemoveLifeForFailure();
  if (way.clearsBoard && gm) gm->ClearAll3DObject();
  if (!way.next) return true;
  if (!way.throughWipe) {
    SwitchTo(way);
    return true;
  }
  if (wipe) wipe->RollIn();
  NewSequence()
      .AppendInterval(kSwitchDelay)
      .AppendCallback([way] { SwitchTo(way); })
      .AppendInterval(kOpenDelay)
      .AppendCallback([wipe] {
        if (wipe) wipe->RollOut();
      });
  return true;
}

}  // namespace qm
