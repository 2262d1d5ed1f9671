/*
 * Describes, builds and answers a two-button dialog: Def holds the layout, BuildView turns it into
 * a view and wires the buttons, and a confirmed offer opens the shelf only from the ad's reward
 * callback.
 */
#include "game/ingame/WatchAdsUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> WatchAdsUI::ShowAction() {
  PlaySfx(SFX_NAME::GOODS_MERGE);
  co_await CardIn(board.get());
}

Task<> WatchAdsUI::HideAction() { co_await CardOut(board.get()); }

void WatchAdsUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void WatchAdsUI::OnConfirm() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WatchAdsUI");
  // The reward may arrive long after this call, with the board gone by then, so the callback holds
  // a handle and checks it.
  Handle<GameManager> gm(GameManager::Instance());
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("open_lock", [gm] {
      if (gm) gm->RewardOpenLockedShelve();
    });
}

void WatchAdsUI::OnDecline() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WatchAdsUI");
}

const DialogDef& WatchAdsUI::Def() {
  // Built on the first call and shared by later ones.
  static const DialogDef def = [] {
    using namespace ui_kit;
    DialogDef d = DefaultDialogDef();
    d.screen = "WatchAdsUI";
    d.title = "Locked Shelf";
    d.card = {860.0f, 700.0f};
    d.message = "Watch a video to open it?";
    d.messagePos = {0.0f, 110.0f};
    d.messageSize = {760.0f, 160.0f};
    // BuildView wires by position: entry 0 confirms and entry 1 declines, so swapping them here
    // swaps what they do.
    d.buttons = {DialogButtonDef{"ConfirmBtn", "Watch", kBlue, {-180.0f, -160.0f}, {300.0f, 140.0f}},
                 DialogButtonDef{"DeclineBtn", "No", kRed, {180.0f, -160.0f}, {300.0f, 140.0f}}};
    d.buttonCount = 2;
    return d;
  }();
  return def;
}

WatchAdsUI* WatchAdsUI::BuildView(Object* canvas, const DialogDef& def) {
  DialogView view = BuildDialogView(canvas, def);
  // No root means there is no object to carry the component, so the caller gets null.
  if (!view.root) return nullptr;
  auto* ui = view.root->AddComponent<WatchAdsUI>();
  ui->board = RectTransform::Of(view.board);
  view.buttons[0]->onClick.Subscribe(ui_kit::On(ui, &WatchAdsUI::OnConfirm));
  view.buttons[1]->onClick.Subscribe(ui_kit::On(ui, &WatchAdsUI::OnDecline));
  return ui;
}

}  // namespace qm
