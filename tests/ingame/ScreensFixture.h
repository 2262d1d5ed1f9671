#pragma once
// The whole game started in-process (loading scene, then the main scene with the board and every
// screen), driven through the automation bridge: touches through the real touch step, taps through
// the event system, time through the frame loop.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Folders.h"
#include "game/GameApp.h"
#include "game/board/GameManager.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

class ScreensFixture : public BridgeFixture {
 protected:
  using json = nlohmann::json;

  // Saved keys to write before the main scene loads (it reads the file when it starts).
  virtual std::vector<std::pair<std::string, json>> StartKeys() const { return {}; }
  // The shipped level files, or (false) small ones made here: every numbered level and challenge
  // the same short, solvable board of four shelves.
  virtual bool ShippedLevels() const { return false; }
  virtual void WriteLevels();
  // Numbered levels of the made files that differ from the usual board: level -> (goods line,
  // shelf layout as a JSON array).
  virtual std::map<int, std::pair<std::string, std::string>> OwnLevels() const { return {}; }
  static constexpr int kLockedLevel = 30;
  // Interstitials cover the level at its start; only the tests of their rules want them.
  virtual bool Interstitials() const { return false; }
  // The random generator's seed for the deal; none: the generator's fixed default.
  virtual std::optional<uint64_t> Seed() const { return std::nullopt; }

  void SetUp() override {
    BridgeFixture::SetUp();
    GameOptions options;
    options.dataDir = dir.path();
    options.seed = Seed();
    if (!ShippedLevels()) {
      WriteLevels();
      options.levelsDir = dir.path();
    }
    GameApp::Start(engine, options);
    // Adverts play a short second so the tests do not wait long for them.
    Value({{"cmd", "ads"}, {"length_ms", 1000}, {"close_after_ms", 500}});
    if (!Interstitials()) Value({{"cmd", "ads"}, {"kind", "interstitial"}, {"fill", false}});
    for (auto& [key, value] : StartKeys()) Value({{"cmd", "set"}, {"key", key}, {"value", value}});
    Step(1);       // into the main scene
    WaitMs(1700);  // the opening wipe: 0.8 s closed, then 0.8 s opening
  }
  void TearDown() override {
    BridgeFixture::TearDown();
    Folders::Reset();
    GameApp::SetLevelsFolder(GameApp::DefaultLevelsFolder());
  }

  void Step(int frames) { Value({{"cmd", "step"}, {"frames", frames}}); }
  void WaitMs(int ms) { Value({{"cmd", "wait"}, {"ms", ms}}); }
  json Ui() { return Value({{"cmd", "ui"}}); }
  json Hud() { return Ui()["hud"]; }
  json Board() { return Value({{"cmd", "board"}}); }
  int Key(const std::string& key) { return Value({{"cmd", "get"}, {"key", key}}).get<int>(); }
  json KeyJson(const std::string& key) { return Value({{"cmd", "get"}, {"key", key}}); }
  void SetKey(const std::string& key, json value) { Value({{"cmd", "set"}, {"key", key}, {"value", value}}); }
  std::string Label(const std::string& path) {
    return Value({{"cmd", "text"}, {"path", path}}).get<std::string>();
  }
  bool Shown(const std::string& screen) { return Ui()["screens"].value(screen, false); }
  // A tap through the event system; true when the button's click ran.
  bool Tap(const std::string& path) {
    return Ask({{"cmd", "tap"}, {"path", "Canvas/" + path}}).value("ok", false);
  }
  void TapOk(const std::string& path) {
    ASSERT_TRUE(Tap(path)) << path << ": " << Ask({{"cmd", "tap"}, {"path", "Canvas/" + path}}).dump();
  }
  // Shows a main screen as the game does and lets its switch and show animation finish.
  void ShowScreen(const std::string& name, int settleMs = 800) {
    Value({{"cmd", "show_ui"}, {"name", name}});
    WaitMs(settleMs);
  }
  // Back to the menu as the outcome dialogs leave a level: the board is emptied, the menu shown.
  void LeaveToMenu() {
    if (GameManager* gm = GameManager::Instance()) gm->ClearAll3DObject();
    ShowScreen("MenuUI");
  }
  // Starts numbered level n from the menu: saves it as the unlocked level and shows the level HUD.
  void PlayLevel(int n) {
    SetKey("unlockedLevel", n);
    ShowScreen("IngameUI", 1000);
  }
  void PlayChallenge(int n) {
    SetKey("challengeLevel", n);
    ShowScreen("ChallengeUI", 1000);
  }
  // One move through the real touch step.
  json Move(int from, int spot, int to) {
    return Value({{"cmd", "move"}, {"from", from}, {"spot", spot}, {"to", to}});
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    json events = Value({{"cmd", "events"}});
    for (auto& e : events) out.push_back(e.value("name", e.value("event", std::string())));
    return out;
  }

  // Front-row goods of a shelf: (spot, type) pairs.
  static std::vector<std::pair<int, int>> FrontRow(const json& board, int shelf) {
    std::vector<std::pair<int, int>> out;
    for (auto& s : board["shelves"])
      if (s["index"] == shelf && !s["layers"].empty())
        for (auto& g : s["layers"][0]) out.emplace_back(g["spot"].get<int>(), g["type"].get<int>());
    return out;
  }
  // A move that makes or builds a row of three on the board, chosen greedily; false when none.
  bool SolveStep();
  // Plays moves until the board is empty or no move is found (bounded).
  bool PlayToTheEnd(int maxMoves = 60);
  // Plays the level to its end and waits for the well-done card.
  void WinToWellDone() {
    ASSERT_TRUE(PlayToTheEnd());
    for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(500);
    ASSERT_TRUE(Shown("WellDoneUI"));
  }
  // From the well-done card home as a player goes: Continue, the new-goods reveal's claim when one
  // shows, then the wipe until the menu is up and the wipe open again.
  void ContinueHome(const std::string& what = "") {
    ASSERT_TRUE(Shown("WellDoneUI")) << what;
    WaitMs(1500);
    TapOk("WellDoneUI/board/ConfirmBtn");
    WaitMs(600);
    if (Shown("NewGoodsUI")) {
      WaitMs(2500);
      TapOk("NewGoodsUI/ClaimBtn");
    }
    for (int i = 0; i < 20 && (!Value({{"cmd", "menu"}})["shown"] || Shown("Transition")); ++i) WaitMs(500);
    ASSERT_TRUE(Value({{"cmd", "menu"}})["shown"]) << what;
  }
  // Wins the level or challenge on screen and comes home through the well-done card.
  void WinAndGoHome(const std::string& what = "") {
    ASSERT_TRUE(PlayToTheEnd()) << what << ": " << Board().dump();
    for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(500);
    ContinueHome(what);
  }

  ScratchFolder dir;
};

}  // namespace qm::test
