// The menu's feature pages through the bridge: the challenge cards and the dot on their tab, the
// daily calendar with its claim state and countdown, the achievements with their chests, and the
// background list. `show` scrolls a list so that an entry can be tapped.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/pages/AchievementContent.h"
#include "game/pages/ChallengeContent.h"
#include "game/pages/DailyRewardContent.h"
#include "game/pages/MenuUI.h"
#include "game/pages/ThemeContent.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

using json = nlohmann::json;

// The object found may be inactive, which is why the callers that report a dialog as open also
// test activeSelf().
Object* Screen(const char* name) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetUI(name) : nullptr;
}

// Looks for T under the "MenuUI" screen, so a page is found through the menu and needs no lookup
// name of its own. Null means no menu or no such component in it.
template <class T>
T* InMenu() {
  Object* menu = Screen("MenuUI");
  return menu ? menu->GetComponentInChildren<T>(true) : nullptr;
}

// An unset label gives JSON null, so it cannot be mistaken for a label with empty text.
json Drawn(const Handle<Text>& t) { return t ? json(t->text) : json(nullptr); }
bool Shown(const Handle<Object>& o) { return o && o->activeSelf(); }
// Answers with the sprite's name, or an empty string when the image or its sprite is missing.
// Unlike Drawn it does not tell those two cases apart.
std::string SpriteOf(const Image* img) { return img && img->sprite ? img->sprite->name : ""; }

// Cuts everything up to and including the first "Canvas/", which is 7 characters long. For
// "Main/Canvas/MenuUI/Home" the match is at 5, so the text from 12 on is kept: "MenuUI/Home". A
// path without that part is returned whole.
std::string CanvasPath(const Object* o) {
  const std::string p = o->Path();
  const auto at = p.find("Canvas/");
  return at == std::string::npos ? p : p.substr(at + 7);
}

// Scrolls the list holding `item` so that the item's centre is at the middle of the view.
void ScrollTo(Object* item) {
  // Climbs from the item's parent and stops at the first ScrollRect, so in nested lists the
  // innermost one moves and the outer ones stay where they are.
  ScrollRect* scroll = nullptr;
  for (Transform* t = item->transform().parent(); t && !scroll; t = t->parent())
    scroll = t->gameObject()->GetComponent<ScrollRect>();
  // An item outside a scrolling list is left alone. ShowEntry does not learn of this and still
  // reports success.
  if (!scroll || !scroll->content) return;
  Transform* content = scroll->content->transform();
  // Goes through world space into the content's own space, so containers between the content and
  // the item do not disturb the result.
  const float y = content->InverseTransformPoint(item->transform().position()).y;
  RectTransform* c = scroll->content.get();
  const float h = c->sizeDelta.y;
  // A list without a separate viewport is measured by the ScrollRect's own rectangle.
  RectTransform* view = scroll->viewport ? scroll->viewport.get() : RectTransform::Of(scroll->gameObject());
  // Example with h 1000 and vh 400, which gives bounds of -100 and 500. An item at y 0 gets 0 +
  // 200 = 200 and sits mid-view. One at y 500 would get 700 and is held at 500, where the
  // content's top meets the view's top. One at y -500 would get -300 and is held at -100, where
  // the bottoms meet.
  const float vh = view->sizeDelta.y;
  // Content centre's y below the view's top so that the item sits mid-view, kept inside bounds.
  const float off = std::clamp(y + vh / 2, vh - h / 2, h / 2);
  // Any movement still running is stopped before the content is placed, or it could carry the list
  // away from the new position.
  scroll->StopMovement();
  // `off` counts downwards while y grows upwards, hence the minus sign. The x is passed back
  // unchanged so that the list moves vertically only.
  c->SetAnchoredPosition(glm::vec2(c->anchoredPosition().x, -off));
}

// Without a store the answer is 0, which looks the same as a saved 0.
int SavedInt(SaveKey<int> k) {
  auto* s = DataPersistenceManager::Instance();
  return s ? s->Get(k) : 0;
}

// `menu` may be null, in which case the dot is reported as false. The cards are read as they are,
// so the command runs BuildCards before coming here.
json Challenges(ChallengeContent& list, MenuUI* menu) {
  json cards = json::array();
  for (auto& h : list.cards) {
    ItemChallenge* c = h.get();
    if (!c) continue;
    // `index` is the card's own level and not its place in this array, so it stays right when an
    // unset handle before it was skipped.
    cards.push_back({{"index", c->level},
                     {"path", CanvasPath(c->gameObject())},
                     {"state", ItemStateName(c->CurrentState())},
                     {"name", c->itemName},
                     {"frame", SpriteOf(c->borderImg.get())},
                     {"image", SpriteOf(c->itemImg.get())},
                     {"gold", Drawn(c->goldTM)},
                     {"requirement", Drawn(c->lockedTM)},
                     {"x", c->transform()->localPosition().x},
                     {"y", c->transform()->localPosition().y}});
  }
  Object* dialog = Screen("UnlockChallengeUI");
  return {{"cards", cards},
          {"dot", menu && Shown(menu->challengeDot)},
          {"announcement", dialog && dialog->activeSelf()}};
}

// Reads the calendar whether or not its dialog is open; `shown` tells which of the two it is.
json Daily(DailyRewardContent& d) {
  json tiles = json::array();
  for (auto& h : d.dailyItemList) {
    DailyItem* t = h.get();
    if (!t) continue;
    // A day counts as claimed only when its tick and its unlocked frame are both on; one of them
    // alone reads as false.
    tiles.push_back({{"day", t->day},
                     {"path", CanvasPath(t->gameObject())},
                     {"dayText", Drawn(t->tmDay)},
                     {"amount", Drawn(t->tmAmount)},
                     {"icon", SpriteOf(t->icon.get())},
                     {"claimed", Shown(t->tick) && Shown(t->unlockedFrame)},
                     {"spark", Shown(t->spark)}});
  }
  Object* dialog = Screen("DailyRewardUI");
  // `daily` comes from the save and the rest from the page, so the two can be compared. A missing
  // button is reported as disabled.
  return {{"daily", SavedInt(&GameData::daily)},
          {"open", d.ClaimOpen()},
          {"countingDown", d.isCountDown},
          {"claimEnabled", d.claimBtn && d.claimBtn->interactable},
          {"claimX2Enabled", d.claimX2Btn && d.claimX2Btn->interactable},
          {"countdown", Drawn(d.countdownTM)},
          {"dot", Shown(d.dotGO)},
          {"shown", dialog && dialog->activeSelf()},
          {"tiles", tiles}};
}

// Joins three sources: the rows and chests as drawn, and the completed goals as saved.
json Achievements(AchievementContent& a) {
  json rows = json::array();
  for (size_t i = 0; i < a.itemAchievements.size(); ++i) {
    ItemAchievement* r = a.itemAchievements[i].get();
    if (!r) continue;
    // The goal's name comes from the row's index cast to ACHIEVEMENT_TRACKER, so the order of
    // itemAchievements has to match that enum. The index is that of the full list, so a skipped
    // row does not rename those after it.
    rows.push_back({{"goal", AchievementName(static_cast<ACHIEVEMENT_TRACKER>(i))},
                    {"text", Drawn(r->taskTM)},
                    {"progress", Drawn(r->progressTM)},
                    {"fill", r->bar ? r->bar->fillAmount() : 0.0f},
                    {"done", Shown(r->tick)},
                    {"animated", r->animated}});
  }
  json chests = json::array();
  for (size_t i = 0; i < a.tresureChests.size(); ++i) {
    Button* b = a.tresureChests[i].get();
    if (!b) continue;
    // Chests are numbered from 1: index 0 is reported as chest 1.
    chests.push_back({{"chest", i + 1},
                      {"path", CanvasPath(b->gameObject())},
                      {"enabled", b->interactable},
                      {"image", SpriteOf(b->gameObject()->GetComponent<Image>())}});
  }
  auto* s = DataPersistenceManager::Instance();
  // With no store `completed` is an empty array, so a reader can loop over it in either case.
  return {{"rows", rows},
          {"fill", a.tasksProgressBar ? a.tasksProgressBar->fillAmount() : 0.0f},
          {"completed", s ? json(s->Get(&GameData::completedTasks)) : json::array()},
          {"chests", chests}};
}

// Reports the entries, then the two markers that lie over the list, then the unlock dialog.
json Themes(ThemeContent& t) {
  json entries = json::array();
  for (auto& h : t.themeBtnList) {
    ItemTheme* e = h.get();
    if (!e) continue;
    // The sticker count is given only while the progress bar shows. With the bar hidden it is
    // null, even if the label still holds a text.
    entries.push_back({{"theme", ThemeName(e->theme)},
                       {"path", CanvasPath(e->gameObject())},
                       {"owned", e->isUnlocked},
                       {"progress", Shown(e->progressBarGO) ? Drawn(e->countTM) : json(nullptr)},
                       {"fill", e->bar ? e->bar->fillAmount() : 0.0f},
                       {"line", Shown(e->lineGO)},
                       {"picture", SpriteOf(e->pic.get())},
                       {"frame", SpriteOf(e->itemFrame.get())},
                       {"name", SpriteOf(e->itemName.get())}});
  }
  // The two markers follow different rules: the tick's place is given whenever the tick exists,
  // the arrow's only while the arrow is active. Otherwise they stay null.
  json tick = nullptr, arrow = nullptr;
  if (t.tickTrans)
    tick = {{"x", t.tickTrans->transform()->localPosition().x},
            {"y", t.tickTrans->transform()->localPosition().y}};
  if (t.arrowTrans && t.arrowTrans->gameObject()->activeSelf())
    arrow = {{"x", t.arrowTrans->transform()->localPosition().x},
             {"y", t.arrowTrans->transform()->localPosition().y}};
  Object* dialog = Screen("UnlockThemeUI");
  // The picture is read from the dialog's component even while the dialog is closed, so check
  // `unlockDialog` before relying on it.
  const UnlockThemeUI* unlock = dialog ? dialog->GetComponent<UnlockThemeUI>() : nullptr;
  return {{"current", SavedInt(&GameData::currentBackground)},
          {"background", SpriteOf(t.background.get())},
          {"entries", entries},
          {"tick", tick},
          {"arrow", arrow},
          {"unlockDialog", dialog && dialog->activeSelf()},
          {"unlockPicture", SpriteOf(unlock ? unlock->unlockItemImage.get() : nullptr)}};
}

// `show`: bring entry N of a list into view first.
template <class List>
bool ShowEntry(BridgeCall& call, const List& list, std::string& error, const char* cmd) {
  // Without `show` there is nothing to do, and that counts as success.
  if (!call.Has("show")) return true;
  const int n = call.Int("show");
  // The range given at registration is fixed, while the list may be shorter or hold unset entries,
  // so the index is checked again here. With three entries, `show` 3 passes a range of 0 to 4 but
  // fails here with "0 to 2, got 3".
  if (n < 0 || n >= static_cast<int>(list.size()) || !list[n]) {
    error = fmt::format("{}: \"show\" must be an entry 0 to {}, got {}", cmd, list.size() - 1, n);
    return false;
  }
  ScrollTo(list[n]->gameObject());
  return true;
}

}  // namespace

// The page commands share one pattern: find the page, fail with the command's name if it is
// missing, scroll if asked, then describe the page.
QM_BRIDGE_COMMANDS(PageCommands) {
  Bridge::Register("challenges",
                   "The challenge cards (state, texts, frame and picture, place) and the challenge tab's "
                   "dot; `show` scrolls "
                   "card N (0-8) into view.",
                   {BridgeArg::Int("show", "card index to scroll into view").Range(0, 8).Optional()},
                   [](BridgeCall& call) {
                     auto* list = InMenu<ChallengeContent>();
                     if (!list)
                       return BridgeReply::Fail("challenges: no challenge page in the loaded scenes");
                     // Has to come before ShowEntry and Challenges, since both read `cards`: the
                     // index check and the reply then see the same list.
                     list->BuildCards();
                     std::string error;
                     if (!ShowEntry(call, list->cards, error, "challenges")) return BridgeReply::Fail(error);
                     return BridgeReply::Ok(Challenges(*list, InMenu<MenuUI>() ? InMenu<MenuUI>() : nullptr));
                   });
  Bridge::Register("daily",
                   "The daily calendar: the saved day, whether a claim is open, the buttons, the countdown "
                   "text, the dot on "
                   "the home page's daily button and each day's tile.",
                   {}, [](BridgeCall&) {
                     // The calendar is looked up under its own dialog and not through InMenu,
                     // because it belongs to "DailyRewardUI".
                     Object* dialog = Screen("DailyRewardUI");
                     auto* d = dialog ? dialog->GetComponentInChildren<DailyRewardContent>(true) : nullptr;
                     if (!d) return BridgeReply::Fail("daily: no \"DailyRewardUI\" in the loaded scenes");
                     return BridgeReply::Ok(Daily(*d));
                   });
  Bridge::Register(
      "achievements",
      "The achievements: each goal's text, progress, fill, tick and whether its tick animated on the last "
      "refresh; the overall fill, the completed goals and the three chests.",
      {}, [](BridgeCall&) {
        auto* a = InMenu<AchievementContent>();
        if (!a) return BridgeReply::Fail("achievements: no achievement panel in the loaded scenes");
        return BridgeReply::Ok(Achievements(*a));
      });
  Bridge::Register(
      "themes",
      "The background list: the background in use, each entry's look and sticker progress, the tick and the "
      "first-visit arrow; `show` scrolls entry N (0-4) into view.",
      {BridgeArg::Int("show", "entry index to scroll into view").Range(0, 4).Optional()},
      [](BridgeCall& call) {
        auto* t = InMenu<ThemeContent>();
        if (!t) return BridgeReply::Fail("themes: no background page in the loaded scenes");
        std::string error;
        // Scrolls before the state is read, and a bad index ends the call without moving anything.
        if (!ShowEntry(call, t->themeBtnList, error, "themes")) return BridgeReply::Fail(error);
        return BridgeReply::Ok(Themes(*t));
      });
}

}  // namespace qm
