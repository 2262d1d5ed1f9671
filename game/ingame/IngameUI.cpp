#include "game/ingame/IngameUI.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/board/GameManager.h"
#include "game/ingame/Tutorial.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void IngameUI::SetTool(std::vector<Handle<Object>>& list, int index, bool on) {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) list[index]->SetActive(on);
}

void IngameUI::EnableTools(int num) { SetTool(tools, num, true); }

Button* IngameUI::ToolButton(int index) const {
  if (index < 0 || index >= static_cast<int>(tools.size()) || !tools[index]) return nullptr;
  return tools[index]->GetComponent<Button>();
}

void IngameUI::AfterFirstDrop() {
  // Level 7's first drop schedules the freeze tutorial, once for good.
  GameManager* gm = GameManager::Instance();
  auto* store = DataPersistenceManager::Instance();
  if (gm && gm->CurrentLevel() == 7 && store && !store->Get(&GameData::isTutFreeze)) {
    FreezeTutorialLater().Forget();
    store->Set(&GameData::isTutFreeze, true);
  }
}

bool IngameUI::StillInLevel(int visit) const { return visit == _visit && gameObject()->activeInHierarchy(); }

Task<> IngameUI::FreezeTutorialLater() {
  const int visit = _visit;
  co_await Wait(10000);
  if (!StillInLevel(visit)) co_return;
  if (Tutorial* tut = tutorial.get()) {
    tut->Init();
    tut->DoTutorialFreeze();
  }
}

void IngameUI::GateBoosters(int level) {
  // A booster tutorial belongs to the level it was shown in: one left unfinished, or still to come
  // when its level was left, must not cover the next level's buttons.
  ++_visit;
  if (Tutorial* tut = tutorial.get()) tut->Dismiss();
  SetTool(tools, 0, level > 4);
  SetTool(toolsFake, 0, level < 4);
  SetTool(tools, 1, level > 7);
  SetTool(toolsFake, 1, level < 7);
}

Task<> IngameUI::AfterBackdrop(int level) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
  co_await Wait(200);
  auto* store = DataPersistenceManager::Instance();
  if (!store) co_return;
  if (level == 4 && !store->Get(&GameData::isTutHammer)) {
    Handle<Tutorial> tut = tutorial;
    Handle<IngameUI> self(this);
    const int visit = _visit;
    NewSequence().SetTarget(gameObject()).AppendInterval(0.8f).AppendCallback([tut, self, visit] {
      if (!tut || !self || !self->StillInLevel(visit)) return;
      tut->Init();
      tut->DoTutorialHammer();
    });
    store->Set(&GameData::isTutHammer, true);
  } else if (level == 4) {
    EnableTools(0);
    SetTool(toolsFake, 0, false);
  }
  if (level == 7 && store->Get(&GameData::isTutFreeze)) {
    EnableTools(1);
    SetTool(toolsFake, 1, false);
  }
}

void IngameUI::CompletionHaptic() { MediumHaptic(); }

}  // namespace qm
