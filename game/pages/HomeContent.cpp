/*
 * Refreshes the home page from the save, starts a level from the play button and sends the sticker
 * button to one of two dialogs. RefreshContentStatus stores the unlocked level, and both click
 * handlers judge the tutorial by that stored value, so it must have run since the level last
 * changed. The remaining methods serve the sticker tutorial: they raise and drop highlights and
 * slide the bars off screen and back. Those slides are measured from rest heights taken in Awake,
 * which therefore has to come first.
 */
#include "game/pages/HomeContent.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/pages/StickerManager.h"
#include "game/pages/ThemeContent.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/GoogleReviewManager.h"
#include "game/ui/Notifier.h"
#include "game/ui/PlayGate.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }

// The sticker feature may be missing from a scene (a test's, a tool's): the button then hides.
bool StickerFeaturePresent() {
  UIManager* ui = UIManager::Instance();
  return ui && ui->GetUI("StickerUI") && StickerManager::Instance();
}

float AnchoredY(RectTransform* rt) { return rt ? rt->anchoredPosition().y : 0.0f; }

}  // namespace

void HomeContent::Awake() {
  originTopPosY = AnchoredY(bgTopTransform.get());
  originTabPosY = AnchoredY(tabTrans.get());
}

void HomeContent::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void HomeContent::RefreshContentStatus() {
  // Without a save store the page behaves as at level 1, so neither level 2 tutorial branch can
  // run.
  unlockedLevel = Store() ? Store()->Get(&GameData::unlockedLevel) : 1;
  if (levelTM) levelTM->text = fmt::format("LEVEL {}", unlockedLevel);
  CheckRating();
  // The sticker button shows once the sticker feature is here, or while the current background's
  // picture is complete (it then opens the next background's dialog).
  if (RectTransform* sticker = stickerTrans.get())
    sticker->gameObject()->SetActive(StickerFeaturePresent() || CurrentThemeComplete());
  if (StickerManager* stickers = StickerManager::Instance()) {
    if (stickers->CheckCompleteTheme()) stickers->ChangeStickerBtnStatus(true);
    stickers->RefreshCurrentTheme();
  }
}

void HomeContent::CheckRating() {
  // A count of 4 or less ends here; 5 is the first that goes on to the request.
  if (!Store() || Store()->Get(&GameData::openGameTime) <= 4) return;
  Log::Info("Request review");
  if (GoogleReviewManager* r = review.get()) r->RequestReviews().Forget();
}

// The sound, haptic and button scaling come first, so even a press that is then ignored or refused
// gives feedback.
void HomeContent::ClickPlay() {
  ButtonInteraction();
  // A second press while the wipe closes would start the level twice.
  if (_starting) return;
  if (!PlayerCanPlay()) {
    Notifier::Show("No life left");
    return;
  }
  // Set only after the life check, so a refused press leaves the button usable, and before the
  // sequence, which clears it again.
  _starting = true;
  PlaySequence().Forget();
  // At level 2 the play button may still carry the arrow and backing that TutorialPlayBtn switched
  // on.
  if (unlockedLevel == 2) EndHighlight();
}

// The wipe gets the first wait to close, the level screen is asked for behind it, and the second
// wait passes before it opens again. The pointers are looked up again after each wait because the
// scene may have changed meanwhile.
Task<> HomeContent::PlaySequence() {
  if (transition) transition->RollIn();
  co_await Wait(1500);
  _starting = false;
  if (UIManager* ui = UIManager::Instance()) ui->Show("IngameUI");
  co_await Wait(1500);
  if (transition) transition->RollOut();
}

// False without a theme list; without a save store, background 0 is the one judged.
bool HomeContent::CurrentThemeComplete() const {
  const ThemeContent* t = themes.get();
  return t && t->ThemeComplete(Store() ? Store()->Get(&GameData::currentBackground) : 0);
}

void HomeContent::ClickSticker() {
  ButtonInteraction();
  UIManager* ui = UIManager::Instance();
  // The complete picture is tested before the sticker feature, so the button still leads to the
  // unlock dialog in a scene that has no sticker dialog.
  if (ui && CurrentThemeComplete()) {
    // The backgrounds page owns the unlock dialog; a scene without it keeps the player here.
    if (!ui->GetUI("UnlockThemeUI")) {
      Log::Warning("HomeContent: the background unlock dialog is not in this scene");
      Notifier::Show("Coming Soon!");
    } else {
      ui->ShowDialog("UnlockThemeUI");
    }
    return;
  }
  if (!ui || !StickerFeaturePresent()) {
    Log::Warning("HomeContent: the sticker dialog is not in this scene");
    return;
  }
  ui->ShowDialog("StickerUI");
  // StickerFeaturePresent has just confirmed the manager, so it needs no second null test here.
  // Step 2 follows the step 1 that the menu starts in its sticker opening.
  if (unlockedLevel == 2 && StickerManager::TutorialDue()) StickerManager::Instance()->TutorialStickerMove(2);
}

void HomeContent::TutorialPlayBtn() {
  if (RectTransform* sticker = stickerTrans.get()) sticker->transform()->SetSiblingIndex(2);
  if (RectTransform* arrow = playArrowTrans.get()) {
    arrow->gameObject()->SetActive(true);
    // The bounce loops without end, so an earlier one is killed before another starts on the same
    // arrow; EndHighlight kills it when the highlight is over.
    KillTweens(arrow->transform());
    TweenLocalMoveY(arrow->transform(), 260.0f, 0.4f).SetLoops(-1, LoopType::Yoyo);
  }
  if (Object* bg = playBtnBgGO.get()) bg->SetActive(true);
}

void HomeContent::EndHighlight() {
  if (Object* bg = playBtnBgGO.get()) bg->SetActive(false);
  if (RectTransform* arrow = playArrowTrans.get()) {
    KillTweens(arrow->transform());
    arrow->gameObject()->SetActive(false);
  }
}

// Moves the clover board out of the top bar to sit beside the wipe's object, under the same
// parent. If either is missing the board stays where it is; EndHighlightClover puts it back under
// the top bar.
void HomeContent::HighlightClover() {
  RectTransform* board = cloverBoardTrans.get();
  Transform* wipe = transition ? transition->transform()->parent() : nullptr;
  if (board && wipe) board->transform()->SetParent(wipe);
}

void HomeContent::EndHighlightClover() {
  RectTransform* board = cloverBoardTrans.get();
  if (board && bgTopTransform) board->transform()->SetParent(bgTopTransform->transform());
}

void HomeContent::HightlightSticker() {
  if (Object* layer = highlightStickerLayer.get()) layer->SetActive(true);
  if (Image* bg = highlightBG.get()) {
    // Only the alpha is reset, keeping the tint, so the fade to 0.75 starts from clear each time.
    glm::vec4 c = bg->color;
    c.a = 0.0f;
    bg->color = c;
    TweenFade(bg, 0.75f, 0.2f);
  }
}

// Returns the length of the fade so that the caller can wait it out; the value is the same when
// there is no background to fade and the layer goes off at once.
float HomeContent::StopHighlightSticker() {
  // The callback holds its own handle to the layer rather than the page, so it does not depend on
  // the page still existing when the fade ends.
  Handle<Object> layer = highlightStickerLayer;
  if (Image* bg = highlightBG.get()) {
    TweenFade(bg, 0.0f, 0.2f).OnComplete([layer] {
      if (Object* o = layer.get()) o->SetActive(false);
    });
  } else if (Object* o = layer.get()) {
    o->SetActive(false);
  }
  return 0.2f;
}

// The bars are placed from the screen's centre, so their moves count from where they rest: the top
// bar leaves upward by its height and 200 more, the tab bar downward by 1.2 of its height.
bool HomeContent::StickerOnEdge() const {
  // The side lists may hold either the sticker button itself or the object it is parented to, so
  // both are compared.
  const Transform* holder = stickerTrans ? stickerTrans->transform()->parent() : nullptr;
  for (const auto* side : {&leftTrans, &rightTrans})
    for (const auto& b : *side)
      if (b && (b.get() == stickerTrans.get() || b->transform() == holder)) return true;
  return false;
}

// Sends the bars off screen. With a tab height of 200, Play goes to a local height of -600 and the
// tab bar drops 240; with edges at -540 and 540 the side buttons go to -640 and 640. Without a tab
// bar the height counts as 0, and the items measured by it get no downward travel.
void HomeContent::ExpandUI() {
  const float t = 0.7f;
  if (RectTransform* top = bgTopTransform.get())
    TweenAnchorPosY(top, originTopPosY + top->sizeDelta.y + 200.0f, t).SetEase(Ease::OutQuad);
  const float tabHeight = tabTrans ? tabTrans->sizeDelta.y : 0.0f;
  // A sticker button on an edge is left out here because the side loops below already move it;
  // MinimizeUI makes the same choice.
  for (RectTransform* b : {playTrans.get(), StickerOnEdge() ? nullptr : stickerTrans.get()})
    if (b) TweenLocalMoveY(b->transform(), -3.0f * tabHeight, t).SetEase(Ease::OutQuad);
  // Rest heights are taken once and kept while the number of bars is unchanged. Reading them at
  // each expand would take a bar that is still away as being at rest, and it would sink further
  // every time.
  if (_bottomRestY.size() != bottomTrans.size()) {
    _bottomRestY.clear();
    for (auto& b : bottomTrans) _bottomRestY.push_back(b ? b->transform()->localPosition().y : 0.0f);
  }
  for (size_t i = 0; i < bottomTrans.size(); ++i)
    if (RectTransform* b = bottomTrans[i].get())
      TweenLocalMoveY(b->transform(), _bottomRestY[i] - 3.0f * tabHeight, t).SetEase(Ease::OutQuad);
  if (RectTransform* tab = tabTrans.get())
    TweenAnchorPosY(tab, originTabPosY - 1.2f * tabHeight, t).SetEase(Ease::OutQuad);
  for (auto& b : leftTrans)
    if (b) TweenAnchorPosX(b.get(), leftEdgeX - 100.0f, t).SetEase(Ease::OutQuad);
  for (auto& b : rightTrans)
    if (b) TweenAnchorPosX(b.get(), rightEdgeX + 100.0f, t).SetEase(Ease::OutQuad);
}

// Undoes ExpandUI. Play and a sticker button off the edges return to local height 0, so that must
// be their resting place in the scene; with edges at -540 and 540 the side buttons come to rest at
// -460 and 460.
void HomeContent::MinimizeUI() {
  const float t = 0.7f;
  if (RectTransform* top = bgTopTransform.get()) TweenAnchorPosY(top, originTopPosY, t).SetEase(Ease::InSine);
  for (RectTransform* b : {playTrans.get(), StickerOnEdge() ? nullptr : stickerTrans.get()})
    if (b) TweenLocalMoveY(b->transform(), 0.0f, t).SetEase(Ease::InSine);
  // Before the first expand no rest heights exist, and the second bound then leaves the bars
  // untouched.
  for (size_t i = 0; i < bottomTrans.size() && i < _bottomRestY.size(); ++i)
    if (RectTransform* b = bottomTrans[i].get())
      TweenLocalMoveY(b->transform(), _bottomRestY[i], t).SetEase(Ease::InSine);
  if (RectTransform* tab = tabTrans.get()) TweenAnchorPosY(tab, originTabPosY, t).SetEase(Ease::InSine);
  for (auto& b : leftTrans)
    if (b) TweenAnchorPosX(b.get(), leftEdgeX + 80.0f, t).SetEase(Ease::InSine);
  for (auto& b : rightTrans)
    if (b) TweenAnchorPosX(b.get(), rightEdgeX - 80.0f, t).SetEase(Ease::InSine);
}

void HomeContent::StopSpinningLight() {
  if (RectTransform* light = spinningLight.get()) KillTweens(light->transform());
}

}  // namespace qm
