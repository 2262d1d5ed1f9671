/*
 * Asks before a level is quit and charges for it once confirmed. OnConfirm has LevelExit::Leave
 * end the level, take the life and start the switch to the menu, then deducts gold and stars from
 * the save and has the chest button redraw from it. OnDecline closes the dialog and leaves the
 * level running.
 */
#include "game/ingame/ConfirmExitUI.h"

#include <algorithm>

#include "engine/core/Saturate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/LevelExit.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> ConfirmExitUI::ShowAction() { co_await CardIn(board.get()); }

void ConfirmExitUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(confirmExitBtnList, 400).Forget();
  LightHaptic();
}

void ConfirmExitUI::OnDecline() {
  ButtonInteraction();
  Hide();
}

void ConfirmExitUI::OnConfirm() {
  ButtonInteraction();
  // A level ends once: one whose last match has completed it (or that is being replayed) is not
  // left as well, and costs nothing.
  if (!LevelExit::Leave(LevelExit::kQuit, transition)) {
    Hide();
    return;
  }
  // Quitting costs 10 gold and 10 chest stars on top of the life.
  if (auto* store = DataPersistenceManager::Instance()) {
    // A player with less than the price can still quit: 7 gold becomes 0, not -3.
    store->Set(&GameData::gold, std::max(0, SaturatingSub(store->Get(&GameData::gold), 10)));
    store->Set(&GameData::starAmount, std::max(0, SaturatingSub(store->Get(&GameData::starAmount), 10)));
  }
  // The redraw reads starAmount from the save, so it must follow the deduction.
  if (chestStarBtn) chestStarBtn->RefreshData();
}

const DialogDef& ConfirmExitUI::Def() {
  static const DialogDef def = [] {
    using namespace ui_kit;
    DialogDef d = DefaultDialogDef();
    d.screen = "ConfirmExitUI";
    d.title = "Quit Level?";
    d.card = {860.0f, 700.0f};
    // These amounts are plain text; the ones actually taken stand in OnConfirm, and both must
    // change together.
    d.message = "You will lose a life, 10 gold and 10 stars.";
    d.messagePos = {0.0f, 110.0f};
    d.messageSize = {760.0f, 180.0f};
    d.messageFontSize = 48.0f;
    // BuildView binds index 0 to OnConfirm and index 1 to OnDecline, so swapping the entries would
    // make "Play On" quit the level.
    d.buttons = {DialogButtonDef{"ConfirmBtn", "Quit", kRed, {-180.0f, -160.0f}, {300.0f, 140.0f}},
                 DialogButtonDef{"DeclineBtn", "Play On", kGreen, {180.0f, -160.0f}, {300.0f, 140.0f}}};
    d.buttonCount = 2;
    return d;
  }();
  return def;
}

ConfirmExitUI* ConfirmExitUI::BuildView(Object* canvas, const DialogDef& def) {
  DialogView view = BuildDialogView(canvas, def);
  if (!view.root) return nullptr;
  auto* ui = view.root->AddComponent<ConfirmExitUI>();
  ui->board = RectTransform::Of(view.board);
  view.buttons[0]->onClick.Subscribe(ui_kit::On(ui, &ConfirmExitUI::OnConfirm));
  view.buttons[1]->onClick.Subscribe(ui_kit::On(ui, &ConfirmExitUI::OnDecline));
  ui->confirmExitBtnList = {view.buttons[0], view.buttons[1]};
  return ui;
}

}  // namespace qm
