/*
 * Decides which booster buttons a numbered level offers and when a booster's tutorial plays.
 * GateBoosters starts a new visit and sets the buttons by level; AfterBackdrop deals with a
 * booster whose unlock level is the current one, and AfterFirstDrop with tutorials that wait for a
 * drop. A delayed tutorial remembers the visit it was scheduled in and gives up if _visit has
 * moved on.
 */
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

// An index outside the list or an empty handle is ignored, so callers can pass a booster's index
// without checking how many objects are set.
void IngameUI::SetTool(std::vector<Handle<Object>>& list, int index, bool on) {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) list[index]->SetActive(on);
}

void IngameUI::EnableTools(int num) { SetTool(tools, num, true); }

Button* IngameUI::ToolButton(int index) const {
  if (index < 0 || index >= static_cast<int>(tools.size()) || !tools[index]) return nullptr;
  return tools[index]->GetComponent<Button>();
}

void IngameUI::AfterFirstDrop() {
  // A tutorial cued by the first drop of its unlock level is scheduled then, once for good.
  GameManager* gm = GameManager::Instance();
  auto* store = DataPersistenceManager::Instance();
  if (!gm || !store) return;
  for (const BoosterDef& def : Boosters()) {
    if (def.cue != TutorialCue::AfterFirstDrop || gm->CurrentLevel() != def.unlockLevel ||
        store->Get(def.tutorialSeen))
      continue;
    TutorialLater(def).Forget();
    // The flag is set when the tutorial is scheduled, not when it plays, so a further drop during
    // the delay does not schedule it twice.
    store->Set(def.tutorialSeen, true);
  }
}

bool IngameUI::StillInLevel(int visit) const { return visit == _visit && gameObject()->activeInHierarchy(); }

Task<> IngameUI::TutorialLater(const BoosterDef& def) {
  // Noted before the wait: if another level is shown meanwhile, _visit has gone from 3 to 4, say,
  // and the tutorial is dropped.
  const int visit = _visit;
  co_await Wait(def.cueDelayMs);
  if (!StillInLevel(visit)) co_return;
  if (Tutorial* tut = tutorial.get()) {
    tut->Init();
    tut->DoTutorial(def);
  }
}

void IngameUI::GateBoosters(int level) {
  // A booster tutorial belongs to the level it was shown in: one left unfinished, or still to come
  // when its level was left, must not cover the next level's buttons.
  ++_visit;
  if (Tutorial* tut = tutorial.get()) tut->Dismiss();
  for (const BoosterDef& def : Boosters()) {
    // Both comparisons are strict. With unlock level 5, level 4 shows the placeholder, level 6 the
    // button and level 5 neither, which leaves that case to AfterBackdrop.
    SetTool(tools, BoosterIndex(def), level > def.unlockLevel);
    SetTool(toolsFake, BoosterIndex(def), level < def.unlockLevel);
  }
}

Task<> IngameUI::AfterBackdrop(int level) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
  co_await Wait(200);
  auto* store = DataPersistenceManager::Instance();
  if (!store) co_return;
  for (const BoosterDef& def : Boosters()) {
    if (level != def.unlockLevel) continue;
    // A row without a seen flag or a cue has no tutorial to wait for and counts as seen. Those
    // tests come first, so the save is not asked about a missing flag.
    const bool seen = !def.tutorialSeen || def.cue == TutorialCue::None || store->Get(def.tutorialSeen);
    // An unseen booster cued by the first drop matches neither branch and stays as it is until
    // AfterFirstDrop schedules its tutorial.
    if (!seen && def.cue == TutorialCue::AfterShow) {
      Handle<Tutorial> tut = tutorial;
      Handle<IngameUI> self(this);
      const int visit = _visit;
      const BoosterDef* row = &def;
      NewSequence()
          .SetTarget(gameObject())
          .AppendInterval(static_cast<float>(def.cueDelayMs) / 1000.0f)
          .AppendCallback([tut, self, visit, row] {
            // The delay can outlast the tutorial, the HUD or the visit, so all three are checked
            // before anything is shown.
            if (!tut || !self || !self->StillInLevel(visit)) return;
            tut->Init();
            tut->DoTutorial(*row);
          });
      store->Set(def.tutorialSeen, true);
    } else if (seen) {
      EnableTools(BoosterIndex(def));
      SetTool(toolsFake, BoosterIndex(def), false);
    }
  }
}

void IngameUI::CompletionHaptic() { MediumHaptic(); }

}  // namespace qm
