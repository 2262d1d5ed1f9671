// The screens through the bridge: which screen is current, what waits in the queue, which screens
// and dialogs are up, the blocker and the toast, and the shown HUD's timer, labels and buttons;
// and the local advert provider's settings (fill, latency, the player's choice).
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoosterDef.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/LevelHud.h"
#include "game/ingame/ShelfHint.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/ui/BlockUI.h"
#include "game/ui/Notifier.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

// Gives the text held by the label, or null for an unset handle, so a reader can tell "no label"
// from "empty label".
nlohmann::json LabelOf(const Handle<Text>& t) {
  return t ? nlohmann::json(t->text) : nlohmann::json(nullptr);
}

// Own flag only: an object under a hidden parent can still report true. Null reports false.
bool ActiveSelf(const Object* o) { return o && o->activeSelf(); }

// Stricter than ActiveSelf: the object must be active together with its parents, carry a Button,
// and that button must be interactable. The input blocker is not considered here; the "ui" command
// reports it separately as `blockUI`.
bool Pressable(const Object* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const Button* b = o->GetComponent<Button>();
  return b && b->interactable;
}

// Describes any LevelHud, then adds the tools when the HUD is an IngameUI. Raw timer values and
// the drawn labels are both given, so a label that lags behind the timer can be noticed.
nlohmann::json HudState(LevelHud& hud) {
  nlohmann::json j;
  j["name"] = hud.gameObject()->name();
  j["TimeRemaining"] = hud.TimeRemaining();
  j["timerIsRunning"] = hud.timerIsRunning;
  j["isFreeze"] = hud.isFreeze;
  j["time"] = LabelOf(hud.timeTM);
  j["level"] = LabelOf(hud.levelTM);
  j["stars"] = LabelOf(hud.starTM);
  // Stock labels become top-level keys named after the booster, so a booster's name must not equal
  // another key of this object. BoosterIndex picks the label; with three labels, index 3 fails the
  // size test and gives null instead of reading past the end.
  for (const BoosterDef& def : Boosters()) {
    const size_t i = static_cast<size_t>(BoosterIndex(def));
    j[def.name] = i < hud.stockTM.size() ? LabelOf(hud.stockTM[i]) : nlohmann::json(nullptr);
  }
  // The badge is the label's parent, so its flag covers the whole badge, while the text below is
  // read from the label itself.
  const Object* badge = hud.comboTM ? hud.comboTM->gameObject()->transform().parent()->gameObject() : nullptr;
  j["comboShown"] = ActiveSelf(badge);
  j["combo"] = LabelOf(hud.comboTM);
  j["comboBar"] = hud.comboBar ? hud.comboBar->fillAmount() : 0.0f;
  // The low-time arrow and the seconds left sit on the button of the booster that holds the clock.
  for (const BoosterDef& def : Boosters()) {
    // Boosters that do not hold the clock get no Hint or Left key at all, so a reader should
    // expect those keys for some names only.
    if (!def.holdsCountdown) continue;
    j[fmt::format("{}Hint", def.name)] =
        hud.freezeArrowTrans && ActiveSelf(hud.freezeArrowTrans->gameObject());
    // The label may keep an old text after the freeze ends, so it is reported only while isFreeze
    // is set.
    j[fmt::format("{}Left", def.name)] =
        hud.freezeLeftTM && hud.isFreeze ? LabelOf(hud.freezeLeftTM) : nlohmann::json(nullptr);
  }
  // The first-time hint of a special shelf: null when none shows.
  if (const ShelfHint* hint = hud.shelfHint.get(); hint && hint->shown())
    j["shelfHint"] = {{"kind", hint->kindShown()}, {"caption", ShelfHint::CaptionOf(hint->kindShown())}};
  else
    j["shelfHint"] = nullptr;
  j["settingStrip"] = ActiveSelf(hud.settingBgGO.get());
  // Keyed by object name, with Pressable as the value: false covers a hidden button as well as a
  // disabled one.
  nlohmann::json buttons = nlohmann::json::object();
  for (auto& b : hud.ingameBtnList)
    if (b) buttons[b->gameObject()->name()] = Pressable(b->gameObject());
  j["buttons"] = buttons;
  // The tool lists belong to IngameUI, so the cast decides. For another kind of HUD the `tools`
  // key is absent, not empty.
  if (auto* level = dynamic_cast<IngameUI*>(&hud)) {
    // Guards the index before the list is touched, since the tool lists may be shorter than the
    // booster table; a missing slot reads as false.
    auto at = [](const std::vector<Handle<Object>>& list, size_t i) {
      return i < list.size() && ActiveSelf(list[i].get());
    };
    nlohmann::json tools = nlohmann::json::object();
    for (const BoosterDef& def : Boosters()) {
      // One index serves both lists, so `tools` and `toolsFake` must follow the booster order. The
      // two flags are read independently, so a state where both or neither show is visible in the
      // answer.
      const size_t i = static_cast<size_t>(BoosterIndex(def));
      tools[def.name] = at(level->tools, i);
      tools[fmt::format("{}Locked", def.name)] = at(level->toolsFake, i);
    }
    j["tools"] = tools;
  }
  return j;
}

// Combines the provider's settings with what AdsManager has loaded. It serves both the "ui" and
// the "ads" command, so a change to its keys alters both answers.
nlohmann::json AdsState() {
  nlohmann::json j;
  LocalAdProvider& p = LocalAdProvider::Get();
  // playingKind() is asked only while an advert plays; otherwise the value is null.
  j["playing"] =
      p.playing() ? nlohmann::json(LocalAdProvider::KindName(p.playingKind())) : nlohmann::json(nullptr);
  // Without an AdsManager these four keys are left out, which differs from false: false means the
  // manager is there and has nothing loaded or shown.
  if (AdsManager* ads = AdsManager::Instance()) {
    j["interstitialLoaded"] = ads->interstitialLoaded();
    j["rewardedLoaded"] = ads->rewardedLoaded();
    j["rewardedInterstitialLoaded"] = ads->rewardedInterstitialLoaded();
    j["banner"] = ads->bannerShown();
  }
  nlohmann::json kinds = nlohmann::json::object();
  // Walks the numbers 0 to kKinds - 1 and casts them, so AdKind has to run from 0 without gaps for
  // the list to be complete.
  for (int i = 0; i < LocalAdProvider::kKinds; ++i) {
    auto kind = static_cast<AdKind>(i);
    const auto& s = p.settings(kind);
    kinds[LocalAdProvider::KindName(kind)] = {
        {"fill", s.fill},
        {"latency_ms", s.latencyMs},
        {"fail_to_show", s.failToShow},
        {"choice", s.choice == LocalAdProvider::Choice::Watch ? "watch" : "close"},
        {"length_ms", s.lengthMs},
        {"close_after_ms", s.closeAfterMs},
        {"shown", p.shownCount(kind)}};
  }
  j["kinds"] = kinds;
  return j;
}

}  // namespace

QM_BRIDGE_COMMANDS(UiCommands) {
  RegisterJournalDrain(
      "adverts", "ads",
      "The local advert provider's events since the last call: loads, opens, rewards, closes.");

  Bridge::Register(
      "ui",
      "The screens: the current screen's name, the queue of screens waiting to be shown, every screen and "
      "dialog under \"Canvas\" with its active flag, the input blocker, the toast, and the shown HUD's "
      "timer, labels and buttons.",
      {}, [](BridgeCall&) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return BridgeReply::Fail("ui: no UIManager in the loaded scenes");
        nlohmann::json j;
        j["currentUIName"] = ui->currentUIName();
        // Set to an array up front so that an empty queue answers [] and not null.
        j["queue"] = nlohmann::json::array();
        for (const auto& n : ui->queueNextUI()) j["queue"].push_back(n);
        // Covers the direct children of the root only; objects deeper down are not listed.
        // Children with equal names share one key, and the last one read decides its flag.
        nlohmann::json screens = nlohmann::json::object();
        if (Object* root = ui->uiRoot())
          for (Transform* child : root->transform().children())
            screens[child->gameObject()->name()] = child->gameObject()->activeSelf();
        j["screens"] = screens;
        BlockUI* block = BlockUI::Instance();
        j["blockUI"] = block && block->IsActive();
        Notifier* toast = Notifier::Instance();
        // The content is given only while the toast is up, so the text of a past toast is not
        // mistaken for a current one.
        j["toast"] = toast && toast->IsShown() ? nlohmann::json(toast->content()) : nlohmann::json(nullptr);
        // No shown HUD is a normal state, for instance in the menu, so it gives null and the rest
        // of the answer still stands.
        LevelHud* hud = LevelHud::ShownHud();
        j["hud"] = hud ? HudState(*hud) : nlohmann::json(nullptr);
        j["ads"] = AdsState();
        return BridgeReply::Ok(std::move(j));
      });

  Bridge::Register(
      "show_ui",
      "Switches the main screen to a screen name as the game does (UIManager.Show: the current screen hides "
      "first), or with dialog true opens it on top (ShowDialog).",
      {BridgeArg::String("name", "a screen or dialog name (\"IngameUI\", \"MenuUI\" ...)"),
       BridgeArg::Bool("dialog", "open it on top instead").Optional()},
      [](BridgeCall& call) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return BridgeReply::Fail("show_ui: no UIManager in the loaded scenes");
        const std::string name = call.String("name");
        // `dialog` is read without a Has test, so the default path to Show relies on an absent
        // flag reading as false.
        bool ok = call.Bool("dialog") ? ui->ShowDialog(name) : ui->Show(name);
        // The reason is taken from the error logged during the call, with a general text handed
        // along that names the screen.
        if (!ok)
          return BridgeReply::Fail(call.LastLoggedError(fmt::format("show_ui: cannot show \"{}\"", name)));
        return BridgeReply::Ok(nlohmann::json{{"currentUIName", ui->currentUIName()}});
      });

  Bridge::Register(
      "ads",
      "The local advert provider: sets a kind's fill, latency, failure to open and the player's choice "
      "(\"watch\" to the end, or \"close\" early), or closes the playing advert. Answers the adverts' state.",
      {BridgeArg::String("kind", "banner, interstitial, rewarded, rewarded_interstitial or app_open")
           .Optional(),
       BridgeArg::Bool("fill", "a load finds an advert").Optional(),
       BridgeArg::Int("latency_ms", "how long a load takes").Range(0, 600000).Optional(),
       BridgeArg::Bool("fail_to_show", "a loaded advert fails to open").Optional(),
       BridgeArg::String("choice", "watch or close").Optional(),
       BridgeArg::Int("length_ms", "how long a watched advert plays").Range(0, 600000).Optional(),
       BridgeArg::Int("close_after_ms", "when the player closes it, with choice close")
           .Range(0, 600000)
           .Optional(),
       BridgeArg::Bool("close", "the player closes the playing advert now").Optional()},
      [](BridgeCall& call) {
        LocalAdProvider& p = LocalAdProvider::Get();
        // The settings below are applied to this whole list: one kind if named, otherwise all of
        // them. Leaving out `kind` therefore overwrites the given settings for every kind.
        std::vector<AdKind> kinds;
        if (call.Has("kind")) {
          AdKind k;
          // An unknown name ends the call here, before any setting has changed; `k` is not read in
          // that case.
          if (!LocalAdProvider::KindFromName(call.String("kind"), k))
            return BridgeReply::Fail(fmt::format("ads: unknown kind \"{}\"", call.String("kind")));
          kinds.push_back(k);
        } else {
          for (int i = 0; i < LocalAdProvider::kKinds; ++i) kinds.push_back(static_cast<AdKind>(i));
        }
        // Checked before the loop so that a bad choice changes no kind at all. The loop depends on
        // this, as it takes whatever is not "watch" to mean Close.
        if (call.Has("choice") && call.String("choice") != "watch" && call.String("choice") != "close")
          return BridgeReply::Fail(
              fmt::format("ads: choice must be \"watch\" or \"close\", not \"{}\"", call.String("choice")));
        for (AdKind k : kinds) {
          auto& s = p.settings(k);
          // Has separates "not given" from false or 0: fill false is stored, while a missing fill
          // leaves the old value. The same holds for the other settings.
          if (call.Has("fill")) s.fill = call.Bool("fill");
          if (call.Has("latency_ms")) s.latencyMs = call.Int("latency_ms");
          if (call.Has("fail_to_show")) s.failToShow = call.Bool("fail_to_show");
          if (call.Has("choice"))
            s.choice = call.String("choice") == "watch" ? LocalAdProvider::Choice::Watch
                                                        : LocalAdProvider::Choice::Close;
          if (call.Has("length_ms")) s.lengthMs = call.Int("length_ms");
          if (call.Has("close_after_ms")) s.closeAfterMs = call.Int("close_after_ms");
        }
        // Comes after the settings and does not look at `kind`: with kind "banner" and close true,
        // the call goes to whichever advert is playing.
        if (call.Bool("close")) p.CloseCurrent();
        // Read after the changes, so the reply shows the new settings; a call without arguments
        // just reports them.
        return BridgeReply::Ok(AdsState());
      });
}

}  // namespace qm
