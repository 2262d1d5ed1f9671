/*
 * Paints one row per tier from the saved tier and animates the dialog's board in and out.
 * ShowAction refreshes the rows before the board grows from zero, so they are already current when
 * they become visible. Showing and hiding both animate the board's scale, so each first kills the
 * tweens on it; otherwise a quick close would leave two tweens writing the same scale.
 */
#include "game/pages/WeeklyFindUI.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/ItemWeekly.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> WeeklyFindUI::ShowAction() {
  PlaySfx(SFX_NAME::WELL_DONE);
  RefreshItems();
  if (!board) co_return;
  KillTweens(board->transform());
  board->transform()->SetLocalScale(glm::vec3(0.0f));
  co_await TweenScale(board->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
}

Task<> WeeklyFindUI::HideAction() {
  if (!board) co_return;
  KillTweens(board->transform());
  co_await TweenScale(board->transform(), 0.0f, 0.3f).SetEase(Ease::InBack);
}

void WeeklyFindUI::RefreshItems() {
  const int tier = WeeklyFindManager::SavedTier();
  // Rows count from 0 but show numbers from 1. With tier 2, rows 0 and 1 get the paid sprite and
  // row 2 the frame.
  for (size_t i = 0; i < items.size(); ++i) {
    ItemWeekly* item = items[i].get();
    if (!item) continue;
    const int row = static_cast<int>(i);
    if (item->numberTM) item->numberTM->text = fmt::format("{}", row + 1);
    if (item->numberBorderImg) item->numberBorderImg->SetSprite(borderSp[row == tier ? 1 : 0]);
    if (Object* lock = item->lockGO.get())
      if (auto* status = lock->GetComponent<Image>()) {
        status->SetSprite(statusSp[row < tier ? 1 : 0]);
        status->SetNativeSize();
      }
  }
}

void WeeklyFindUI::OnClose() {
  PlaySfx(SFX_NAME::CLICK);
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WeeklyFindUI");
}

}  // namespace qm
