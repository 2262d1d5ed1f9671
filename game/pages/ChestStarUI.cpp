/*
 * Plays the star chest's opening from the end of one animation: ShowAction starts "open" on track
 * 2, and its Complete event runs OnChestOpened, which pops the rewards out and lets the player
 * close. Until then allowToClose stays false and OnClose ignores taps. HideAction only moves the
 * reward items and refreshes the gold text, since the amounts were saved in ShowAction. Start has
 * to subscribe before the animation completes.
 */
#include "game/pages/ChestStarUI.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoosterDef.h"
#include "game/pages/MenuUI.h"
#include "game/progression/StickerRewardItem.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
const glm::vec3 kChestPoint{0.0f, -1.0f, 0.0f};
}

void ChestStarUI::Start() {
  for (auto& r : rewards)
    if (StickerRewardItem* item = r.get()) {
      item->transform()->SetLocalScale(glm::vec3(0.0f));
      item->transform()->SetPosition(kChestPoint);
    }
  if (!chestStarAnim) return;
  Handle<ChestStarUI> me(this);
  _completeToken = chestStarAnim->state().Complete.Subscribe([me](const TrackEntry& e) {
    // Track 2 is the one ShowAction plays "open" on; a completion on another track must not
    // release the rewards or the close tap.
    if (e.trackIndex == 2 && me) me->OnChestOpened();
  });
  _listening = true;
}

void ChestStarUI::OnDestroy() {
  if (_listening && chestStarAnim) chestStarAnim->state().Complete.Unsubscribe(_completeToken);
  _listening = false;
}

Task<> ChestStarUI::ShowAction() {
  PlaySfx(SFX_NAME::GOODS_MERGE);
  if (Object* bg = background.get()) bg->SetActive(true);
  allowToClose = false;
  if (SkeletonGraphic* chest = chestStarAnim.get()) {
    // As a child of the background, the chest disappears with it when HideAction switches the
    // background off.
    if (Object* bg = background.get()) chest->transform()->SetParent(&bg->transform());
    chest->transform()->SetPosition(kChestPoint);
    chest->state().SetAnimation(2, "open", false);
  }
  PlaySfx(SFX_NAME::CHEST_FALL);
  OpenSound().Forget();
  if (auto* store = DataPersistenceManager::Instance()) {
    store->AddInt(&GameData::gold, kGold);
    for (const BoosterDef* def : ChestBoosters()) store->AddInt(def->stock, def->chestAmount);
  }
  co_return;
}

Task<> ChestStarUI::OpenSound() {
  Handle<ChestStarUI> me(this);
  co_await Wait(2000);
  if (me) PlaySfx(SFX_NAME::CHEST_OPEN);
}

void ChestStarUI::OnChestOpened() {
  // Each item starts 0.15 s after the one before it, so the third leaves the chest at 0.3 s.
  for (size_t i = 0; i < rewards.size(); ++i)
    if (StickerRewardItem* item = rewards[i].get())
      item->MovingOutOfChest(glm::vec3(2.0f), 0.3f, 0.15f * static_cast<float>(i)).Forget();
  allowToClose = true;
  if (ParticleSystem* p = chestParticle.get()) {
    p->gameObject()->SetActive(true);
    p->Play();
  }
}

void ChestStarUI::OnClose() {
  if (!allowToClose) return;
  // One tap closes; the rewards already fly.
  allowToClose = false;
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("ChestStarUI");
}

Task<> ChestStarUI::HideAction() {
  Handle<ChestStarUI> me(this);
  if (chestStarAnim) chestStarAnim->state().ClearTrack(0);
  if (ParticleSystem* p = chestParticle.get()) p->gameObject()->SetActive(false);
  if (Object* bg = background.get()) bg->SetActive(false);
  // One slot for gold plus one per chest booster. An item beyond that has no counter to fly to, so
  // it is logged and left where it is.
  const size_t expected = ChestBoosters().size() + 1;
  for (size_t i = 0; i < rewards.size(); ++i) {
    StickerRewardItem* item = rewards[i].get();
    if (!item) continue;
    // Stops a pop-out that is still running, which would otherwise pull against the flight to the
    // counter.
    KillTweens(item->transform());
    if (i == 0)
      item->MovingToStuff(0.5f, -1.5f);
    else if (i < expected)
      item->MovingToStuff(0.5f, 0.5f);
    else
      Log::Error("Something wrong happend, reward bigger than expected");
  }
  if (MenuUI* menu = menuUI.get()) menu->RefreshGoldTM();
  co_await Wait(2000);
}

}  // namespace qm
