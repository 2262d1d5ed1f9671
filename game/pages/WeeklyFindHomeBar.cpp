/*
 * Draws whatever the manager passes in and keeps no progress of its own. ShowReward sets
 * currentReward, which PlayRewardAnim later lifts away, so it has to run first. The fill goes
 * through one tween, tweenBar, which is stopped before a new value is set.
 */
#include "game/pages/WeeklyFindHomeBar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

// An index outside the list hides all the models.
void WeeklyFindHomeBar::ShowModel(int model) {
  for (size_t i = 0; i < models.size(); ++i)
    if (Object* m = models[i].get()) m->SetActive(static_cast<int>(i) == model);
}

glm::vec3 WeeklyFindHomeBar::RewardScale(Object* reward) {
  // Each reward's own scale, remembered the first time so a grow never starts from a shrunk one.
  if (_rewardScales.size() != rewards.size()) {
    _rewardScales.clear();
    for (auto& r : rewards) _rewardScales.push_back(r ? r->transform().localScale() : glm::vec3(1.0f));
  }
  for (size_t i = 0; i < rewards.size(); ++i)
    if (rewards[i].get() == reward) return _rewardScales[i];
  return glm::vec3(1.0f);
}

// A tier past the last reward leaves currentReward empty, and PlayRewardAnim then does nothing.
void WeeklyFindHomeBar::ShowReward(int tier, const std::string& label) {
  currentReward = Handle<Object>();
  for (size_t i = 0; i < rewards.size(); ++i) {
    Object* r = rewards[i].get();
    if (!r) continue;
    // Must be asked before the scale is set to 0 below, since the first call records the scales as
    // they stand.
    const glm::vec3 own = RewardScale(r);
    const bool shown = static_cast<int>(i) == tier;
    r->SetActive(shown);
    if (!shown) continue;
    currentReward = r;
    KillTweens(&r->transform());
    r->transform().SetLocalScale(glm::vec3(0.0f));
    TweenScale(&r->transform(), own, 0.3f);
  }
  const bool complete = tier > 6;
  if (Object* b = bannerGO.get()) b->SetActive(!complete);
  if (Object* t = completeTickGO.get()) t->SetActive(complete);
  if (rewardAmountTM) rewardAmountTM->text = label;
}

void WeeklyFindHomeBar::ShowProgress(int count, int goal, bool animated) {
  if (progressTM) progressTM->text = fmt::format("{} / {}", std::min(count, goal), goal);
  // 6 of 15 fills 0.4; a goal of 0 gives an empty bar instead of a division by zero.
  const float fill = goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 0.0f;
  Image* bar = progressBar.get();
  if (!bar) return;
  if (animated) {
    tweenBar.Kill();
    tweenBar = TweenFillAmount(bar, fill, 1.0f);
  } else {
    SetFillNow(fill);
  }
}

void WeeklyFindHomeBar::SetFillNow(float fill) {
  // A tween still running would overwrite the value set here on its next step.
  tweenBar.Kill();
  if (Image* bar = progressBar.get()) bar->SetFillAmount(fill);
}

void WeeklyFindHomeBar::ShowComplete() {
  SetTimeText("COMPLETE WEEKLY");
  if (rewardAmountTM) rewardAmountTM->text = "";
  SetFillNow(1.0f);
  if (progressTM) progressTM->text = "Full";
  if (Object* t = completeTickGO.get()) t->SetActive(true);
  if (Object* b = bannerGO.get()) b->SetActive(false);
}

void WeeklyFindHomeBar::SetTimeText(const std::string& text) {
  if (timeCounterTM) timeCounterTM->text = text;
}

// The reward takes 0.8 + 0.2 + 0.6 = 1.6 s, which fits in the 2 s the manager waits before it
// redraws the bar.
void WeeklyFindHomeBar::PlayRewardAnim() {
  Object* reward = currentReward.get();
  if (!reward) return;
  Transform* t = &reward->transform();
  const glm::vec3 oldPos = t->localPosition();
  // The remembered scale, not the current one, as ShowReward may still be growing the reward from
  // 0.
  const glm::vec3 oldScale = RewardScale(reward);
  Handle<Object> r(reward);
  Handle<Object> rays = lightTrans;
  KillTweens(t);
  NewSequence()
      .SetTarget(t)
      .Append(TweenLocalMoveY(t, 100.0f, 0.8f).OnUpdate([r, rays] {
        if (r && rays) rays->transform().SetPosition(r->transform().position());
      }))
      .AppendInterval(0.2f)
      .Append(TweenScale(t, 0.0f, 0.6f))
      .AppendCallback([r, oldPos, oldScale] {
        if (!r) return;
        // Position and scale go back before it is hidden, so the same object is ready for a later
        // ShowReward.
        r->transform().SetLocalPosition(oldPos);
        r->transform().SetLocalScale(oldScale);
        r->SetActive(false);
      });
  if (Object* light = rays.get()) {
    Transform* lt = &light->transform();
    KillTweens(lt);
    light->SetActive(true);
    lt->SetLocalScale(glm::vec3(0.0f));
    // Adds 9 degrees every 0.1 s, a quarter turn each second, and has no end of its own.
    TweenLocalRotate(lt, glm::vec3(0, 0, 9), 0.1f).SetRelative().SetLoops(-1, LoopType::Incremental);
    NewSequence()
        .Append(TweenScale(lt, 1.5f, 0.3f))
        .AppendInterval(0.8f)
        .Append(TweenScale(lt, 0.0f, 0.3f))
        .AppendCallback([rays] {
          if (!rays) return;
          // Stops the endless turning, which would otherwise go on while the rays are hidden.
          KillTweens(&rays->transform());
          rays->SetActive(false);
        });
  }
  if (progressTM) ShakeScale(progressTM->transform(), 0.2f, 1.0f, 10, 90.0f, true);
}

void WeeklyFindHomeBar::OnClick() {
  PlaySfx(SFX_NAME::CLICK);
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("WeeklyFindUI");
}

}  // namespace qm
