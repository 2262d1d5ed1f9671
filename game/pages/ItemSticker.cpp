/*
 * Fills one offer in the sticker dialog and passes a press on it to that dialog as a purchase
 * attempt. Init must run first, since OnClick sends the index and price stored there.
 */
#include "game/pages/ItemSticker.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/StickerManager.h"
#include "game/pages/StickerUI.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void ItemSticker::Init(StickerUI* ui, const std::string& themeName, int themeIndex) {
  stickerUI = ui;
  StickerManager* m = StickerManager::Instance();
  stickerSprite = m ? m->GetSprite(themeName, themeIndex) : nullptr;
  stickerIndex = themeIndex;
  // The price follows the rule whether or not the picture is there: an offer is never free.
  stickerCost = StickerManager::Price(themeIndex);
  if (cloverTM) cloverTM->text = fmt::format("{}", stickerCost);
  // Without a picture the price is still shown, while the name and image keep what they had.
  if (!stickerSprite) return;
  if (itemNameTM) itemNameTM->text = stickerSprite->name;
  if (Image* img = itemImg.get()) {
    img->SetSprite(stickerSprite);
    img->SetNativeSize();
    // The longer side is fitted to 190: a 380 by 200 picture is scaled by 0.5 to 190 by 100. A
    // picture of zero size keeps scale 1, which avoids dividing by zero.
    const float larger = std::max(stickerSprite->size.x, stickerSprite->size.y);
    img->transform()->SetLocalScale(glm::vec3(larger > 0.0f ? 190.0f / larger : 1.0f));
  }
}

void ItemSticker::OnClick() {
  PlaySfx(SFX_NAME::CLICK);
  LightHaptic();
  ScaleBtn().Forget();
  if (StickerUI* ui = stickerUI.get()) ui->TryBuySticker(stickerIndex, stickerCost);
  // The tutorial is asked after the purchase attempt, so its answer reflects what that changed.
  if (StickerManager::TutorialDue())
    if (StickerManager* m = StickerManager::Instance()) m->TutorialStickerMove(3);
}

}  // namespace qm
