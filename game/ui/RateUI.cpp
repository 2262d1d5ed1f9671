/*
 * Brings the rating dialog's board in and out, and closes the dialog through UIManager on either
 * button; rating opens the store listing first.
 */
#include "game/ui/RateUI.h"

#include "engine/ui/RectTransform.h"
#include "game/services/AddressOpener.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> RateUI::ShowAction() {
  PlaySfx(SFX_NAME::GOODS_MERGE);
  return CardIn(board.get());
}

Task<> RateUI::HideAction() { return CardOut(board.get()); }

void RateUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void RateUI::OnRate() {
  ButtonInteraction();
  AddressOpener::Open(StoreAddress::GameListing);
  // With no UIManager the listing still opens, but the dialog stays up.
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("RateUI");
}

void RateUI::OnClose() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("RateUI");
}

}  // namespace qm
