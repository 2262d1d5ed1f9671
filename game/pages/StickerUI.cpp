/*
 * Runs the sticker dialog from purchase to completion chest. Refresh rebuilds the view from the
 * save whenever the dialog is enabled, and for a complete theme it also starts the chest show.
 * TryBuySticker takes the clover and stores the sticker before PlacementShow plays the effects on
 * the home page. The chest goes through ChestSequence, a first tap that opens it and a second that
 * pays, with tapCount and _rewardsGiven holding that state until Refresh resets them. Methods that
 * wait hold a Handle to the dialog and test it afterwards, since the dialog may be destroyed
 * meanwhile.
 */
#include "game/pages/StickerUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Bezier.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/BoosterDef.h"
#include "game/pages/HomeContent.h"
#include "game/pages/ItemSticker.h"
#include "game/pages/MenuUI.h"
#include "game/pages/StickerManager.h"
#include "game/pages/ThemeStickerController.h"
#include "game/progression/LifeController.h"
#include "game/progression/StickerRewardItem.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/BlockUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }
void Block(bool on) {
  if (BlockUI* b = BlockUI::Instance()) b->SetActive(on);
}
StickerManager* Stickers() { return StickerManager::Instance(); }
}  // namespace

void StickerUI::Start() {
  if (!chestAnim) return;
  Handle<StickerUI> me(this);
  _chestToken = chestAnim->state().Complete.Subscribe([me](const TrackEntry& e) {
    StickerUI* self = me.get();
    // Track 1 carries the "open" animation started by onTap. Without this test, a completed round
    // of the looping "jump" on track 0 would send the rewards out as well.
    if (!self || e.trackIndex != 1) return;
    for (size_t j = 0; j < self->rewards.size(); ++j)
      if (StickerRewardItem* item = self->rewards[j].get())
        item->MovingOutOfChest(glm::vec3(2.0f), 0.3f, 0.15f * static_cast<float>(j)).Forget();
  });
  // Records that the token is real, so that OnDestroy does not unsubscribe when Start found no
  // chest.
  _listening = true;
}

void StickerUI::OnDestroy() {
  if (_listening && chestAnim) chestAnim->state().Complete.Unsubscribe(_chestToken);
  _listening = false;
}

std::vector<int> StickerUI::Offers() const {
  StickerManager* m = Stickers();
  if (!m) return {};
  const std::vector<int> placed = m->PlacedStickers();
  const int max = m->Theme().max;
  // Near the end of a theme fewer than three are left. With max 10 and {0, 2, 3} placed the offers
  // are 1, 4 and 5; with nine placed, want is 1. If nothing is left, the loop does not run.
  const int want = std::min(3, max - static_cast<int>(placed.size()));
  std::vector<int> out;
  for (int i = 0; i < max && static_cast<int>(out.size()) < want; ++i)
    if (std::find(placed.begin(), placed.end(), i) == placed.end()) out.push_back(i);
  return out;
}

void StickerUI::OnEnable() { Refresh(); }

void StickerUI::Refresh() {
  StickerManager* m = Stickers();
  if (!m) return;
  RectTransform* chest = completeChestTransform.get();
  // ChestSequence moves the chest out of the board, so a different parent means that a completion
  // show has been played. Only then is the dialog put back, and the tap and payment state cleared
  // for the next theme.
  if (chest && board && chest->transform()->parent() != board->transform()) {
    Log::Info("Reset chest and other object default position and active state");
    if (Object* bg = background.get()) bg->SetActive(true);
    board->gameObject()->SetActive(true);
    tapCount = 0;
    _rewardsGiven = false;
    chest->gameObject()->SetActive(true);
    // The parent is set before the local position, which is measured from the parent.
    chest->transform()->SetParent(board->transform());
    chest->transform()->SetLocalPosition(chestOrinLocalPos);
    chest->transform()->SetLocalScale(glm::vec3(1.0f));
    if (Object* fx = chestOpenEffectGO.get()) fx->SetActive(false);
    for (auto& s : stickerList)
      if (s) s->gameObject()->SetActive(false);
    // Emptying the list makes the code below create new entries; otherwise the existing ones are
    // reused.
    stickerList.clear();
  }
  const std::vector<int> placed = m->PlacedStickers();
  const int max = m->Theme().max;
  if (titleTM) titleTM->text = ThemeName(m->currentTheme);
  if (progressTM) progressTM->text = fmt::format("{} / {}", placed.size(), max);
  _completion = m->CheckCompleteTheme();
  if (Image* bar = progressBar.get()) {
    if (_completion) {
      // The blocker that StickerManager leaves on after the last sticker is released here. The bar
      // then fills up before the chest starts to move.
      Block(false);
      Handle<StickerUI> me(this);
      TweenFillAmount(bar, 1.0f, 2.0f).OnComplete([me] {
        if (me) me->ChestSequence().Forget();
      });
    } else {
      bar->SetFillAmount(max > 0 ? static_cast<float>(placed.size()) / static_cast<float>(max) : 0.0f);
    }
  }
  const std::vector<int> offers = Offers();
  // Entries are created once, as many as there are offers at that moment. Later refreshes fill
  // them again and hide the surplus.
  if (stickerList.empty() && board && itemStickerPrefab)
    for (size_t j = 0; j < offers.size(); ++j) {
      Object* o = gameObject()->scene()->Instantiate(itemStickerPrefab, board->gameObject());
      o->SetName(fmt::format("ItemSticker{}", j));
      // The rows are 185 apart from the top down: y is -45, -230 and -415 for j = 0, 1 and 2.
      o->transform().SetLocalPosition(
          glm::vec3(0.0f, 185.0f * (1.0f - static_cast<float>(j)) - 230.0f, 0.0f));
      stickerList.push_back(o->GetComponent<ItemSticker>());
    }
  const std::string folder = m->FullFolder();
  for (size_t j = 0; j < stickerList.size(); ++j) {
    ItemSticker* item = stickerList[j].get();
    if (!item) continue;
    const bool shown = j < offers.size();
    // Each shown offer carries the sticker it sells.
    if (shown) item->Init(this, folder, offers[j]);
    item->gameObject()->SetActive(shown);
  }
  // Clearing the tracks stops the animations but leaves the last pose standing, so the setup pose
  // is restored and applied at once; otherwise an opened chest would still look open.
  for (SkeletonGraphic* s : {chestAnim.get(), bannerAnim.get()})
    if (s) {
      s->state().ClearTracks();
      s->skeleton().SetToSetupPose();
      s->ApplyNow();
    }
  if (bannerAnim) bannerAnim->gameObject()->SetActive(false);
  if (Object* prompt = tapToOpenGO.get()) prompt->SetActive(false);
}

Task<> StickerUI::ShowAction() {
  // Paired with EndHighlightClover in HideAction. Both calls come before the board test, so the
  // highlight is switched even when there is no board to animate.
  if (HomeContent* home = homeContent.get()) home->HighlightClover();
  if (!board) co_return;
  Transform* t = board->transform();
  KillTweens(t);
  t->SetLocalScale(glm::vec3(0.8f));
  co_await TweenScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

Task<> StickerUI::HideAction() {
  if (HomeContent* home = homeContent.get()) home->EndHighlightClover();
  if (!board) co_return;
  KillTweens(board->transform());
  co_await TweenScale(board->transform(), 0.0f, 0.3f);
}

// Checks the index against the save once more, so a second tap on an entry just bought charges
// nothing. Too little clover ends the call without a message or any change.
void StickerUI::TryBuySticker(int index, int cost) {
  StickerManager* m = Stickers();
  auto* store = Store();
  if (!m || !store) return;
  const std::vector<int> placed = m->PlacedStickers();
  if (index < 0 || index >= m->Theme().max ||
      std::find(placed.begin(), placed.end(), index) != placed.end()) {
    Log::Warning("StickerUI: sticker {} of {} is placed already or not in the theme; nothing bought", index,
                 ThemeName(m->currentTheme));
    return;
  }
  // An entry that passes no price pays by its index: sticker 5 costs Price(5) = 3.
  if (cost <= 0) cost = StickerManager::Price(index);
  const int clover = store->Get(&GameData::clover);
  if (clover < cost) return;
  if (HomeContent* home = homeContent.get()) home->ExpandUI();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("StickerUI");
  // The clover and the sticker are saved together, so neither a reopened dialog nor a closed game
  // can charge twice or lose what was paid; the show follows.
  store->Set(&GameData::clover, clover - cost);
  m->SavePlacedSticker(index);
  if (MenuUI* menu = menuUI.get()) menu->RefreshCloverTM();
  PlacementShow(index).Forget();
  // Comes after both saves, because the dot is worked out from the saved clover and the saved
  // list.
  m->CheckStickerAvailible();
}

Task<> StickerUI::PlacementShow(int index) {
  Handle<StickerUI> me(this);
  // Leaves time for the dialog to close and the home page to expand before the sticker appears.
  // The manager and the picture are looked up after the wait, so a picture replaced meanwhile is
  // not used.
  co_await Wait(1300);
  if (!me) co_return;
  StickerManager* m = Stickers();
  HomeContent* home = me->homeContent.get();
  if (m) {
    if (ThemeStickerController* pic = m->currentThemeController.get()) pic->ApplyNewSticker(index, home);
    m->CreateParticle(index);
  }
  co_await Wait(1400);
  if (me && me->homeContent) me->homeContent->MinimizeUI();
}

void StickerUI::ShowCompleteReward() {
  // Showing the dialog enables it, and Refresh then finds the theme complete and starts the chest.
  // The two buttons shrunk here come back at the second tap in onTap.
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("StickerUI");
  for (RectTransform* b : {playBtnTrans.get(), stickerBtnTrans.get()})
    if (b) TweenScale(b->transform(), 0.0f, 0.3f).SetEase(Ease::InBack);
}

void StickerUI::SetPrompt(const char* text) {
  if (!tapTxtTrans) return;
  if (Text* t = tapTxtTrans->gameObject()->GetComponent<Text>()) t->text = text;
}

Task<> StickerUI::ChestSequence() {
  Handle<StickerUI> me(this);
  RectTransform* chest = completeChestTransform.get();
  if (!chest || !board) co_return;
  // The board shrinks to nothing next and would take the chest with it, so the chest moves up to
  // the dialog itself. Refresh also reads this new parent as the sign that a reset is due.
  chest->transform()->SetParent(transform());
  chest->transform()->SetSiblingIndex(7);
  if (chestAnim) chestAnim->state().SetAnimation(0, "jump", true);
  KillTweens(board->transform());
  co_await TweenScale(board->transform(), 0.0f, 0.3f);
  StickerUI* self = me.get();
  if (!self || !self->completeChestTransform) co_return;
  if (SkeletonGraphic* banner = self->bannerAnim.get()) {
    banner->gameObject()->SetActive(true);
    banner->state().SetAnimation(0, "animation", false);
  }
  PlaySfx(SFX_NAME::STICKER_COMPLETE);
  Transform* t = self->completeChestTransform->transform();
  const glm::vec3 s = t->position();
  const glm::vec3 e(0.0f, -4.5f, 0.0f);
  co_await TweenValue(
      0.0f, 1.0f, self->duration,
      [t, s, e](float v) {
        // The chest travels along a curve from its present place to e while it doubles in size:
        // the scale is 1 at v = 0, 1.5 at v = 0.5 and 2 at v = 1.
        t->SetPosition(CubicBezierPoint(s, s + glm::vec3(-1, 1, 0), glm::vec3(0, -2.5f, 0), e, v));
        t->SetLocalScale(glm::vec3(1.0f + v));
      })
      .SetTarget(t)
      .SetEase(Ease::InQuad);
  self = me.get();
  if (!self) co_return;
  if (Object* prompt = self->tapToOpenGO.get()) prompt->SetActive(true);
  self->SetPrompt("Tap to open chest");
  if (RectTransform* txt = self->tapTxtTrans.get()) {
    txt->transform()->SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
    TweenScaleX(txt->transform(), 1.0f, 0.5f);
  }
  Block(false);
}

// The first tap opens the chest and the second pays; from then on _rewardsGiven makes further taps
// do nothing but count.
void StickerUI::onTap() {
  if (tapCount == 0) {
    if (chestAnim) chestAnim->state().SetAnimation(1, "open", false);
    if (Object* fx = chestOpenEffectGO.get()) fx->SetActive(true);
    if (RectTransform* txt = tapTxtTrans.get()) {
      Handle<StickerUI> me(this);
      Transform* tt = txt->transform();
      KillTweens(tt);
      // The prompt folds to zero width, changes its text while it can't be seen, then unfolds.
      NewSequence()
          .SetTarget(tt)
          .Append(TweenScaleX(tt, 0.0f, 0.3f))
          .AppendInterval(1.0f)
          .AppendCallback([me] {
            if (me) me->SetPrompt("Tap to continue");
          })
          .Append(TweenScaleX(tt, 1.0f, 0.5f));
    }
  } else if (!_rewardsGiven) {
    // The chest pays once: later taps on the emptying dialog give nothing more.
    _rewardsGiven = true;
    for (Object* o : {background.get(), bannerAnim ? bannerAnim->gameObject() : nullptr, tapToOpenGO.get(),
                      completeChestTransform ? completeChestTransform->gameObject() : nullptr})
      if (o) o->SetActive(false);
    for (RectTransform* b : {playBtnTrans.get(), stickerBtnTrans.get()})
      if (b) TweenScale(b->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    // One slot for gold, one per booster and one for life. With three boosters that is 5: index 0
    // is gold, 1 to 3 are boosters and 4 is life.
    const size_t expected = ChestBoosters().size() + 2;
    for (size_t i = 0; i < rewards.size(); ++i) {
      if (i >= expected) {
        Log::Error("Something wrong happend, reward bigger than expected");
        continue;
      }
      // A quick second tap can come while the item is still flying out of the chest, so that
      // motion is stopped before the next one starts.
      if (StickerRewardItem* item = rewards[i].get()) KillTweens(item->transform());
      GrantReward(static_cast<int>(i)).Forget();
    }
    CloseAfterRewards().Forget();
  }
  ++tapCount;
}

Task<> StickerUI::CloseAfterRewards() {
  Handle<StickerUI> me(this);
  // Longer than the wait in GrantReward, so the rewards are stored before the dialog hides.
  co_await Wait(2000);
  if (!me) co_return;
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("StickerUI");
  // Asks for the "NEW THEME" look; the manager still decides whether there is a new theme to
  // offer.
  if (StickerManager* m = Stickers()) m->ChangeStickerBtnStatus(true);
}

Task<> StickerUI::GrantReward(int i) {
  Handle<StickerUI> me(this);
  const std::vector<const BoosterDef*> boosters = ChestBoosters();
  const int life = static_cast<int>(boosters.size()) + 1;
  if (i < static_cast<int>(rewards.size()))
    if (StickerRewardItem* item = rewards[i].get())
      item->MovingToStuff(0.5f, i == 0 || i == life ? -0.5f : 0.5f);
  // The reward is credited after its item has had time to fly. From here the dialog is needed only
  // to redraw the gold, so the payment goes through even if the dialog is gone.
  co_await Wait(1300);
  auto* store = Store();
  if (!store) co_return;
  if (i == 0) {
    store->AddInt(&GameData::gold, kGold);
    if (me && me->menuUI) me->menuUI->RefreshGoldTM();
  } else if (i < life) {
    // Slot 0 is gold, so booster slots are shifted by one: i = 1 takes boosters[0].
    const BoosterDef& def = *boosters[static_cast<size_t>(i - 1)];
    store->AddInt(def.stock, def.chestAmount);
  } else if (i == life) {
    if (LifeController* lives = LifeController::Find())
      lives->ActiveUnlimitedLifeCooldown(kUnlimitedSeconds);
    else
      Log::Error("StickerUI: no LifeController for the unlimited-lives reward");
  }
}

void StickerUI::HideOtherOptions() {
  // Keeps just the first offer for step 2 of the tutorial. The next Refresh shows the others
  // again.
  for (size_t j = 0; j < stickerList.size(); ++j)
    if (ItemSticker* item = stickerList[j].get()) item->gameObject()->SetActive(j == 0);
}

void StickerUI::OnClose() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("StickerUI");
  // Closing the dialog ends the tutorial even when nothing was bought. Step 3 saves the flag, so
  // later closes skip this.
  if (StickerManager::TutorialDue())
    if (StickerManager* m = Stickers()) m->TutorialStickerMove(3);
}

}  // namespace qm
