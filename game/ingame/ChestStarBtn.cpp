#include "game/ingame/ChestStarBtn.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

int ChestStarBtn::ChestSize(int level) {
  if (level <= 0) return 80;
  switch (level) {
    case 1:
      return 400;
    case 2:
      return 550;
    case 3:
      return 700;
    case 4:
      return 1200;
    default:
      return 1500;
  }
}

void ChestStarBtn::Start() { RefreshData(); }

void ChestStarBtn::ChestStar(int value) {
  _chestStar = value;
  ShowCompletePercentageText(value, false);
  ShowCompletePercentageBar(value, false);
  ShowChestAnimState(value);
}

void ChestStarBtn::SaveDataAfterComplete() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  int a = store->Get<int>("starAmount");
  int b = store->Get<int>("chestStarAmount");
  store->Set<int>("chestStarAmount", 0);
  store->Set<int>("starAmount", a + b);
}

void ChestStarBtn::RefreshData() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  maxStarCount = ChestSize(store->Get<int>("chestStarLevel"));
  ChestStar(store->Get<int>("starAmount"));
}

void ChestStarBtn::AddNewStarAfterPlay() { AddNewStarAfterPlayTask().Forget(); }

Task<> ChestStarBtn::AddNewStarAfterPlayTask() {
  auto* store = DataPersistenceManager::Instance();
  int s = store ? store->Get<int>("starAmount") : 0;
  // The star bundle's pop-out (0.1 s delay + 0.3 s), its pause and its flight into the chest.
  co_await Wait(400);
  co_await Wait(500);
  co_await Wait(750);
  _chestStar = s;
  ShowCompletePercentageText(s, true);
  ShowCompletePercentageBar(s, true);
  ShowChestAnimState(s);
}

void ChestStarBtn::ShowCompletePercentageText(int starAmount, bool playAnim) {
  if (!starChestTM) return;
  starChestTM->text = fmt::format("{}/{}", starAmount, maxStarCount);
  if (playAnim) ShakeScale(starChestTM->transform(), 0.2f, 1.0f, 10, 90.0f, true);
}

void ChestStarBtn::ShowCompletePercentageBar(int starAmount, bool playAnim) {
  if (!barImg) return;
  float fill = maxStarCount > 0 ? static_cast<float>(starAmount) / static_cast<float>(maxStarCount) : 0.0f;
  if (playAnim) {
    Image* bar = barImg.get();
    TweenFloat(
        bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, fill, 0.3f);
  } else
    barImg->SetFillAmount(fill);
}

void ChestStarBtn::ShowChestAnimState(int starAmount) {
  if (chestStarAnim)
    chestStarAnim->state().SetAnimation(0, starAmount < maxStarCount ? "icon_idle" : "icon", true);
  allowToTouch = starAmount >= maxStarCount;
}

}  // namespace qm
