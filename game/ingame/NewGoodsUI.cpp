/*
 * Runs the reveal as a chain: Show resets the chest and fades the panel in, the chest then plays
 * a1 on track 0, and that track's Complete event starts the items flying in and, 600 ms later, the
 * button growing. unlockNum picks the parent of the items, so it has to be set before a1 ends.
 * currentParent remembers that parent for Hide and the next Show to switch off.
 */
#include "game/ingame/NewGoodsUI.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void NewGoodsUI::Start() {
  if (!chestGraphic) return;
  _completeToken = chestGraphic->state().Complete.Subscribe([this](const TrackEntry& e) {
    // a2 loops on track 1 and completes there too; without this test its loops would start the
    // reveal again.
    if (e.trackIndex != 0) return;
    if (chestGraphic) chestGraphic->state().SetAnimation(1, "a2", true);
    ShowUnlockItems();
  });
  _listening = true;
}

void NewGoodsUI::OnDestroy() {
  if (_listening && chestGraphic) chestGraphic->state().Complete.Unsubscribe(_completeToken);
  _listening = false;
}

Object* NewGoodsUI::Entry(const std::vector<Handle<Object>>& list, int index, const char* listName) const {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) return list[index].get();
  Log::Error("NewGoodsUI: {} has no entry {} (it holds {})", listName, index, list.size());
  return nullptr;
}

// A row with afterLevel 5 matches unlockedLevel 6; if two rows match, the first one wins.
int NewGoodsUI::UnlockNumForNextLevel(int unlockedLevel) const {
  for (const LevelReveal& r : levelReveals)
    if (r.afterLevel + 1 == unlockedLevel) return r.unlockNum;
  return -1;
}

void NewGoodsUI::Show() {
  if (currentParent) currentParent->SetActive(false);
  PlaySfx(SFX_NAME::UNLOCKGOODS);
  gameObject()->SetActive(true);
  if (btnRect) btnRect->transform()->SetLocalScale(glm::vec3(0.0f));
  if (chestGraphic) {
    chestGraphic->state().ClearTracks();
    chestGraphic->skeleton().SetToSetupPose();
    chestGraphic->ApplyNow();
  }
  if (cg) cg->alpha = 0.0f;
  Handle<SkeletonGraphic> chest = chestGraphic;
  Sequence s = NewSequence();
  s.SetTarget(this);
  if (CanvasGroup* group = cg.get())
    s.Append(TweenFloat(
        group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 1.0f, 0.5f));
  s.AppendCallback([chest] {
    if (chest) chest->state().SetAnimation(0, "a1", false);
  });
}

void NewGoodsUI::ShowUnlockItems() { ShowUnlockItemsTask(true).Forget(); }

void NewGoodsUI::ShowUnlockChallengeItems() { ShowUnlockItemsTask(false).Forget(); }

Task<> NewGoodsUI::ShowUnlockItemsTask(bool chooseChallengeGroup) {
  Object* parent = Entry(listUnlockParent, unlockNum, "listUnlockParent");
  currentParent = parent;
  if (parent) {
    parent->SetActive(true);
    if (unlockNum != kChallengeParent || !chooseChallengeGroup) {
      FlyInChildren(parent);
    } else {
      Object* chosen = ChallengeGroup(true);
      // Leaves just the chosen group on; when none was found, chosen is null and every group is
      // switched off.
      for (auto& g : listChallengeUnlockGroups)
        if (Object* group = g.get()) group->SetActive(group == chosen);
      if (chosen) FlyInChildren(chosen);
    }
  }
  // Item k starts after 0.1 * k s and lands 0.3 s later, so the fourth (k = 3) is home at 0.6 s,
  // as the button appears. The button comes even when no parent was found.
  co_await Wait(600);
  if (btnRect) TweenScale(btnRect->transform(), glm::vec3(1.0f, 1.0f, 0.0f), 0.3f).SetEase(Ease::OutBack);
}

Object* NewGoodsUI::ChallengeGroup(bool logMissing) const {
  auto* store = DataPersistenceManager::Instance();
  const int c = store ? store->Get(&GameData::challengeLevel) : 0;
  // challengeLevel counts from 1: with three groups, 1 to 3 give indexes 0 to 2, while 0 and 4
  // give null.
  if (c >= 1 && c <= static_cast<int>(listChallengeUnlockGroups.size()) && listChallengeUnlockGroups[c - 1])
    return listChallengeUnlockGroups[c - 1].get();
  if (logMissing)
    Log::Error("NewGoodsUI: challengeLevel {} has no group of items (there are {}); skipping it", c,
               listChallengeUnlockGroups.size());
  return nullptr;
}

void NewGoodsUI::FlyInChildren(Object* parent) {
  const auto& children = parent->transform().children();
  for (size_t k = 0; k < children.size(); ++k) {
    Transform* t = children[k];
    // Has to come before the item is moved below; try_emplace leaves a place stored earlier as it
    // is.
    const glm::vec3 p = _restPos.try_emplace(t->gameObject(), t->localPosition()).first->second;
    KillTweens(t);
    t->SetLocalScale(glm::vec3(0.0f));
    t->SetLocalPosition(glm::vec3(0.0f, -600.0f, 100.0f));
    glm::vec3 spin = formatEulerAngle;
    Handle<Object> child(t->gameObject());
    seq = NewSequence();
    seq.SetTarget(t->gameObject())
        .AppendInterval(0.1f * static_cast<float>(k))
        .Append(TweenLocalMove(t, p, 0.3f))
        .Join(TweenScale(t, 90.0f, 0.3f))
        .AppendCallback([child, spin] {
          if (!child) return;
          // Each loop adds to the last: with the default of 3 on y that is 30 a second, with no
          // end until killed.
          TweenLocalRotate(&child->transform(), spin, 0.1f).SetRelative().SetLoops(-1, LoopType::Incremental);
        });
  }
}

// In a challenge reveal the items that flew in are the group's children, not the parent's, so the
// tweens of both sets are killed.
void NewGoodsUI::Hide() {
  Object* parent = currentParent.get();
  if (parent) {
    parent->SetActive(false);
    for (Transform* t : parent->transform().children()) KillTweens(t);
  }
  // After a numbered level the saved challenge may have no group (0 before any challenge): logged.
  if (Object* group = ChallengeGroup(true))
    for (Transform* t : group->transform().children()) KillTweens(t);
  gameObject()->SetActive(false);
}

}  // namespace qm
