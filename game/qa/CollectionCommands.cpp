// What the player collects, through the bridge: the star chest on the home page and its dialog,
// the weekly find (model, tier, counter, goal, both bars as drawn, the countdown), the new-goods
// reveal, and the sticker theme with its button, offers and tutorial.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/NewGoodsUI.h"
#include "game/pages/ChestStarUI.h"
#include "game/pages/ItemSticker.h"
#include "game/pages/MenuUI.h"
#include "game/pages/StickerManager.h"
#include "game/pages/StickerUI.h"
#include "game/pages/ThemeStickerController.h"
#include "game/pages/WeeklyFindHomeBar.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

// Each command finds its manager or screen component, optionally makes it refresh first (rebuild,
// init, show), and hands it to a ...State function that copies what is on display into JSON. A
// missing root object fails the command, while a missing label, image or bar inside it is reported
// as null, 0, false or an absent key. None of the commands steps the engine, so a reply shows the
// state straight after the refresh, and later stages of an animation need a further call once
// frames have run.
nlohmann::json Drawn(const Handle<Text>& t) { return t ? nlohmann::json(t->text) : nlohmann::json(nullptr); }

// Null covers three cases: no UIManager, no such screen, or no T under that screen. Callers get no
// hint which one it was.
template <class T>
T* InCanvas(const char* screen) {
  UIManager* ui = UIManager::Instance();
  Object* o = ui ? ui->GetUI(screen) : nullptr;
  return o ? o->GetComponentInChildren<T>(true) : nullptr;
}

nlohmann::json ChestState(ChestStarBtn& chest) {
  nlohmann::json j;
  j["text"] = Drawn(chest.starChestTM);
  // A fill of 0 can mean an empty bar or no bar image.
  j["fill"] = chest.barImg ? chest.barImg->fillAmount() : 0.0f;
  j["icon"] = chest.chestStarAnim ? chest.chestStarAnim->state().CurrentAnimationName(0) : "";
  j["allowToTouch"] = chest.allowToTouch;
  j["maxStarCount"] = chest.maxStarCount;
  // The button counts as shown only if its parents are active too, whereas the dialog below is
  // judged by its own active flag alone.
  j["shown"] = chest.gameObject()->activeInHierarchy();
  // The "dialog" key is present only when the dialog exists, so its absence differs from "shown"
  // being false.
  if (ChestStarUI* dialog = InCanvas<ChestStarUI>("ChestStarUI"))
    j["dialog"] = {{"shown", dialog->gameObject()->activeSelf()}, {"allowToClose", dialog->allowToClose}};
  return j;
}

// Takes a pointer because either bar may be absent; the whole entry is then null.
nlohmann::json BarState(const WeeklyFindHomeBar* bar) {
  if (!bar) return nullptr;
  nlohmann::json j;
  j["shown"] = bar->gameObject()->activeInHierarchy();
  j["progress"] = Drawn(bar->progressTM);
  j["reward"] = Drawn(bar->rewardAmountTM);
  j["time"] = Drawn(bar->timeCounterTM);
  j["fill"] = bar->progressBar ? bar->progressBar->fillAmount() : 0.0f;
  j["complete"] = bar->completeTickGO && bar->completeTickGO->activeSelf();
  j["banner"] = bar->bannerGO && bar->bannerGO->activeSelf();
  // Both indexes come from the objects that are switched on, not from the manager's model and
  // tier, so a bar that was not refreshed shows up as a difference. -1 means that none is on, and
  // if several are, the last wins: entries 1 and 4 active give 4.
  int model = -1, reward = -1;
  for (size_t i = 0; i < bar->models.size(); ++i)
    if (bar->models[i] && bar->models[i]->activeSelf()) model = static_cast<int>(i);
  for (size_t i = 0; i < bar->rewards.size(); ++i)
    if (bar->rewards[i] && bar->rewards[i]->activeSelf()) reward = static_cast<int>(i);
  j["modelShown"] = model;
  j["rewardShown"] = reward;
  return j;
}

// Puts the saved and the displayed values side by side: "counter" comes from the save,
// "shownCount" from the manager. Without a save store the counter reads 0 and the date is empty.
nlohmann::json WeeklyState(WeeklyFindManager& w) {
  auto* store = DataPersistenceManager::Instance();
  nlohmann::json j;
  j["model"] = w.currentFindModel;
  j["modelGood"] = w.GetCurrentModelIndex();
  j["tier"] = w.currentFindReward;
  j["counter"] = store ? store->Get(&GameData::foundedGoodCounter) : 0;
  j["shownCount"] = w.CurrentFoundedGoodCount();
  j["goal"] = w.maxCount;
  j["countdown"] = w.allowCountDownTime;
  j["timeText"] = w.TimeCounterText();
  j["weeklyDate"] = store ? store->Get(&GameData::weeklyDate) : "";
  j["homeBar"] = BarState(w.homeBar.get());
  j["dialogBar"] = BarState(w.dialogBar.get());
  return j;
}

// Works out which reveal is on screen from the active objects, so unlockNum and "parent" are
// separate facts and may differ.
nlohmann::json NewGoodsState(NewGoodsUI& g) {
  nlohmann::json j;
  j["shown"] = g.gameObject()->activeSelf();
  j["unlockNum"] = g.unlockNum;
  int parent = -1;
  for (size_t i = 0; i < g.listUnlockParent.size(); ++i)
    if (g.listUnlockParent[i] && g.listUnlockParent[i]->activeSelf()) parent = static_cast<int>(i);
  // The internal -1 for "no parent active" is turned into null for the reader.
  j["parent"] = parent >= 0 ? nlohmann::json(parent) : nlohmann::json(nullptr);
  Object* holder = parent >= 0 ? g.listUnlockParent[parent].get() : nullptr;
  j["group"] = nullptr;
  // Parent 4 does not hold the items itself; they sit one level lower, in a challenge group. The
  // holder is cleared first, so that with no active group the item list stays empty instead of
  // listing the groups as items.
  if (parent == 4) {
    holder = nullptr;
    for (size_t i = 0; i < g.listChallengeUnlockGroups.size(); ++i)
      if (Object* group = g.listChallengeUnlockGroups[i].get(); group && group->activeSelf()) {
        // Groups are reported counting from 1: the first entry of the list, index 0, is group 1.
        j["group"] = static_cast<int>(i) + 1;
        holder = group;
      }
  }
  nlohmann::json items = nlohmann::json::array();
  if (holder)
    for (Transform* t : holder->transform().children()) {
      // The label is looked up by its path below the item, so renaming "Picture" or "Name" in the
      // scene would leave every label here empty.
      Transform* label = t->Find("Picture/Name");
      const Text* name = label ? label->gameObject()->GetComponent<Text>() : nullptr;
      items.push_back({{"name", t->gameObject()->name()},
                       {"label", name ? name->text : ""},
                       {"scale", t->localScale().x},
                       {"x", t->localPosition().x},
                       {"y", t->localPosition().y}});
    }
  j["items"] = items;
  // The claim button counts as up only at practically full scale: 0.5, part of the way through
  // growing, still gives false. The margin below 1 absorbs float rounding.
  j["claim"] = g.btnRect && g.btnRect->transform()->localScale().x > 0.99f;
  return j;
}

// Gathers the theme, the home button, the picture and the dialog. The last two hang on handles
// that may be empty, and the rest is reported without them.
nlohmann::json StickerState(StickerManager& m) {
  nlohmann::json j;
  j["theme"] = ThemeName(m.currentTheme);
  j["themeIndex"] = static_cast<int>(m.currentTheme);
  j["max"] = m.Theme().max;
  j["placed"] = m.PlacedStickers();
  j["complete"] = m.CheckCompleteTheme();
  j["dot"] = m.dotStickerGO && m.dotStickerGO->activeSelf();
  // Indexed directly by ButtonLook(), so the order has to match its return values, and a new look
  // needs an entry here.
  static const char* const looks[] = {"STICKER", "NEW THEME", "Coming Soon!"};
  j["button"] = {{"look", looks[m.ButtonLook()]},
                 {"caption", Drawn(m.stickerBtnTM)},
                 {"pulsing", m.pulseSequence.IsActive()},
                 {"shown", m.stickerBtnTrans && m.stickerBtnTrans->gameObject()->activeInHierarchy()}};
  j["tutorialStep"] = m.TutorialStep();
  nlohmann::json picture = nullptr;
  // Without a built picture the entry stays null, which differs from a picture whose two lists are
  // empty.
  if (ThemeStickerController* c = m.currentThemeController.get()) {
    nlohmann::json full = nlohmann::json::array(), blank = nlohmann::json::array();
    // Lists positions, not a count: [0, 2] means that the first and third stickers are shown in
    // full.
    for (size_t i = 0; i < c->listOfFullPic.size(); ++i)
      if (c->listOfFullPic[i] && c->listOfFullPic[i]->gameObject()->activeSelf()) full.push_back(i);
    for (size_t i = 0; i < c->listOfHollowPic.size(); ++i)
      if (c->listOfHollowPic[i] && c->listOfHollowPic[i]->activeSelf()) blank.push_back(i);
    picture = {{"name", c->gameObject()->name()}, {"full", full}, {"blank", blank}};
  }
  j["picture"] = picture;
  nlohmann::json offers = nlohmann::json::array();
  if (StickerUI* ui = m.stickerUI.get()) {
    // Inactive list entries are skipped, so the number of offers is what the player sees, not the
    // size of the list.
    for (auto& h : ui->stickerList)
      if (ItemSticker* item = h.get(); item && item->gameObject()->activeSelf())
        offers.push_back({{"index", item->stickerIndex},
                          {"price", item->stickerCost},
                          {"name", Drawn(item->itemNameTM)},
                          {"priceText", Drawn(item->cloverTM)},
                          {"y", item->transform()->localPosition().y}});
    // Written only when the sticker dialog exists; "offers" is always present and is an empty
    // array without it.
    j["dialog"] = {{"shown", ui->gameObject()->activeSelf()},
                   {"title", Drawn(ui->titleTM)},
                   {"progress", Drawn(ui->progressTM)},
                   {"fill", ui->progressBar ? ui->progressBar->fillAmount() : 0.0f},
                   {"tapCount", ui->tapCount},
                   {"prompt", ui->tapToOpenGO && ui->tapToOpenGO->activeSelf()},
                   {"rewardsGiven", ui->rewardsGiven()}};
  }
  j["offers"] = offers;
  return j;
}

}  // namespace

QM_BRIDGE_COMMANDS(CollectionCommands) {
  Bridge::Register(
      "stickers",
      "The sticker theme: its name and size, the placed stickers (in order of purchase), the picture's full "
      "and blank stickers, the availability dot, the sticker button's look, the tutorial's last step, the "
      "dialog's offers with their prices and its completion form. With rebuild, first re-reads the saved "
      "theme and rebuilds the picture, as unlocking a background does.",
      {BridgeArg::Bool("rebuild", "re-read \"currentBackground\" and rebuild the picture").Optional()},
      [](BridgeCall& call) {
        StickerManager* m = StickerManager::Instance();
        if (!m) return BridgeReply::Fail("stickers: no StickerManager in the loaded scenes");
        // Has() comes first because the argument is optional; leaving it out and passing false
        // both give a plain read. The rebuild runs before StickerState, so the reply describes the
        // new picture.
        if (call.Has("rebuild") && call.Bool("rebuild")) m->ChangeStickerThemeController();
        return BridgeReply::Ok(StickerState(*m));
      });
  Bridge::Register(
      "star_chest",
      "The star chest button on the home page: its text, the bar's fill, the icon's animation, whether a "
      "tap opens it (allowToTouch), the chest's size, and its dialog's state.",
      {}, [](BridgeCall&) {
        // The button is searched for under the "MenuUI" screen, so the command fails when that
        // screen is not there.
        ChestStarBtn* chest = InCanvas<ChestStarBtn>("MenuUI");
        if (!chest) return BridgeReply::Fail("star_chest: no ChestStarBtn on the \"MenuUI\" screen");
        return BridgeReply::Ok(ChestState(*chest));
      });
  Bridge::Register(
      "weekly",
      "The weekly find: the model (index and good type), the tier, the saved counter and the shown one, the "
      "goal, the countdown, the week's start and both bars as drawn. With init, first refreshes the event "
      "as the menu does after a level (the week's check, the bars, a due payout).",
      {BridgeArg::Bool("init", "run InitData first (animated as after a level)").Optional()},
      [](BridgeCall& call) {
        WeeklyFindManager* w = WeeklyFindManager::Instance();
        if (!w) return BridgeReply::Fail("weekly: no WeeklyFindManager in the loaded scenes");
        // Runs before the state is read, so the model, tier and goal in the reply are those after
        // the refresh. This changes the event like a real return to the menu, so a plain read
        // should leave init out.
        if (call.Has("init") && call.Bool("init")) w->InitData(true);
        return BridgeReply::Ok(WeeklyState(*w));
      });
  Bridge::Register(
      "new_goods",
      "The new-goods reveal: whether it shows, the parent and challenge group shown, each item's label, "
      "scale and place, and whether the claim button is up. With show, first starts the reveal of that "
      "parent (0 to 3 after levels, 4 the saved challenge's group) as the level-complete dialog does.",
      {BridgeArg::Int("show", "unlockNum of the reveal to start").Range(0, 99).Optional()},
      [](BridgeCall& call) {
        Scene* scene = call.engine().activeScene();
        // Found by its path in the active scene, not through UIManager as the chest is, so moving
        // the object in the scene breaks this command.
        Object* o = scene ? scene->Find("Canvas/NewGoodsUI") : nullptr;
        NewGoodsUI* g = o ? o->GetComponent<NewGoodsUI>() : nullptr;
        if (!g) return BridgeReply::Fail("new_goods: no \"Canvas/NewGoodsUI\" in the loaded scenes");
        // Tests for presence, not value, since 0 is a valid parent to show.
        if (call.Has("show")) {
          // Show() takes no argument, so the number has to be set before the call.
          g->unlockNum = call.Int("show");
          g->Show();
        }
        // Right after a show, the scales are those at the very start of the reveal. Calling again
        // without show follows its progress and does not restart it.
        return BridgeReply::Ok(NewGoodsState(*g));
      });
}

}  // namespace qm
