/*
 * Runs a level's heads-up display: the clock, the booster buttons, the effects of a match, and the
 * hand-over once the board is complete. ShowAction has GameManager set up the board, then fills
 * the labels from the save. The clock stands still until a good is released, and from then
 * FixedUpdate counts it down to the time-up. Freezes, replays, dialogs and hiding steer the clock
 * through timerIsRunning, so a change to one must respect the others. Timed booster tasks are
 * bound to _boosterWork, which a replay or a hide renews so that they cannot act on the next
 * level.
 */
#include "game/ingame/LevelHud.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Countdown.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/BuyMoreUI.h"
#include "game/ingame/LevelExit.h"
#include "game/ingame/NotifyTimeUpUI.h"
#include "game/ingame/SettingIngameUI.h"
#include "game/ingame/ShelfHint.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/SfxManager.h"
#include "game/ui/ScreenToCanvas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

// Null when there is no persistence manager; callers test it and fall back to zero or skip the
// write.
DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }

void SetText(const Handle<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

void SetActive(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Badges are shown and hidden by their parent object, not by the label or animation itself. A
// missing component or a parentless one gives null, which SetActive above accepts, so the two
// calls chain without a test between them.
Object* ParentOf(const Component* c) {
  if (!c) return nullptr;
  Transform* p = c->gameObject()->transform().parent();
  return p ? p->gameObject() : nullptr;
}

}  // namespace

// The cast gives null when the board's current HUD is not a LevelHud, so callers must test the
// result.
LevelHud* LevelHud::ShownHud() {
  GameManager* gm = GameManager::Instance();
  return gm ? dynamic_cast<LevelHud*>(gm->ShownHud()) : nullptr;
}

void LevelHud::HideShownHud() {
  UIManager* ui = UIManager::Instance();
  if (LevelHud* hud = ShownHud(); hud && ui) ui->Hide(hud->gameObject()->name());
}

// The key comes from the mode, so the same call reads the level number on one HUD and the
// challenge number on the other. Without a store it is 0.
int LevelHud::SavedLevel() const { return Store() ? Store()->Get(Mode().saveKey) : 0; }

// The callbacks capture a bare this, so each subscription made here needs its match in OnDestroy.
// _listening records that Start has run; without it, OnDestroy would unsubscribe tokens that were
// never handed out.
void LevelHud::Start() {
  if (completeAnim) {
    _completeToken =
        completeAnim->state().Complete.Subscribe([this](const TrackEntry&) { OnCompleteAnimEnded(); });
  }
  if (freezeAnim) _freezeToken = freezeAnim->state().Complete.Subscribe([](const TrackEntry&) {});
  _releasedToken = GameManager::OnGoodReleased.Subscribe([this](int) { OnGoodReleased(); });
  // The fold event is static and reaches each HUD that has started, so only the one on show
  // answers it.
  _foldToken = SettingIngameUI::OnFoldStrip.Subscribe([this] {
    if (ShownHud() == this) OnCloseSetting();
  });
  _listening = true;
  // The strip's buttons wait stacked behind the settings button.
  if (ingameBtnList.size() > 1 && ingameBtnList[1]) {
    glm::vec3 at = ingameBtnList[1]->gameObject()->transform().localPosition();
    for (auto& b : listSettingBtn)
      if (b) b->gameObject()->transform().SetLocalPosition(at);
  }
}

void LevelHud::OnDestroy() {
  if (!_listening) return;
  if (completeAnim) completeAnim->state().Complete.Unsubscribe(_completeToken);
  if (freezeAnim) freezeAnim->state().Complete.Unsubscribe(_freezeToken);
  GameManager::OnGoodReleased.Unsubscribe(_releasedToken);
  SettingIngameUI::OnFoldStrip.Unsubscribe(_foldToken);
  _listening = false;
}

// Does nothing while the clock runs, so the first drop of a level gets through and later ones do
// not. In a mode where a freeze holds the timer, a drop during the freeze leaves the clock stopped
// but still calls AfterFirstDrop. That hook can therefore run more than once in a level, as it can
// after AddTime has stopped the clock.
void LevelHud::OnGoodReleased() {
  if (timerIsRunning || !gameObject()->activeInHierarchy()) return;
  if (!isFreeze || !Mode().freezeHoldsTimer) timerIsRunning = true;
  AfterFirstDrop();
}

void LevelHud::TimeRemaining(float secondsLeft) {
  _timeRemaining = secondsLeft;
  ConvertTimeToText(secondsLeft);
}

void LevelHud::ConvertTimeToText(float t) {
  // The countdown's last step can take the time just below zero before the time-out sets it to 0;
  // the label never shows a negative clock ("-1:-1").
  t = static_cast<float>(ClampCountdownSeconds(t));
  // Both parts round down: 125.7 seconds reads "02:05", and 59.9 reads "00:59".
  minutes = std::floor(t / 60.0f);
  seconds = std::floor(std::fmod(t, 60.0f));
  SetTimeText(fmt::format("{:02}:{:02}", static_cast<int>(minutes), static_cast<int>(seconds)));
}

void LevelHud::SetLevelLabel(const std::string& text) {
  _levelText = text;
  SetText(levelTM, text);
}

void LevelHud::SetTimeText(const std::string& text) {
  _timeText = text;
  SetText(timeTM, text);
}

// Called before FixedUpdate tests timerIsRunning, because a freeze stops the timer while its own
// seconds must go on counting down here.
void LevelHud::ShowTimeSigns() {
  if (isFreeze) _freezeLeft = std::max(0.0f, _freezeLeft - Time::deltaTime());
  if (Text* left = freezeLeftTM.get()) {
    // The label sits on its own badge; the badge shows only while a freeze runs.
    Transform* badge = left->transform()->parent();
    (badge ? badge->gameObject() : left->gameObject())->SetActive(isFreeze);
    // Rounded up, so 19.2 seconds left reads "20". The floor of 1 keeps the label from reading "0"
    // in the moment before the freeze task clears isFreeze.
    if (isFreeze) SetText(freezeLeftTM, fmt::format("{}", std::max(1, int(std::ceil(_freezeLeft)))));
  }
  // From ten seconds left the clock turns red and beats once a second, biggest as a second begins.
  const bool hurry = timerIsRunning && _timeRemaining > 0 && _timeRemaining <= kHurrySeconds;
  if (Text* t = timeTM.get()) t->color = isFreeze ? kFrozenColor : hurry ? kHurryColor : kTimeColor;
  if (RectTransform* card = timerCard.get()) {
    // The fraction of the current second, cubed, falls off fast. At 9.9 left it is 0.9 cubed,
    // 0.729, and the card is drawn at about 1.10; at 9.1 it is 0.001 and the card is back to
    // nearly 1.
    const float beat = hurry ? std::pow(_timeRemaining - std::floor(_timeRemaining), 3.0f) : 0.0f;
    card->transform()->SetLocalScale(glm::vec3(1.0f + 0.14f * beat, 1.0f + 0.14f * beat, 1.0f));
  }
}

void LevelHud::FixedUpdate() {
  ShowTimeSigns();
  if (!timerIsRunning) return;
  // The player cannot play under a full-screen advert: its seconds are not the level's.
  if (AdsManager* ads = AdsManager::Instance(); ads && ads->FullScreenShowing()) return;
  if (_timeRemaining > 0) {
    TimeRemaining(_timeRemaining - Time::deltaTime());
  } else {
    // TimeRemaining writes "00:00" to the label, so "Time out!" has to be set after it or it would
    // be overwritten at once.
    TimeRemaining(0);
    timerIsRunning = false;
    SetTimeText("Time out!");
    // The time-up dialog offers the ways on; a freeze is none of them.
    HideFreezeHint();
    if (GameManager* gm = GameManager::Instance()) gm->Timeup();
    int level = Store() ? Store()->Get(&GameData::unlockedLevel) : 0;
    Analytics::Instance().LogEvent(fmt::format("time_up_{}", level));
  }
  // The activeSelf test starts the arrow once. Without it, the tween would be killed and restarted
  // on each step of the last 30 seconds.
  if (timerIsRunning && Mode().showsFreezeHint && _timeRemaining <= 30 && freezeArrowTrans &&
      !freezeArrowTrans->gameObject()->activeSelf())
    RecommendFreezeOption();
  GameManager* gm = GameManager::Instance();
  // Stopping the timer also keeps this from running again on the next step, since FixedUpdate then
  // returns early. The clock stays stopped until something restarts it, such as the next released
  // good.
  if (_timeRemaining <= 61 && notifyTimeUpUI && !notifyTimeUpUI->isShowOnce && gm &&
      gm->CurrentLevel() >= 20) {
    timerIsRunning = false;
    if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("NotifyTimeUpUI");
  }
}

Task<> LevelHud::ShowAction() {
  if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayMusic(true);
  // Comes before SavedLevel is read below, so that the label, the start time and the booster gates
  // follow the level the set-up has chosen.
  if (GameManager* gm = GameManager::Instance()) gm->StartMode(Mode());
  if (ShelfHint* hint = shelfHint.get()) hint->Arm();
  // After the board set-up: the banner rule reads the level number, which the set-up has just set.
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadBanner();
  // ShowCompleteAnim hides these elements when a level is won, so they have to be brought back for
  // the next one.
  for (auto& e : uiElems) SetActive(e.get(), true);
  SetActive(ParentOf(completeAnim.get()), false);
  int level = SavedLevel();
  // Sets the clock without starting it; the first released good does that in OnGoodReleased.
  TimeRemaining(Mode().StartTime(level));
  SetLevelLabel(Mode().Label(level));
  StartWithNoStars();
  for (const BoosterDef& def : Boosters())
    if (static_cast<size_t>(BoosterIndex(def)) < stockTM.size())
      SetBoosterLabel(stockTM[BoosterIndex(def)], Store() ? Store()->Get(def.stock) : 0);
  if (comboBar) comboBar->SetFillAmount(0);
  SetActive(ParentOf(comboTM.get()), false);
  if (notifyTimeUpUI) notifyTimeUpUI->isShowOnce = false;
  GateBoosters(level);
  rand = Random::Shared().Next(0, 3);
  // The backdrop is the background the player chose on the backgrounds page.
  ChangeBackground(Store() ? Store()->Get(&GameData::currentBackground) : 0);
  co_await AfterBackdrop(level);
}

// Clearing timerIsRunning is not enough by itself: a freeze still waiting would set it back to
// true when it woke. EndBoosterWork ends that task.
Task<> LevelHud::HideAction() {
  FoldStripIfOpen();
  if (AdsManager* ads = AdsManager::Instance()) ads->DestroyBannerAd();
  timerIsRunning = false;
  EndBoosterWork();
  if (ShelfHint* hint = shelfHint.get()) hint->Hide();
  HideFreezeHint();
  co_return;
}

void LevelHud::SetBoosterLabel(const Handle<Text>& label, int stock) {
  // A stock below zero (a hand-edited save) is as empty as zero: the button offers the top-up.
  SetText(label, stock <= 0 ? std::string("+") : fmt::format("{}", stock));
}

void LevelHud::ButtonInteraction(int time) {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(time);
  LightHaptic();
}

void LevelHud::StopEnableOtherButtonInUI(int time) {
  ++_buttonLocks;
  buttonsEnabled = false;
  Handle<LevelHud> self(this);
  // Locks overlap, so they are counted. If a lock of 400 starts during one of 1000, the count is
  // 2; the shorter ends and leaves 1, and buttonsEnabled stays false until the longer brings it to
  // 0. The handle covers a HUD destroyed before its lock ends.
  ButtonPressPattern::StopEnableOtherButtonInUI(ingameBtnList, time).OnDone([self](bool) {
    if (self && --self->_buttonLocks == 0) self->buttonsEnabled = true;
  });
}

// Leave comes first because it decides whether the level may still end this way. On false nothing
// else has happened yet: no button lock, no advert, no stopped clock.
void LevelHud::OnReset() {
  // A level ends once: no replay of a level that has completed or is being left.
  if (!LevelExit::Leave(LevelExit::kReplay)) return;
  ButtonInteraction(400);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
  timerIsRunning = false;
  EndBoosterWork();
  if (comboBar) comboBar->SetFillAmount(0);
  SetActive(ParentOf(comboTM.get()), false);
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the task falls back to _boosterWork. EndBoosterWork must therefore have
  // run already, since renewing the scope after this would end the replay itself.
  ResetTask(gm ? gm->BoardTasks() : _boosterWork, Handle<LevelHud>(this)).Forget();
}

void LevelHud::StartWithNoStars() {
  // Stars left in the save by a level that never ended (the game closed mid-level) or by the deal
  // a replay gives up belong to no level: a level banks only the stars its own matches make.
  if (Store()) Store()->Set(&GameData::chestStarAmount, 0);
  SetText(starTM, "0");
}

// The HUD may be gone after the wait, so it comes in as a handle and is tested before use.
Task<> LevelHud::ResetTask(const TaskScope&, Handle<LevelHud> hud) {
  co_await Wait(200);
  if (!hud) co_return;
  if (GameManager* gm = GameManager::Instance()) gm->ResetMode(hud->Mode());
  hud->StartWithNoStars();
  hud->TimeRemaining(hud->Mode().StartTime(hud->SavedLevel()));
  // Unlike a level first shown, a replay starts its clock at once. OnGoodReleased then returns
  // early, so the first drop after a replay does not call AfterFirstDrop.
  hud->timerIsRunning = true;
}

void LevelHud::OnHammer() { OnBooster(*BoosterOf(&GameData::hammer)); }

void LevelHud::OnFreezeTime() { OnBooster(*BoosterOf(&GameData::freeze)); }

// Spends from the stock first and then starts the use, because RewardBooster itself leaves the
// stock alone. An empty stock opens the purchase panel for this booster and spends nothing.
void LevelHud::OnBooster(const BoosterDef& def) {
  if (!def.pressEventLevelsOnly || Mode().logsFreezeAds) Analytics::Instance().LogEvent(def.pressEvent);
  const int index = BoosterIndex(def);
  int n = Store() ? Store()->Get(def.stock) : 0;
  if (n <= 0) {
    if (buyMoreUI) {
      buyMoreUI->Init(index);
      buyMoreUI->Show();
    }
    return;
  }
  // A count above zero can only have come from the store, so the pointer needs no second test
  // here.
  Store()->Set(def.stock, n - 1);
  RewardBooster(def);
  // Shows what is left after this use: a stock of 3 becomes "2", and the last one becomes "+",
  // matching SetBoosterLabel for an empty stock.
  if (static_cast<size_t>(index) < stockTM.size())
    SetText(stockTM[index], n == 1 ? std::string("+") : fmt::format("{}", n - 1));
}

void LevelHud::RewardHammer() { RewardBooster(*BoosterOf(&GameData::hammer)); }

void LevelHud::RewardFreeze() { RewardBooster(*BoosterOf(&GameData::freeze)); }

// The task keeps the address of def across its waits, so def must be a lasting table row and not a
// temporary.
void LevelHud::RewardBooster(const BoosterDef& def) { UseTask(_boosterWork, this, &def, true).Forget(); }

void LevelHud::UseFree(const BoosterDef& def) { UseTask(_boosterWork, this, &def, false).Forget(); }

void LevelHud::WatchAdsForHammer() { WatchAdsForBooster(*BoosterOf(&GameData::hammer)); }

void LevelHud::WatchAdsForFreeze() { WatchAdsForBooster(*BoosterOf(&GameData::freeze)); }

void LevelHud::WatchAdsForBooster(const BoosterDef& def) {
  // The advert can end after the HUD has gone, so the reward is given through a handle and dropped
  // if there is no HUD left.
  Handle<LevelHud> self(this);
  const BoosterDef* row = &def;
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd(def.placement, [self, row] {
      if (self) self->RewardBooster(*row);
    });
}

// The button is disabled before the action and enabled again by the last line. If the scope is
// renewed during a wait that line is not reached, and EndBoosterWork enables the button in its
// place. ToolButton may return null, as its default does.
Task<> LevelHud::UseTask(const TaskScope& level, LevelHud* hud, const BoosterDef* def, bool rest) {
  // A use is a use: the stock's, an advert's and the tutorial's free one all count.
  CountUse(*def);
  Button* b = hud->ToolButton(BoosterIndex(*def));
  if (b) b->interactable = false;
  BoosterUse use{def, hud, level.TaskOwner()};
  if (GameManager* gm = GameManager::Instance()) use = gm->BoosterUseOn(*def, hud, level.TaskOwner());
  co_await def->use(use);
  if (rest && def->restMs > 0) co_await Wait(def->restMs);
  if (b) b->interactable = true;
}

Task<> LevelHud::Freeze(int ms, SFX_NAME sound) { return DoFreezeFree(_boosterWork, this, ms, sound); }

// Stops the clock, waits, and starts it again. A wait of 20000 ms puts 20 in _freezeLeft, which
// ShowTimeSigns counts down for the label; the end of the freeze comes from the wait and not from
// that number.
Task<> LevelHud::DoFreezeFree(const TaskScope&, LevelHud* hud, int ms, SFX_NAME sound) {
  PlaySfx(sound);
  if (hud->freezeAnim) {
    hud->freezeAnim->gameObject()->SetActive(true);
    hud->freezeAnim->state().SetAnimation(0, "animation", true);
  }
  hud->timerIsRunning = false;
  hud->isFreeze = true;
  hud->_freezeLeft = static_cast<float>(ms) / 1000.0f;
  co_await Wait(ms);
  if (hud->freezeAnim) hud->freezeAnim->gameObject()->SetActive(false);
  hud->timerIsRunning = true;
  hud->isFreeze = false;
}

// Renewing the scope ends tasks in the middle of a wait, so their closing lines do not run. What
// those lines would have put back is put back here, except timerIsRunning: HideAction and OnReset
// clear it themselves.
void LevelHud::EndBoosterWork() {
  // The frost and the resting buttons go with the level; the timer is the caller's to set.
  _boosterWork.Renew();
  if (isFreeze && freezeAnim) freezeAnim->gameObject()->SetActive(false);
  isFreeze = false;
  _freezeLeft = 0;
  for (const BoosterDef& def : Boosters())
    if (Button* b = ToolButton(BoosterIndex(def))) b->interactable = true;
}

void LevelHud::ShowGameOver() {
  UIManager* ui = UIManager::Instance();
  // Two checks in a row (two moves a moment apart) find the same board: one dialog, one event.
  Object* open = ui ? ui->GetUI("FullSlotUI") : nullptr;
  if (open && open->activeInHierarchy()) return;
  if (ui) ui->ShowDialog("FullSlotUI");
  // The format string is the mode's and known only at run time, hence fmt::runtime. With
  // "full_slot_{0}" and level 12 the event is "full_slot_12".
  Analytics::Instance().LogEvent(fmt::format(fmt::runtime(Mode().fullSlotEvent), SavedLevel()));
}

// Leaves the clock stopped, so the extra minute does not run until the next good is released.
// After a time-out, 0 becomes 60 and "01:00" replaces "Time out!".
void LevelHud::AddTime() {
  timerIsRunning = false;
  TimeRemaining(_timeRemaining + 60);
}

// The number comes from the save and may not fit the list; one out of range is logged and the
// current backdrop stays.
void LevelHud::ChangeBackground(int num) {
  if (num < 0 || num >= static_cast<int>(themeList.size())) {
    Log::Error("{}: no backdrop material {} (the list holds {})", gameObject()->name(), num,
               themeList.size());
    return;
  }
  if (backgroundMesh) backgroundMesh->SetSharedMaterial(themeList[num]);
}

// ---- Effects ----

void LevelHud::UpdateComboStackText(int comboLevel) {
  SetActive(ParentOf(comboTM.get()), comboLevel > 0);
  SetText(comboTM, fmt::format("Combo {}", comboLevel));
  if (comboTM) {
    Transform& t = comboTM->gameObject()->transform();
    // A combo can arrive while the last shake still runs. Ending that shake and resetting the
    // scale to 1 keeps the new one from starting at a distorted size.
    KillTweens(&t);
    t.SetLocalScale(glm::vec3(1.0f));
    // A quarter at most: the label fills its badge, and a fuller shake threw it past the edges.
    ShakeScale(&t, 0.3f, kComboShake, 10, 90.0f, true);
  }
  // Flame and flare belong to combos of 5 and up. A lower level switches them off, so a combo that
  // restarts at 1 does not keep the fire of the one before.
  if (comboLevel < 5) {
    if (comboFlareAnimation) comboFlareAnimation->gameObject()->SetActive(false);
    if (comboAnim) {
      comboAnim->state().SetEmptyAnimation(0, 0.0f);
      comboAnim->gameObject()->SetActive(false);
    }
  } else {
    if (comboAnim) comboAnim->state().SetAnimation(0, "animation", true);
    if (comboFlareAnimation) comboFlareAnimation->gameObject()->SetActive(true);
    if (comboAnim) comboAnim->gameObject()->SetActive(true);
  }
}

void LevelHud::DisplayComboBar(float currentFill) {
  if (comboBar) comboBar->SetFillAmount(currentFill);
}

void LevelHud::StopCombo() { SetActive(ParentOf(comboTM.get()), false); }

// The stars are added to the save at once and the flights are only for show, so a level that ends
// in mid-flight, or a missing star template, loses none. The counter on screen changes as a star
// lands.
void LevelHud::CreateStarFromShelve(Object* shelve, int comboLevel) {
  if (!shelve) return;
  glm::vec2 canvasPos = positionHelper ? positionHelper->convertWorldToCanvasPos(shelve) : glm::vec2(0.0f);
  glm::vec3 s(canvasPos, 0.0f);
  glm::vec3 e = starEndTrans ? starEndTrans->gameObject()->transform().TransformPoint(glm::vec3(0, -50, 0))
                             : glm::vec3(0.0f);
  const float b = -1.0f;
  // Levels up to 3 give one star, 4 to 6 give two, and 7 and up give three.
  int k = comboLevel < 4 ? 1 : (comboLevel <= 6 ? 2 : 3);
  int total = 0;
  if (auto* store = Store()) {
    total = store->AddInt(&GameData::chestStarAmount, k);
  }
  Transform& hud = gameObject()->transform();
  const float m = static_cast<float>(k);
  glm::vec3 p0 = hud.TransformPoint(s);
  // The two control points bend the flight, more widely for more stars. With k = 2 the first lies
  // at the start plus (-1, 3) and the second at the end plus (-2, -3), so a star sets off up and
  // to the left and comes in from below.
  glm::vec3 p1 = p0 + glm::vec3(0.5f * b * m, -1.5f * b * m, 0.0f);
  glm::vec3 p2 = e + glm::vec3(b * m, 1.5f * b * m, 0.0f);
  // Stars leave 0.1 seconds apart. Those of one batch carry the same total, so the first to land
  // already shows the full count.
  for (int i = 0; i < k; ++i) {
    Object* star = starImg ? scene()->Instantiate(starImg, gameObject()) : nullptr;
    if (!star) continue;
    star->transform().SetLocalPosition(s);
    star->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Handle<Object> h(star);
    Handle<Text> counter = starTM;
    seq = NewSequence();
    seq.SetTarget(star)
        .AppendInterval(0.1f * i)
        .AppendCallback([] { PlaySfx(SFX_NAME::PARTICLE); })
        .Append(TweenValue(0.0f, 1.0f, 0.8f,
                           [h, p0, p1, p2, e](float v) {
                             if (h) h->transform().SetPosition(CubicBezierPoint(p0, p1, p2, e, v));
                           })
                    .SetTarget(star))
        .AppendCallback([h, counter, total] {
          if (h) Destroy(h.get());
          PlaySfx(SFX_NAME::STAR_REWARD);
          if (counter) counter->text = fmt::format("{}", total);
        });
  }
}

void LevelHud::CreateStyleFromShelve(Object* shelve, int comboLevel) {
  if (comboLevel <= 2 || !shelve || comboStyles.empty()) return;
  glm::vec2 p = positionHelper ? positionHelper->convertWorldToCanvasPos(shelve) : glm::vec2(0.0f);
  rand = Random::Shared().Next(0, static_cast<int>(comboStyles.size()));
  RectTransform* style = comboStyles[rand].get();
  if (!style) return;
  Object* o = style->gameObject();
  Transform& t = o->transform();
  // The same pop-up may be picked again while it is still moving; old tweens on its transform
  // would pull against the new ones.
  KillTweens(&t);
  o->SetActive(true);
  t.SetLocalScale(glm::vec3(0.0f));
  t.SetLocalPosition(glm::vec3(p.x, p.y, 0.0f));
  Handle<Object> h(o);
  NewSequence()
      .SetTarget(o)
      .Append(TweenScale(&t, 1.0f, 0.1f).SetEase(Ease::OutBack))
      .Append(TweenLocalMoveY(&t, p.y + 60.0f, 0.4f))
      .Append(TweenScale(&t, 0.0f, 0.1f).SetEase(Ease::InBack))
      .AppendCallback([h] {
        if (h) h->SetActive(false);
      });
}

// The backdrop and the dialog are shown separately by OnSetting, so either one still active counts
// as open.
void LevelHud::FoldStripIfOpen() {
  UIManager* ui = UIManager::Instance();
  Object* strip = ui ? ui->GetUI("SettingIngameUI") : nullptr;
  if ((settingBgGO && settingBgGO->activeSelf()) || (strip && strip->activeSelf())) OnCloseSetting();
}

void LevelHud::ShowCompleteAnim() {
  // The strip opened before the final match goes with the HUD's buttons, not on over the menu.
  FoldStripIfOpen();
  PlaySfx(SFX_NAME::COMPLETE);
  SetActive(ParentOf(completeAnim.get()), true);
  if (completeAnim) completeAnim->gameObject()->SetActive(true);
  if (fireworkAnimation) fireworkAnimation->gameObject()->SetActive(true);
  // Played once and not looped: the Complete event leads on to the shelf sweep, and a loop would
  // raise it again on each pass.
  if (completeAnim) completeAnim->state().SetAnimation(0, "animation", false);
  CompletionHaptic();
  for (auto& e : uiElems) SetActive(e.get(), false);
  // With no animation there is no Complete event, and the level would stop here; a timed wait
  // leads to the same OnCompleteAnimEnded.
  if (!completeAnim) CompleteWithoutAnimation().Forget();
}

Task<> LevelHud::CompleteWithoutAnimation() {
  co_await Wait(kCompleteAnimMs);
  OnCompleteAnimEnded();
}

void LevelHud::OnCompleteAnimEnded() {
  if (completeAnim) completeAnim->gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::Instance()) gm->RemoveAllShelve().Forget();
}

void LevelHud::HideFreezeHint() {
  if (!freezeArrowTrans || !freezeArrowTrans->gameObject()->activeSelf()) return;
  // The arrow's tween loops without end, so it has to be killed; hiding the object is not what
  // stops it.
  KillTweens(&freezeArrowTrans->gameObject()->transform());
  freezeArrowTrans->gameObject()->SetActive(false);
}

void LevelHud::RecommendFreezeOption() {
  if (!freezeArrowTrans) return;
  Object* arrow = freezeArrowTrans->gameObject();
  Transform& t = arrow->transform();
  KillTweens(&t);
  arrow->SetActive(true);
  t.SetLocalPosition(glm::vec3(0, 190, 0));  // over the button's middle, as the tutorial's
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  TweenLocalMoveY(&t, 170.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
}

// Works as a toggle. On the second press the backdrop is already active, so OnCloseSetting takes
// down the dialog that was shown just above along with the strip.
void LevelHud::OnSetting() {
  ButtonInteraction(400);
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("SettingIngameUI");
  if (settingBgGO && settingBgGO->activeSelf()) {
    OnCloseSetting();
    return;
  }
  SetActive(settingBgGO.get(), true);
  if (ingameBtnList.size() < 2 || !ingameBtnList[1]) return;
  float y = ingameBtnList[1]->gameObject()->transform().localPosition().y;
  // Button k slides to y - 120k + 100: the first to y - 20, the second to y - 140, the third to y
  // - 260, so they stand 120 apart below the settings button.
  for (size_t k = 1; k <= listSettingBtn.size(); ++k)
    if (RectTransform* b = listSettingBtn[k - 1].get())
      TweenFloat(
          b->gameObject(), [b] { return b->anchoredPosition().y; },
          [b](float v) { b->SetAnchoredPosition(glm::vec2(b->anchoredPosition().x, v)); },
          y - 120.0f * static_cast<float>(k) + 100.0f, 0.3f);
}

// Asks only while a level is really in play: no ending taken, not complete, and shelves on the
// board. The strip is folded first so that it does not stay open around the question.
void LevelHud::OnBack() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->levelEnd() != LevelEnd::None || gm->isCompleteLevel || gm->shelvesList.empty()) return;
  FoldStripIfOpen();
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("ConfirmExitUI");
}

void LevelHud::OnCloseSetting() {
  SetActive(settingBgGO.get(), false);
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("SettingIngameUI");
  if (ingameBtnList.size() < 2 || !ingameBtnList[1]) return;
  RectTransform* settings = RectTransform::Of(ingameBtnList[1]->gameObject());
  // Puts the buttons back behind the settings button, where the next opening slides them out from.
  for (auto& b : listSettingBtn)
    if (b) b->SetAnchoredPosition(settings->anchoredPosition());
}

}  // namespace qm
