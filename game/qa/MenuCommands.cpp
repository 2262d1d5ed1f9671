// The main menu through the bridge: the selected tab, the strip, the counters as drawn, the life
// badge and the unlimited symbol, the pages; the level map; the local review service's settings;
// and the "urls" and "review" channels (addresses the game asked to open, review requests and
// their outcomes).
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/HomeContent.h"
#include "game/pages/MenuUI.h"
#include "game/progression/LifeController.h"
#include "game/services/LocalReviewService.h"
#include "game/ui/BaseContent.h"
#include "game/ui/LevelUI.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

// Finds a screen object by name through UIManager and asks it for its component T. The result is
// null as soon as one step fails: no manager, no object under that name, or no T on it. The
// commands below need a single null test and turn it into a failed reply.
template <class T>
T* ScreenOf(const char* name) {
  UIManager* ui = UIManager::Instance();
  Object* o = ui ? ui->GetUI(name) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

// Gives the string the label holds, not the number behind it, so a counter that was not redrawn
// shows up as stale. An unset handle becomes JSON null, which keeps a missing label apart from an
// empty one.
nlohmann::json Drawn(const Handle<Text>& t) { return t ? nlohmann::json(t->text) : nlohmann::json(nullptr); }

// Looks at the object's own flag and not at its parents, so something inside a hidden page can
// still count as shown. Null counts as not shown.
bool ShownSelf(const Object* o) { return o && o->activeSelf(); }

// Takes a reference, so the caller has to rule out a missing menu first. Parts that are not there
// come out as null, false or 0 instead of failing the whole answer.
nlohmann::json MenuState(MenuUI& menu) {
  nlohmann::json j;
  j["shown"] = menu.gameObject()->activeInHierarchy();
  j["tab"] = MenuTabName(menu.CurrentTab());
  j["tabIndex"] = static_cast<int>(menu.CurrentTab());
  // Without a strip the x is reported as 0, so a 0 does not by itself prove that a strip exists.
  RectTransform* strip = menu.horizontalContentLayout.get();
  j["stripX"] = strip ? strip->transform()->localPosition().x : 0.0f;
  j["sliding"] = menu.slide().IsActive();
  j["tabTitle"] = Drawn(menu.tabNameTM);
  j["counters"] = {
      {"life", Drawn(menu.lifeTM)}, {"gold", Drawn(menu.goldTM)}, {"clover", Drawn(menu.cloverTM)}};
  // The badge is the parent of the countdown label: its flag tells whether the badge shows, while
  // the text comes from the label. No life controller or no label leaves the badge null.
  LifeController* lives = LifeController::Find();
  const Object* badge = lives && lives->cooldownTM
                            ? lives->cooldownTM->gameObject()->transform().parent()->gameObject()
                            : nullptr;
  // The text is read whether or not the badge shows, so a hidden badge may still carry a
  // countdown. Read `shown` first.
  j["lifeBadge"] = {{"shown", ShownSelf(badge)},
                    {"text", lives ? Drawn(lives->cooldownTM) : nlohmann::json(nullptr)}};
  j["unlimited"] = lives && ShownSelf(lives->infiniteSymbol.get());
  // Starts as an empty object so that a menu with no pages answers {} and not null. Pages are
  // keyed by object name, so two pages sharing a name would leave one entry.
  nlohmann::json pages = nlohmann::json::object();
  for (auto& p : menu.contents)
    if (p) pages[p->gameObject()->name()] = p->gameObject()->activeSelf();
  j["pages"] = pages;
  // Unset icons are skipped, which shifts the later ones: with the second of four handles unset,
  // the third tab's icon lands at index 1.
  nlohmann::json icons = nlohmann::json::array();
  for (auto& icon : menu.tabIconsTrans)
    if (icon)
      icons.push_back(
          {{"y", icon->transform()->localPosition().y}, {"scale", icon->transform()->localScale().x}});
  j["icons"] = icons;
  // The `home` key is left out altogether when the menu has no home page.
  if (HomeContent* home = menu.home.get()) {
    j["home"] = {{"level", Drawn(home->levelTM)}, {"starting", home->starting()}};
  }
  return j;
}

// Builds the map's answer from the live nodes; like MenuState it needs a map that the caller has
// checked.
nlohmann::json MapState(LevelUI& map) {
  nlohmann::json j;
  j["shown"] = map.gameObject()->activeInHierarchy();
  j["nodes"] = map.nodes.size();
  j["current"] = map.currentLevel();
  int passed = 0;
  // Nodes are counted from 0 but levels from 1, hence the + 1: with ten nodes, index 0 asks for
  // level 1 and index 9 for level 10.
  for (size_t i = 0; i < map.nodes.size(); ++i)
    if (map.StateOf(static_cast<int>(i) + 1) == LevelUI::NodeState::Passed) ++passed;
  j["passed"] = passed;
  nlohmann::json features = nlohmann::json::array();
  for (const auto& f : map.features) features.push_back({{"name", f.name}, {"level", f.level}});
  j["features"] = features;
  j["hard"] = map.hardLevels;
  j["in_view"] = map.LevelsInView();
  return j;
}

// Shared by reads and writes of review_service, so the reply shows the settings as the service
// holds them. `quota` and `shown` stand side by side to be compared.
nlohmann::json ReviewState() {
  LocalReviewService& r = LocalReviewService::Get();
  return {{"outcome", LocalReviewService::OutcomeName(r.settings().outcome)},
          {"latency_ms", r.settings().latencyMs},
          {"quota", r.settings().quota},
          {"shown", r.shownCount()}};
}

}  // namespace

QM_BRIDGE_COMMANDS(MenuCommands) {
  RegisterJournalDrain(
      "urls", "urls",
      "Addresses the game asked to open outside it since the last call: {address, url, result}.");
  RegisterJournalDrain("reviews", "review", "The in-app review's requests and outcomes since the last call.");

  Bridge::Register(
      "menu",
      "The main menu: the selected tab, the strip's x, the counters as drawn, the life badge's countdown and "
      "whether the unlimited symbol shows, each page's active flag, the tab icons and the home page's "
      "caption.",
      {}, [](BridgeCall&) {
        // Looked up on each call and not kept, so the answer follows the scenes loaded at that
        // moment.
        MenuUI* menu = ScreenOf<MenuUI>("MenuUI");
        if (!menu) return BridgeReply::Fail("menu: no \"MenuUI\" screen in the loaded scenes");
        return BridgeReply::Ok(MenuState(*menu));
      });

  Bridge::Register(
      "level_map",
      "The level map: whether it shows, its nodes, the current and passed levels, and the first level of "
      "each special shelf, the levels marked hard and the levels whose node is in view.",
      {}, [](BridgeCall&) {
        LevelUI* map = ScreenOf<LevelUI>("LevelUI");
        if (!map) return BridgeReply::Fail("level_map: no \"LevelUI\" screen in the loaded scenes");
        return BridgeReply::Ok(MapState(*map));
      });

  Bridge::Register(
      "review_service",
      "The local in-app review service: the outcome of the next flows (\"show\" the rating card, "
      "\"decline\", "
      "\"fail_request\", \"fail_flow\"), the latency of each step and how many cards a run may show.",
      {BridgeArg::String("outcome", "show, decline, fail_request or fail_flow").Optional(),
       BridgeArg::Int("latency_ms", "how long each step takes").Range(0, 600000).Optional(),
       BridgeArg::Int("quota", "cards shown in a run before later flows decline").Range(0, 1000).Optional()},
      [](BridgeCall& call) {
        LocalReviewService& r = LocalReviewService::Get();
        // The outcome is checked before anything is written, so an unknown name leaves latency and
        // quota untouched too. `o` has no initial value and is read only after the name was
        // recognised.
        if (call.Has("outcome")) {
          LocalReviewService::Outcome o;
          if (!LocalReviewService::OutcomeFromName(call.String("outcome"), o))
            return BridgeReply::Fail(fmt::format(
                "review_service: outcome must be show, decline, fail_request or fail_flow, not \"{}\"",
                call.String("outcome")));
          r.settings().outcome = o;
        }
        // Has tells an absent argument from a zero: latency_ms 0 is stored, while leaving it out
        // keeps the old value.
        if (call.Has("latency_ms")) r.settings().latencyMs = call.Int("latency_ms");
        if (call.Has("quota")) r.settings().quota = call.Int("quota");
        // Answered after the writes; a call without arguments is therefore a plain read.
        return BridgeReply::Ok(ReviewState());
      });
}

}  // namespace qm
