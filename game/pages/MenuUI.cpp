/*
 * Runs the menu around the levels: it shows the saved counters, slides between the tab pages and
 * plays the flights of earned gold and clover. Each show picks a tab, brings lives, daily claim
 * and challenges up to date, then leaves a delayed task to start the flights and first-time
 * openings. Tab changes from clicks, shows and openings all meet in Select, and input stays
 * blocked while the strip slides. Callbacks that finish later hold handles, since the menu or a
 * flying piece may be gone by then.
 */
#include "game/pages/MenuUI.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Bezier.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/LevelExit.h"
#include "game/pages/ChallengeContent.h"
#include "game/pages/DailyRewardContent.h"
#include "game/pages/HomeContent.h"
#include "game/pages/StickerManager.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/SfxManager.h"
#include "game/ui/BaseContent.h"
#include "game/ui/BlockUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }

// Without a save store numbers read as 0 and flags as false, so no first-time opening can match
// its level.
int SavedInt(SaveKey<int> key) { return Store() ? Store()->Get(key) : 0; }
bool SavedBool(SaveKey<bool> key) { return Store() && Store()->Get(key); }

void SetBlock(bool on) {
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(on);
}

// The curve every flight follows: it bows out below and to the left of the straight line.
glm::vec3 FlightPoint(const glm::vec3& s, const glm::vec3& e, float unit, float t) {
  // With a unit of 100 this is -40, which puts the control points at the start plus (-160, -120)
  // and at the end plus (-80, -160).
  const float c = -0.4f * unit;
  return CubicBezierPoint(s, s + glm::vec3(4 * c, 3 * c, 0), e + glm::vec3(2 * c, 4 * c, 0), e, t);
}

// The path tween of a flight: the object placed on the curve and turned upright as it goes.
Tween FlightTween(Transform* t, glm::vec3 s, glm::vec3 e, float unit, float duration) {
  // The tween can outlast the object it moves, so each step looks it up through the handle and
  // does nothing once it is gone.
  Handle<Object> h(t->gameObject());
  // The value is the position along the curve from 0 to 1. An ease set by the caller therefore
  // changes the pace of the flight and not the shape of its path.
  return TweenValue(0.0f, 1.0f, duration,
                    [h, s, e, unit](float v) {
                      Object* o = h.get();
                      if (!o) return;
                      Transform& tr = o->transform();
                      tr.SetLocalPosition(FlightPoint(s, e, unit, v));
                      // Each step turns from the current rotation, not the starting one, so the
                      // turn gathers speed and is exactly upright at 1.
                      tr.SetLocalRotation(glm::slerp(tr.localRotation(), glm::quat(1, 0, 0, 0), v));
                    })
      .SetTarget(t->gameObject());
}

}  // namespace

void MenuUI::Awake() {
  // The board's level label under the menu keeps following the level for its readers; the home
  // page draws its own caption, so this one is not drawn.
  if (Transform* label = transform()->Find("LevelText"))
    if (auto* text = label->gameObject()->GetComponent<Text>()) text->SetEnabled(false);
  RefreshGoldTM();
  RefreshCloverTM();
  // The callback captures a bare this, so the token is kept for OnDestroy to end the subscription
  // before the menu is gone.
  _backToken = LevelExit::OnBackToLastTab.Subscribe([this] { _backToLastTab = true; });
}

void MenuUI::OnDestroy() { LevelExit::OnBackToLastTab.Unsubscribe(_backToken); }

void MenuUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(menuBtnList, 400).Forget();
  LightHaptic();
}

Task<> MenuUI::ShowAction() {
  // Reading the flag also clears it, so one return from a level reopens the last tab and the next
  // show goes home again.
  Select(std::exchange(_backToLastTab, false) ? _currentTab : MENU_TAB::HOME);
  // With sound off this only records the menu's music, so switching sound on here resumes it.
  if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayMusic(false);
  if (lifeTM) lifeTM->text = fmt::format("{}", SavedInt(&GameData::life));
  if (LifeController* lives = LifeController::Find()) {
    if (SavedBool(&GameData::isUnlimitedLife))
      lives->CheckForUnlimitedLife();
    else
      lives->CheckForHeartRegen();
  }
  if (DailyRewardContent* daily = dailyReward.get()) daily->CheckDailyClaimTime();
  if (ChallengeContent* challenges = challengeList.get()) challenges->CheckForNewChallenge();
  // Resources earned in a level fly once the flight is due; otherwise the counters show the save.
  if (!SavedBool(&GameData::showGainResources)) {
    RefreshGoldTM();
    RefreshCloverTM();
  }
  // Not awaited, so the show completes at once instead of lasting through the delay.
  AfterShow().Forget();
  co_return;
}

Task<> MenuUI::AfterShow() {
  co_await Wait(1800);
  // Left again meanwhile (Play pressed at once): the flights and openings wait for the next visit
  // rather than run unseen or block a level's input.
  if (!gameObject()->activeInHierarchy()) co_return;
  // The flag is still set if the menu was left during the wait, which is what carries the flights
  // over to the next visit.
  if (SavedBool(&GameData::showGainResources)) ShowGainResources();
  CheckShowSticker();
  // Of the first-time openings only the shop's marks itself as seen; the others wait for their
  // pages, which mark themselves when first opened.
  CheckShowShop();
}

// The one place that records the current tab; calling either Change method directly moves the
// display but leaves the recorded tab as it was.
void MenuUI::Select(MENU_TAB tab) {
  _currentTab = tab;
  ChangeMenuTab(tab);
  ChangeMenuContent(tab);
}

void MenuUI::CurrentTab(MENU_TAB tab) {
  if (!IsMenuTab(static_cast<int>(tab))) {
    Log::Error("Can't change tab");
    return;
  }
  Select(tab);
}

void MenuUI::ClickTab(int num) {
  PlaySfx(SFX_NAME::CLICK);
  // The number is checked before it is cast, so a wrongly wired button is logged and changes
  // nothing.
  if (!IsMenuTab(num)) {
    Log::Error("Can't change tab");
    return;
  }
  Select(static_cast<MENU_TAB>(num));
}

void MenuUI::ClickSetting() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("SettingHomeUI");
}

// Raises and enlarges the chosen icon, lowers and shrinks the others, and moves the selection
// marker and title to match. An unchosen icon whose local height is exactly 0 is left alone.
void MenuUI::ChangeMenuTab(MENU_TAB tab) {
  Log::Info("Change Tab {}", MenuTabName(tab));
  for (size_t i = 0; i < tabIconsTrans.size(); ++i) {
    RectTransform* icon = tabIconsTrans[i].get();
    if (!icon) continue;
    Transform* t = icon->transform();
    // Quick tab changes would otherwise leave two sequences pulling the same icon to different
    // heights.
    KillTweens(t);
    if (static_cast<int>(i) == static_cast<int>(tab)) {
      NewSequence()
          .Append(TweenLocalMoveY(t, 206.0f, syncTime).SetEase(Ease::OutSine))
          .Join(TweenScale(t, 1.4f, syncTime).SetEase(Ease::OutSine))
          .SetTarget(t);
      if (RectTransform* sel = selectFieldTrans.get()) {
        KillTweens(sel->transform());
        // The icons are animated only in height and scale here, so the chosen one's x is already
        // final and can be the marker's target.
        TweenLocalMoveX(sel->transform(), t->localPosition().x, syncTime).SetEase(Ease::InSine);
      }
      if (Text* title = tabNameTM.get()) {
        title->text = MenuTabName(tab);
        // The new name starts at zero width and unfolds, which hides the change of text.
        title->transform()->SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
        TweenScaleX(title->transform(), 1.0f, syncTime).SetEase(Ease::InQuint);
      }
    } else if (t->localPosition().y != 0.0f) {
      NewSequence()
          .Append(TweenLocalMoveY(t, 125.0f, syncTime).SetEase(Ease::InSine))
          .Join(TweenScale(t, 0.9f, syncTime).SetEase(Ease::InSine))
          .SetTarget(t);
    }
  }
}

// Switches every page on for the slide so that those passed on the way can be seen, then keeps
// only the one arrived at and refreshes it.
void MenuUI::ChangeMenuContent(MENU_TAB tab) {
  Log::Info("Change menu content");
  for (auto& page : contents)
    if (page) page->gameObject()->SetActive(true);
  RectTransform* strip = horizontalContentLayout.get();
  // Leaves before the block goes up, because without a strip there would be no slide to lift it.
  if (!strip) return;
  // Taps wait until the page has arrived.
  SetBlock(true);
  KillTweens(strip->transform());
  const int index = static_cast<int>(tab);
  Handle<MenuUI> self(this);
  _slide = TweenLocalMoveX(strip->transform(), MenuStripX(index), syncTime)
               .SetEase(Ease::InSine)
               .OnComplete([self, index] {
                 if (!self) return;
                 // Outside the tabs the strip rests at the home page, which stays.
                 const int kept = IsMenuTab(index) ? index : static_cast<int>(MENU_TAB::HOME);
                 // The pages are switched off only on arrival, and the refresh comes after that,
                 // so the page reads the save when it is the one on view.
                 for (size_t i = 0; i < self->contents.size(); ++i)
                   if (BaseContent* page = self->contents[i].get())
                     page->gameObject()->SetActive(static_cast<int>(i) == kept);
                 if (kept < static_cast<int>(self->contents.size()))
                   if (BaseContent* page = self->contents[kept].get()) page->RefreshContentStatus();
                 SetBlock(false);
               });
}

void MenuUI::RefreshGoldTM() {
  if (goldTM) goldTM->text = fmt::format("{}", SavedInt(&GameData::gold));
}

void MenuUI::RefreshCloverTM() {
  if (cloverTM) cloverTM->text = fmt::format("{}", SavedInt(&GameData::clover));
}

void MenuUI::NotifyNewChallenge(bool active) {
  if (Object* dot = challengeDot.get()) dot->SetActive(active);
}

// Flights run in the local space of their parent, the home page, so a counter's world position has
// to be converted first. With no object or no page the result is the origin.
glm::vec3 MenuUI::InHomeSpace(const Object* o) const {
  HomeContent* page = home.get();
  if (!o || !page) return glm::vec3(0.0f);
  return page->transform()->InverseTransformPoint(o->transform().position());
}

void MenuUI::ShowGainResources() {
  // Cleared before anything can return, so one gain is shown once at most.
  if (Store()) Store()->Set(&GameData::showGainResources, false);
  HomeContent* page = home.get();
  if (!page) return;
  Object* golds = Instantiate(goldsTrans, page->gameObject());
  Object* clover = Instantiate(cloverTrans, page->gameObject());
  if (golds) {
    // Both are placed before they are animated, since the animations read these positions as their
    // starting points.
    golds->transform().SetLocalPosition(glm::vec3(-75, 0, 0));
    golds->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  if (clover) {
    clover->transform().SetLocalPosition(glm::vec3(75, 0, 0));
    clover->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  AnimatedClover(clover);
  AnimatedGolds(golds);
}

// The clover pops up to 0.6 in 0.2 seconds, then flies for the set duration while shrinking to
// 0.25 in the first 0.6 seconds. With the default 1.2 it lands after 1.4 seconds, and only then
// does the counter take the saved amount.
void MenuUI::AnimatedClover(Object* clover) {
  if (!clover) return;
  Transform* t = &clover->transform();
  t->SetLocalScale(glm::vec3(0.0f));
  const glm::vec3 s = t->localPosition();
  const glm::vec3 e = InHomeSpace(cloverEndTrans.get());
  Handle<MenuUI> self(this);
  Handle<Object> h(clover);
  NewSequence()
      .Append(TweenScale(t, 0.6f, 0.2f))
      .Append(FlightTween(t, s, e, flightUnit, duration).SetEase(Ease::InQuad))
      .Join(TweenScale(t, 0.25f, 0.6f).SetEase(Ease::InCubic))
      .AppendCallback([self, h] {
        if (!self) return;
        if (Object* fx = self->effect.get()) fx->SetActive(true);
        PlaySfx(SFX_NAME::COLLECT);
        if (Object* o = h.get()) {
          o->SetActive(false);
          Destroy(o);
        }
        self->RefreshCloverTM();
        LightHaptic();
        // The new clover may afford the next sticker.
        if (StickerManager* stickers = StickerManager::Instance()) stickers->CheckStickerAvailible();
      })
      .SetTarget(clover);
}

void MenuUI::AnimatedGolds(Object* golds) {
  if (!golds) return;
  Transform& group = golds->transform();
  // The pieces are children of the group, so the target is converted to the group's space. Without
  // an end object the group's own position is used, which comes out as its origin.
  const glm::vec3 e =
      group.InverseTransformPoint(goldsEndTrans ? goldsEndTrans->transform().position() : group.position());
  const std::vector<Transform*> pieces = group.children();
  Handle<MenuUI> self(this);
  Handle<Object> groupHandle(golds);
  for (size_t i = 0; i < pieces.size(); ++i) {
    Transform* t = pieces[i];
    // The piece's place in the prefab is read before it is moved to the centre; the piece first
    // bursts out to that place and flies on from there.
    const glm::vec3 s = t->localPosition();
    t->SetLocalScale(glm::vec3(0.0f));
    t->SetLocalPosition(glm::vec3(0.0f));
    Handle<Object> piece(t->gameObject());
    // Pieces start 0.05 seconds apart and take equally long, so the last one also lands last, and
    // it alone removes the group and updates the counter. With five pieces and the default
    // duration that is 0.2 + 0.3 + 1.2 = 1.7 seconds.
    const bool last = i + 1 == pieces.size();
    NewSequence()
        .AppendInterval(0.05f * static_cast<float>(i))
        .Append(TweenScale(t, 2.0f, 0.2f))
        .Join(TweenLocalMove(t, s, 0.3f).SetEase(Ease::OutQuad))
        .Append(FlightTween(t, s, e, flightUnit, duration).SetEase(Ease::InBack))
        .Join(TweenScale(t, 1.0f, 1.0f).SetEase(Ease::InBack))
        .AppendCallback([self, piece, groupHandle, last] {
          PlaySfx(SFX_NAME::COLLECT);
          if (Object* p = piece.get()) p->SetActive(false);
          if (!self) return;
          if (Object* fx = self->effect2.get()) fx->SetActive(true);
          if (!last) return;
          if (Object* g = groupHandle.get()) Destroy(g);
          self->RefreshGoldTM();
          LightHaptic();
        })
        .SetTarget(t->gameObject());
  }
}

void MenuUI::CheckShowSticker() {
  // The level must be exactly 2; a player already past it no longer gets this opening.
  if (SavedInt(&GameData::unlockedLevel) != 2 || SavedBool(&GameData::isShowSticker)) return;
  // The opening holds the screen for the sticker tutorial; without the sticker feature there is
  // nothing to hold it for.
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->GetUI("StickerUI") || !StickerManager::Instance()) return;
  StickerOpening().Forget();
}

// Holds input during the wait and releases it before the tutorial's first step. The manager is
// looked up again because it may have gone in the meantime.
Task<> MenuUI::StickerOpening() {
  SetBlock(true);
  co_await Wait(1500);
  SetBlock(false);
  if (StickerManager* stickers = StickerManager::Instance()) stickers->TutorialStickerMove(1);
}

void MenuUI::CheckShowTheme() {
  // Opens at level 9 exactly and only while the flag is clear; the flag is read here, not set.
  if (SavedInt(&GameData::unlockedLevel) == 9 && !SavedBool(&GameData::isShowTheme)) Select(MENU_TAB::THEMES);
}

void MenuUI::CheckAchivement() {
  if (SavedInt(&GameData::unlockedLevel) == 11 && !SavedBool(&GameData::isShowAchivement))
    Select(MENU_TAB::DAILY);
}

void MenuUI::CheckShowShop() {
  if (SavedInt(&GameData::unlockedLevel) != 13 || SavedBool(&GameData::isShowShop)) return;
  // Saved before the tab opens, so the shop is brought up this way only once. The level must be
  // exactly 13: at 14 with the flag still clear nothing opens.
  if (Store()) Store()->Set(&GameData::isShowShop, true);
  Select(MENU_TAB::SHOP);
}

}  // namespace qm
