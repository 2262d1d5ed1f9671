/*
 * Moves the stars of a won level into the chest, draws how full the chest is and opens it when
 * full. SaveDataAfterComplete changes the save at once and notes what was there before;
 * AddNewStarAfterPlay later plays the flight and draws the saved count. RefreshData redraws from
 * the save without animation, and ClickStarChest decides by the save as well as by the drawn
 * state. maxStarCount has to be current before anything is drawn, because text, bar and icon are
 * all measured against it.
 */
#include "game/ingame/ChestStarBtn.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Saturate.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/StickerRewardItem.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/Notifier.h"
#include "game/ui/UIManager.h"

namespace qm {

// The size stops growing at level 5, so the saved level can keep rising without a cap of its own.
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
  // Both counts are read before either is written: 70 in the chest and 25 earned leave 95 and 0.
  int a = store->Get(&GameData::starAmount);
  int b = store->Get(&GameData::chestStarAmount);
  if (StickerRewardItem* item = starRewardItem.get()) item->ChangeAmountTM(fmt::format("+{}", b));
  _earnedStars = b;
  // These balances are the baseline for EarnedGold and EarnedClover. Taken after the level's gold
  // and clover were credited, they would make both report 0.
  _goldBefore = store->Get(&GameData::gold);
  _cloverBefore = store->Get(&GameData::clover);
  store->Set(&GameData::chestStarAmount, 0);
  store->Set(&GameData::starAmount, SaturatingAdd(a, b));
}

int ChestStarBtn::EarnedGold() const {
  auto* store = DataPersistenceManager::Instance();
  // Spending can bring the balance below the baseline: 500 noted and 480 now gives 0, not -20.
  return store ? std::max(0, store->Get(&GameData::gold) - _goldBefore) : 0;
}

int ChestStarBtn::EarnedClover() const {
  auto* store = DataPersistenceManager::Instance();
  return store ? std::max(0, store->Get(&GameData::clover) - _cloverBefore) : 0;
}

void ChestStarBtn::RefreshData() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  maxStarCount = ChestSize(store->Get(&GameData::chestStarLevel));
  ChestStar(store->Get(&GameData::starAmount));
}

void ChestStarBtn::ClickStarChest() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  // The drawn state can lag the save (a flight still under way): only a full saved chest opens.
  maxStarCount = ChestSize(store->Get(&GameData::chestStarLevel));
  const int stars = store->Get(&GameData::starAmount);
  if (!allowToTouch || stars < maxStarCount) {
    // The chest was drawn as full but the save has fewer stars, so the drawing is out of date and
    // is redone.
    if (allowToTouch) RefreshData();
    // A tap on a chest that is not full says what opens it instead of doing nothing.
    const int missing = std::max(1, SaturatingSub(maxStarCount, stars));
    Notifier::Show(fmt::format("{} more {} to open the chest", missing, missing == 1 ? "star" : "stars"));
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("ChestStarUI");
  if (chestStarAnim) chestStarAnim->state().SetAnimation(0, "icon_idle", true);
  // maxStarCount still holds the size of the chest being opened, so this must come before
  // RefreshData loads the next one. At level 0, 95 stars leave 15, which then count towards 400.
  store->Set(&GameData::starAmount, stars - maxStarCount);
  store->Set(&GameData::chestStarLevel, SaturatingAdd(store->Get(&GameData::chestStarLevel), 1));
  RefreshData();
}

void ChestStarBtn::AddNewStarAfterPlay() { AddNewStarAfterPlayTask().Forget(); }

Task<> ChestStarBtn::AddNewStarAfterPlayTask() {
  // The button can be destroyed while this task waits, so after the waits it is reached through a
  // handle.
  Handle<ChestStarBtn> me(this);
  auto* store = DataPersistenceManager::Instance();
  int s = store ? store->Get(&GameData::starAmount) : 0;
  if (StickerRewardItem* item = starRewardItem.get()) {
    item->gameObject()->SetActive(true);
    // The bundle is put back to scale 0 at its original place, so each run starts alike wherever
    // the last flight left it.
    item->transform()->SetLocalScale(glm::vec3(0.0f));
    item->transform()->SetLocalPosition(item->originLocalPos);
    co_await item->MovingOutOfChest(glm::vec3(1.0f), 0.3f, 0.1f);
  } else {
    co_await Wait(400);  // the pop-out's delay and time, so the redraw keeps its moment
  }
  co_await Wait(500);
  if (!me) co_return;
  co_await me->StarFlyInto();
  ChestStarBtn* self = me.get();
  if (!self) co_return;
  if (StickerRewardItem* item = self->starRewardItem.get()) item->gameObject()->SetActive(false);
  // A chest opened during the flight has changed the count and the size: draw what is saved now.
  if (auto* now = DataPersistenceManager::Instance()) {
    self->maxStarCount = ChestSize(now->Get(&GameData::chestStarLevel));
    s = now->Get(&GameData::starAmount);
  }
  self->_chestStar = s;
  self->ShowCompletePercentageText(s, true);
  self->ShowCompletePercentageBar(s, true);
  self->ShowChestAnimState(s);
}

Task<> ChestStarBtn::StarFlyInto() {
  if (StickerRewardItem* item = starRewardItem.get()) item->MovingToStuff(0.0f, 0.5f);
  // This wait paces the caller, since the move itself is not awaited. Without a bundle it still
  // runs, and the redraw comes at the same moment.
  co_await Wait(750);
}

void ChestStarBtn::ShowCompletePercentageText(int starAmount, bool playAnim) {
  if (!starChestTM) return;
  starChestTM->text = fmt::format("{}/{}", starAmount, maxStarCount);
  if (playAnim) ShakeScale(starChestTM->transform(), 0.2f, 1.0f, 10, 90.0f, true);
}

void ChestStarBtn::ShowCompletePercentageBar(int starAmount, bool playAnim) {
  if (!barImg) return;
  // The casts keep the fraction that integer division would drop: 60 of 80 gives 0.75. A size of 0
  // gives an empty bar instead of a division by zero.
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
  // Set even when there is no icon, because ClickStarChest depends on it. A count equal to the
  // size is full.
  allowToTouch = starAmount >= maxStarCount;
}

}  // namespace qm
