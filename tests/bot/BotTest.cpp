// The bot: plays every shipped level and challenge from the level solver's winning line through the
// bridge, as a player would (touches through the touch step, taps through the event system, time
// through the frame loop), and throws in the player's awkward moments at seeded random times near
// matches and at the end. After every step it checks what must always hold:
//   goods    no good is created or lost except three at a time (a match, the hammer); no front row
//            holds more than three; the goods in the rows are the board's goods;
//   ends     a level ends at most once (completed, or left at the cost of a life);
//   blocker  the input blocker never stays up on a shown screen;
//   tasks    no timed work of the board controller outlives the board it was started for;
//   scene    the shelf objects under the board's root are the board's shelves, and its goods
//            objects the board's goods (a matched or struck good may linger a moment);
//   log      no error is logged.
//
// Run length and injections are settings, so `make test` runs a short, passing set and `make soak`
// a long one under the sanitizers:
//   QM_BOT_RUNS     number of runs (default 62: every level and challenge once); run r plays level
//                   r % 62 (53 levels, then 9 challenges) with seed QM_BOT_SEED + r
//   QM_BOT_SEED     first seed (default 1)
//   QM_BOT_INJECT   comma-separated kinds, "all" or "none" (default: the kinds the game survives
//                   today: all ten): replay, exit, hammer, settings, hud_release, escape,
//                   timeup_giveup, timeup_gold, timeup_video, rapid_starts
//   QM_BOT_RATE     chance in percent that a match is followed by an injection (default 25; 60
//                   after the final match)
//   QM_BOT_TRACE    prints every move and the board before it
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/board/GameManager.h"
#include "game/board/Goods.h"
#include "game/board/Shelve.h"
#include "game/board/solver/LevelChecker.h"
#include "game/board/solver/Solver.h"
#include "game/ingame/LevelHud.h"
#include "game/ingame/TutorialLevel1.h"
#include "tests/ingame/ScreensFixture.h"
#include "tests/levels/BridgeBoard.h"

namespace qm::test {
namespace {

constexpr int kLevels = 53, kChallenges = 9;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The kinds the game gets through today: every kind (see docs/automation.md, "The bot"); a run
// can name fewer.
const std::set<std::string> kAllKinds = {"replay",       "exit",        "hammer",        "settings",
                                         "hud_release",  "escape",      "timeup_giveup", "timeup_gold",
                                         "timeup_video", "rapid_starts"};
const std::set<std::string> kSoundKinds = kAllKinds;

std::set<std::string> Kinds() {
  const char* v = std::getenv("QM_BOT_INJECT");
  if (!v) return kSoundKinds;
  std::string s = v;
  if (s == "all") return kAllKinds;
  std::set<std::string> out;
  std::stringstream ss(s);
  for (std::string k; std::getline(ss, k, ',');)
    if (kAllKinds.count(k)) out.insert(k);
  return out;
}

class Bot : public ScreensFixture, public testing::WithParamInterface<int> {
 protected:
  int Run() const { return GetParam(); }
  bool Challenge() const { return Run() % (kLevels + kChallenges) >= kLevels; }
  int Number() const {
    const int i = Run() % (kLevels + kChallenges);
    return Challenge() ? i - kLevels + 1 : i + 1;
  }
  uint64_t SeedValue() const {
    return static_cast<uint64_t>(EnvInt("QM_BOT_SEED", 1)) + static_cast<uint64_t>(Run());
  }

  bool ShippedLevels() const override { return true; }
  std::optional<uint64_t> Seed() const override { return SeedValue(); }
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", Challenge() ? 30 : Number()},
            {"isTutHammer", true},
            {"isTutFreeze", true},
            {"gold", 100000},
            {"hammer", 20},
            {"freeze", 20},
            {"unlockedChalLevel", kChallenges + 1}};
  }

  void SetUp() override {
    ScreensFixture::SetUp();
    rng.seed(SeedValue() * 7919);
    kinds = Kinds();
    rate = EnvInt("QM_BOT_RATE", 25);
    clearToken = GameManager::OnDestroyAllGoods.Subscribe([this] {
      lastClearFrame = Time::frameCount();
      cleared = true;
    });
    Value({{"cmd", "log"}});  // start-up lines are not the bot's business
    Value({{"cmd", "events"}});
  }
  void TearDown() override {
    GameManager::OnDestroyAllGoods.Unsubscribe(clearToken);
    ScreensFixture::TearDown();
  }

  // ---- what must always hold ----

  void Fail(const std::string& invariant, const std::string& detail) {
    if (!violations.empty()) return;  // the first one says it; the rest follow from it
    violations.push_back(fmt::format("seed {} {} {} step {} [{}] invariant {}: {}", SeedValue(),
                                     Challenge() ? "challenge" : "level", Number(), step, Injected(),
                                     invariant, detail));
  }
  std::string Injected() const {
    std::string s;
    for (const auto& i : injections) s += (s.empty() ? "" : ", ") + i;
    return s.empty() ? "none" : s;
  }

  std::map<int, int> Counts(const json& board) {
    std::map<int, int> counts;
    for (const auto& s : board["shelves"])
      for (const auto& l : s["layers"])
        for (const auto& g : l) ++counts[g["type"].get<int>()];
    return counts;
  }

  void CheckGoods(const json& board) {
    std::map<int, int> now = Counts(board);
    int total = 0;
    for (const auto& s : board["shelves"]) {
      const auto& layers = s["layers"];
      if (!layers.empty() && layers[0].size() > 3)
        Fail("goods",
             fmt::format("shelf {} has {} goods in its front row", s["index"].get<int>(), layers[0].size()));
      std::set<int> spots;
      for (const auto& g : layers.empty() ? json::array() : layers[0]) spots.insert(g["spot"].get<int>());
      if (!layers.empty() && spots.size() != layers[0].size())
        Fail("goods", fmt::format("shelf {} has two goods in one spot", s["index"].get<int>()));
    }
    for (auto& [t, n] : now) total += n;
    // A match leaves the board's list first and its row at the end of the burst, the hammer the
    // other way round: they differ by whole triples while one is under way.
    const int listed = board["allGoods"].get<int>();
    if ((total - listed) % 3 != 0 || (strict && total != listed))
      Fail("goods", fmt::format("{} goods in the rows, {} on the board", total, listed));
    if (cleared && total > 0) {
      // A new deal: it is the level's goods, nothing more.
      cleared = false;
      if (!foreign && dealtTotal >= 0 && total != dealtTotal)
        Fail("goods", fmt::format("a deal of {} goods where the level has {}", total, dealtTotal));
      if (dealtTotal < 0) dealtTotal = total;
      deal = now;
      return;
    }
    if (cleared) return;
    for (auto& [t, n] : now) {
      const int before = deal.count(t) ? deal[t] : 0;
      if (n > before) Fail("goods", fmt::format("{} goods of type {} where the deal had {}", n, t, before));
    }
    for (auto& [t, n0] : deal) {
      const int n = now.count(t) ? now[t] : 0;
      if ((n0 - n) % 3 != 0 && settled)
        Fail("goods", fmt::format("type {}: {} left of {} dealt (not a multiple of three gone)", t, n, n0));
    }
  }

  void CheckTasks() {
    GameManager* gm = GameManager::Instance();
    if (!gm || lastClearFrame < 0) return;
    // The controller's own tasks, and those of the board's scope (renewed with the clear).
    const Tracked* board = gm->BoardTasks().TaskOwner().Get();
    for (const auto& t : engine.scheduler().Pending())
      if ((t.owner == gm || t.owner == board) && t.sinceFrame < lastClearFrame)
        Fail("tasks",
             fmt::format("a {} of the board controller began in frame {}, before the board was cleared "
                         "in frame {}, and is still pending ({:.2f} s to go)",
                         t.kind, t.sinceFrame, lastClearFrame, t.remaining));
  }

  // The scene holds the board and nothing else: its shelves are the active shelf objects under the
  // root, and every goods object under the root is one of its goods, or a matched or struck one on
  // its way out (gone within a second or so).
  void CheckScene() {
    GameManager* gm = GameManager::Instance();
    Object* root = gm ? gm->Root3D.get() : nullptr;
    if (!root) return;
    std::set<const Object*> boardShelves, sceneShelves, boardGoods;
    for (const Handle<Shelve>& h : gm->shelvesList)
      if (h) boardShelves.insert(h->gameObject());
    for (const Handle<Goods>& h : gm->allGoods)
      if (h) boardGoods.insert(h->gameObject());
    std::vector<Object*> goods;
    std::vector<Object*> open = {root};
    while (!open.empty()) {
      Object* o = open.back();
      open.pop_back();
      for (Transform* c : o->transform().children()) {
        Object* child = c->gameObject();
        // Destroyed objects go at the end of the frame, before it is drawn (a start between frames
        // answers before its first frame).
        if (child->destroyPending()) continue;
        if (o == root && child->activeSelf() && child->GetComponent<Shelve>()) sceneShelves.insert(child);
        if (child->GetComponent<Goods>()) goods.push_back(child);
        open.push_back(child);
      }
    }
    if (sceneShelves != boardShelves) {
      Fail("scene", fmt::format("{} active shelf objects under the board's root for a board of {} shelves",
                                sceneShelves.size(), boardShelves.size()));
      return;
    }
    const std::set<const Object*> sceneGoods(goods.begin(), goods.end());
    for (const Object* g : boardGoods)
      if (!sceneGoods.count(g)) {
        Fail("scene", "a good of the board is not under the board's root");
        return;
      }
    const double now = Time::time();
    std::map<const Object*, double> stillOff;
    for (Object* g : goods) {
      if (boardGoods.count(g)) continue;
      const auto seen = offBoardSince.find(g);
      const double since = seen == offBoardSince.end() ? now : seen->second;
      // The hammer's flight is the longest way out: a second.
      if (now - since > 2.0) {
        const Goods* good = g->GetComponent<Goods>();
        Fail("scene", fmt::format("a good of type {} under \"{}\" has not been one of the board's goods for "
                                  "{:.1f} s ({} goods objects, {} on the board)",
                                  good->type, PathOf(g), now - since, goods.size(), boardGoods.size()));
        return;
      }
      stillOff[g] = since;
    }
    offBoardSince = std::move(stillOff);
  }

  void CheckEvents() {
    for (const auto& e : Value({{"cmd", "events"}})) {
      const std::string name = e.value("event", std::string());
      if (name.rfind("complete_level_", 0) == 0 || name.rfind("complete_chall_", 0) == 0) ++completions;
    }
    for (const auto& l : Value({{"cmd", "log"}}))
      if (l.value("level", std::string()) == "error" && !Expected(l.value("text", std::string())))
        Fail("log", l.value("text", std::string()));
    const int lifeLost = 5 - Key("life");
    if (completions + lifeLost > 1 || completions > 1)
      Fail("ends",
           fmt::format("the level ended {} times completed and cost {} lives", completions, lifeLost));
  }

  void CheckBlocker(const json& ui) {
    const double now = Time::time();
    if (!ui["blockUI"].get<bool>()) {
      blockedSince = -1;
      return;
    }
    if (blockedSince < 0) blockedSince = now;
    // The longest holder is a level's completion: its animation and the sweep, about 4 s.
    if (now - blockedSince > 8.0)
      Fail("blocker", fmt::format("the input blocker has been up for {:.1f} s over \"{}\"",
                                  now - blockedSince, ui["currentUIName"].get<std::string>()));
  }

  // The runs switch interstitials off (no fill): the advert layer logs that as its own failure.
  static bool Expected(const std::string& error) {
    return error.find("failed to load an ad") != std::string::npos;
  }

  // After every step of the bot.
  void Check() {
    ++step;
    const json board = Board();
    CheckGoods(board);
    CheckTasks();
    CheckScene();
    CheckEvents();
    CheckBlocker(Ui());
  }
  void Frames(int n) {
    for (int done = 0; done < n && violations.empty(); done += 10) {
      Step(std::min(10, n - done));
      settled = true;
      Check();
      // Waiting for sliding shelves costs the bot time a player would not lose: it buys more.
      if (!losingOnTime && Shown("TimeUpUI") && Tap("TimeUpUI/board/PaidGoldBtn"))
        injections.push_back(fmt::format("time@step{}", step));
    }
  }
  void Ms(int ms) { Frames((ms * 60 + 999) / 1000); }

  // ---- the player ----

  static std::string PathOf(Object* o) {
    std::string path;
    for (Transform* t = &o->transform(); t; t = t->parent())
      path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
  }

  std::string Hud() const { return Challenge() ? "ChallengeUI" : "IngameUI"; }
  bool TapNow(const std::string& path) { return Tap(path); }

  static SolverBoard FromBridge(const nlohmann::json& board) { return test::SolverBoardFromBridge(board); }

  // A winning line from the board as it stands; empty when the solver finds none.
  std::vector<SolverMove> Line(bool fromStart) {
    const json board = Board();
    SolverBoard b = FromBridge(board);
    SolveOptions so;
    so.nodeLimit = 2'000'000;
    if (!Challenge() && Number() == 1) {
      // Level 1's tutorial: the moves it still waits for come first (a good it had asked for may
      // have flown home), and shelf 1 stays untouchable after it.
      const int tut = GameManager::Instance()->tutorialLevel1->step;
      const std::vector<SolverMove> scripted = LevelChecker::TutorialMoves();
      if (fromStart || tut == 1 || tut == 2)
        so.prefix = scripted;
      else if (tut == 3 || tut == 4)
        so.prefix = {scripted[1]};
      so.touchable = LevelChecker::TutorialTouchable(b.shelves.size());
    }
    SolveResult r = Solver(b).Solve(so);
    if (r.status != SolveResult::WON) return {};
    return r.moves;
  }

  // Steps until the shelves of a move are open and in view (sliding shelves come and go).
  json ReadyFor(const SolverMove& m) {
    json board = Board();
    for (int waited = 0; waited < 3000 && violations.empty(); waited += 10) {
      // The match before has cleared, the layer behind stepped forward, the good is there.
      bool ready = !board["dragging"].get<bool>() && SpotOf(board, m) >= 0;
      if (!ready) {
        if (std::getenv("QM_BOT_TRACE") && waited % 1000 == 0)
          fprintf(stderr, "waiting for %d -> %d: dragging %d, the good not in its front row\n", m.from, m.to,
                  board["dragging"].get<bool>());
        Frames(10);
        board = Board();
        continue;
      }
      const auto& target = board["shelves"][m.to]["layers"];
      if (m.from != m.to && !target.empty() && target[0].size() >= 3) ready = false;
      for (int k : {m.from, m.to}) {
        const auto& s = board["shelves"][k];
        if (s["locked"].get<bool>()) ready = false;
        // A sliding shelf on the screen (two of them 13.5 apart fit for a moment each lap).
        if (s["type"] == 2 && std::fabs(s["position"][0].get<float>()) > 6.9f) ready = false;
      }
      if (ready) return board;
      if (std::getenv("QM_BOT_TRACE") && waited % 1000 == 0)
        fprintf(stderr, "waiting for %d -> %d: dragging %d spot %d positions %s %s\n", m.from, m.to,
                board["dragging"].get<bool>(), SpotOf(board, m),
                board["shelves"][m.from]["position"].dump().c_str(),
                board["shelves"][m.to]["position"].dump().c_str());
      Frames(10);
      board = Board();
    }
    return board;
  }

  // The spot of the move's good in its shelf's front row; -1 when it is not there (or the board no
  // longer has that shelf or any layer on it: the level was left, or its last row went).
  static int SpotOf(const json& board, const SolverMove& m) {
    const json& shelves = board["shelves"];
    if (!shelves.is_array() || m.from < 0 || static_cast<size_t>(m.from) >= shelves.size()) return -1;
    const json& layers = shelves[m.from]["layers"];
    if (!layers.is_array() || layers.empty()) return -1;
    for (const auto& g : layers[0])
      if (g["type"] == m.type) return g["spot"];
    return -1;
  }

  // A move that fills a front row with three of a kind: a match follows.
  static bool Matches(const json& board, const SolverMove& m) {
    const auto& row = board["shelves"][m.to]["layers"];
    if (row.empty()) return false;
    int same = 0;
    for (const auto& g : row[0]) same += g["type"] == m.type;
    return m.from == m.to ? same == 3 : same == 2 && row[0].size() == 2;
  }

  bool Roll(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // One of the awkward moments; true when the level is over (left) and the line must stop, and
  // `resolve` when the board changed under the line.
  bool Inject(const std::string& kind, bool& resolve) {
    injections.push_back(fmt::format("{}@step{}", kind, step));
    const std::string hud = Hud() + "/";
    if (kind == "settings") {
      if (!TapNow(hud + "TopBar/SettingBtn")) return false;
      Ms(Between(50, 500));
      Mash(hud + "TopBar/SettingBtn");  // folds it again once its 400 ms lock is over
      Ms(100);
      if (Hud_()["settingStrip"].get<bool>()) Fail("keys", "the settings button did not fold the strip");
    } else if (kind == "escape") {
      if (!TapNow(hud + "TopBar/SettingBtn")) return false;
      Ms(Between(50, 500));
      // The key waits out the input blocker (the press animation holds it 300 ms), as taps do.
      for (int f = 0; f < 60 && Ui()["blockUI"].get<bool>(); f += 2) Frames(2);
      // Still up: the level is completing, and the back key rightly does nothing meanwhile.
      const bool blocked = Ui()["blockUI"].get<bool>();
      Value({{"cmd", "key"}, {"key", "escape"}});
      Ms(100);
      if (!blocked && Hud_()["settingStrip"].get<bool>())
        Fail("keys", fmt::format("the back key left the settings strip open (dialogs {})", OpenDialogs()));
    } else if (kind == "replay") {
      if (!Mash(hud + "TopBar/ReplayBtn")) return false;
      Ms(1200);
      resolve = true;
    } else if (kind == "hammer") {
      if (!TapNow(hud + "BottomBar/HammerBtn")) return false;
      Ms(Between(0, 300));  // the next move comes quickly
      resolve = true;
    } else if (kind == "exit") {
      // The strip may already be open (opened before the move); otherwise open it now.
      if (!Hud_()["settingStrip"].get<bool>()) {
        if (!Mash(hud + "TopBar/SettingBtn")) return false;
        Ms(450);
      }
      if (!Mash(hud + "TopBar/ExitBtn")) return false;
      Ms(700);
      if (!TapNow("ConfirmExitUI/board/ConfirmBtn")) return false;
      left = true;
      return true;
    } else if (kind.rfind("timeup_", 0) == 0) {
      return LoseOnTime(kind.substr(7));  // the rescues leave the board as it was
    } else if (kind == "rapid_starts") {
      RapidStarts();
      resolve = true;
    } else if (kind == "hud_release") {
      const json board = Board();
      for (const auto& s : board["shelves"]) {
        if (s["locked"].get<bool>() || s["type"] == 1 || s["layers"].empty() || s["layers"][0].empty())
          continue;
        json picked = Ask({{"cmd", "pick"}, {"shelf", s["index"]}, {"spot", s["layers"][0][0]["spot"]}});
        if (!picked.value("ok", false)) return false;
        json at = Value({{"cmd", "screen_pos"}, {"path", "Canvas/" + hud + "TopBar/Timer"}});
        Value({{"cmd", "touch"}, {"phase", "moved"}, {"x", at["x"]}, {"y", at["y"]}});
        Step(2);
        Value({{"cmd", "touch"}, {"phase", "ended"}, {"x", at["x"]}, {"y", at["y"]}});
        Ms(600);
        if (Board()["dragging"].get<bool>())
          Fail("goods", "a good released over the HUD is still being dragged");
        resolve = true;
        break;
      }
    }
    return false;
  }

  // The countdown runs out, and the player gives up, buys time with gold or watches the video for
  // it. The player has dawdled: the countdown is moved on to its last half second, then the frame
  // loop runs it out. True when the level was given up.
  bool LoseOnTime(const std::string& then) {
    LevelHud* hud = LevelHud::ShownHud();
    // Nothing to lose: the level is completing, or the countdown waits for a drop.
    if (!hud || !hud->timerIsRunning || Board()["levelEnd"] != "none") return false;
    losingOnTime = true;
    hud->TimeRemaining(0.5f);
    for (int f = 0; f < 600 && violations.empty() && !Shown("TimeUpUI"); f += 10) {
      // From level 20 the one-minute warning comes first; closing it sets the countdown running.
      if (Shown("NotifyTimeUpUI")) Tap("NotifyTimeUpUI/board/CloseBtn");
      // The final match's burst may end the level first: then nothing is lost.
      if (Board()["levelEnd"] != "none") break;
      Frames(10);
    }
    if (!Shown("TimeUpUI")) {
      losingOnTime = false;
      if (violations.empty() && Board()["levelEnd"] == "none")
        Fail("timeup", fmt::format("the countdown ran out and no time-up dialog opened (timer {})",
                                   Hud_()["time"].dump()));
      return false;
    }
    Ms(Between(0, 900));  // the card comes in: a tap may come before it is up
    // The time ran out in the final match's burst, and the level completes under the card.
    if (Board()["levelEnd"] == "completed") {
      losingOnTime = false;
      return false;
    }
    bool gaveUp = false;
    if (then == "giveup") {
      gaveUp = left = Mash("TimeUpUI/board/ExitLevelBtn");
      if (!gaveUp) Fail("timeup", "Give Up cannot be tapped");
    } else {
      const bool paid = Mash(then == "gold" ? "TimeUpUI/board/PaidGoldBtn" : "TimeUpUI/board/PaidAdsBtn");
      // The video plays a second, and its reward comes at the end of the frame after.
      for (int f = 0; f < 300 && violations.empty() && Shown("TimeUpUI"); f += 10) Frames(10);
      if (!paid || Shown("TimeUpUI"))
        Fail("timeup",
             fmt::format("{} did not buy time: the time-up dialog is still open (toast {}, adverts {})", then,
                         Ui()["toast"].dump(), Ui()["ads"].dump()));
      else if (const json h = Hud_(); h["TimeRemaining"].get<double>() < 100)
        Fail("timeup", fmt::format("{} bought {:.1f} s", then, h["TimeRemaining"].get<double>()));
    }
    losingOnTime = false;
    return gaveUp;
  }

  // Levels and challenges started one after another, each before the last one's deal is done
  // (sometimes just after), sometimes right after a replay; then the run's own level again, from
  // whose fresh deal the line starts over.
  void RapidStarts() {
    foreign = true;
    const int n = Between(1, 3);
    bool challenge = Challenge();
    int number = Number();
    for (int k = 0; k < n && violations.empty(); ++k) {
      const int pick = Between(0, 4);
      // A replay deals again 200 ms after the tap: another level's start comes before that.
      const bool replayed = pick == 0 && Mash(Hud() + "/TopBar/ReplayBtn");
      if (replayed) {
        injections.push_back("replay tapped");
        Step(Between(0, 11));
      }
      if (pick <= 2) challenge = pick == 2 ? true : pick == 1 ? false : Roll(50);
      if (pick <= 2) number = Between(1, challenge ? kChallenges : kLevels);
      if (pick == 4) challenge = Challenge(), number = Number();
      // pick 3: the same again
      Start(challenge, number, replayed ? -1 : Between(0, 350));
    }
    if (!violations.empty()) return;
    if (Challenge()) SetKey("unlockedLevel", 30);  // as the run set it up
    foreign = false;
    Start(Challenge(), Number(), -1);
  }
  // A start, waiting `settleMs` after the HUD is up (-1: until its deal has settled, when the board
  // must be the one started, with its countdown waiting for the first drop).
  void Start(bool challenge, int number, int settleMs) {
    json cmd = challenge ? json{{"cmd", "start_challenge"}, {"challenge", number}}
                         : json{{"cmd", "start_level"}, {"level", number}};
    if (settleMs >= 0) cmd["settle_ms"] = settleMs;
    injections.push_back(fmt::format("{} {}+{}ms", challenge ? "challenge" : "level", number, settleMs));
    const json answer = Ask(cmd);
    if (!answer.value("ok", false)) {
      Fail("starts", answer.dump());
      return;
    }
    Check();
    if (settleMs >= 0 || !violations.empty()) return;
    const json& board = answer["value"];
    if (board["mode"] != (challenge ? "challenge" : "level") || board["level"] != number)
      Fail("starts", fmt::format("{} {} started, and the board is {} {}", challenge ? "challenge" : "level",
                                 number, board["mode"].dump(), board["level"].dump()));
    else if (Hud_()["timerIsRunning"].get<bool>())
      Fail("starts", "the countdown runs before the first drop");
  }

  // A player who taps again and again until the button takes it (a lock lifting, the blocker
  // going down), for at most 1.6 s.
  bool Mash(const std::string& path) {
    for (int f = 0; f < 96 && violations.empty(); f += 2) {
      if (Tap(path)) return true;
      Step(2);
      Check();
    }
    return false;
  }
  json Hud_() { return ScreensFixture::Hud(); }
  std::string OpenDialogs() {
    std::string out;
    for (auto& [name, shown] : Ui()["screens"].items())
      if (shown.get<bool>() && name != Ui()["currentUIName"]) out += (out.empty() ? "" : ", ") + name;
    return out;
  }

  std::string PickKind() {
    std::vector<std::string> list(kinds.begin(), kinds.end());
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
  }

  // Plays the line to the end, throwing in injections; re-solves when the board changed under it.
  void Play() {
    std::vector<SolverMove> line = Line(true);
    ASSERT_FALSE(line.empty()) << "the solver finds no win on the dealt board";
    int replays = 0, starts = 0, resolves = 0, pickMisses = 0;
    for (size_t i = 0; violations.empty() && !left; ++i) {
      if (i == line.size()) {
        // The line is played; goods left means a drop went astray on the way: a new line.
        Ms(1500);
        if (!violations.empty() || Board()["allGoods"].get<int>() == 0 || Shown("WellDoneUI")) return;
        if (++resolves > 5) return;
        line = Line(false);
        if (line.empty()) {
          Fail("stuck", "the solver finds no win from the board as it stands");
          return;
        }
        i = 0;
      }
      const SolverMove m = line[i];
      const json board = ReadyFor(m);
      const int spot = SpotOf(board, m);
      if (spot < 0) {
        // A hammer thrown in may have struck the line's last kind: the board is clear and the
        // level done, which Finish checks.
        if (Board()["allGoods"].get<int>() == 0) return;
        // The board went its own way (a drop on a sliding shelf that moved off): a new line from
        // here, a few times at most; a board that keeps refusing the line is stuck.
        if (++resolves > 5) {
          Fail("stuck", fmt::format("move {} of the line: no good of type {} in the front row of shelf {}",
                                    i + 1, m.type, m.from));
          return;
        }
        line = Line(false);
        if (line.empty()) {
          Fail("stuck", "the solver finds no win from the board as it stands");
          return;
        }
        i = static_cast<size_t>(-1);
        continue;
      }
      const bool match = Matches(board, m);
      if (std::getenv("QM_BOT_TRACE"))
        fprintf(stderr, "step %d move %zu: %d:%d(type %d) -> %d%s\n%s\n", step, i + 1, m.from, spot, m.type,
                m.to, match ? " match" : "", FromBridge(board).Describe().c_str());
      const bool last = i + 1 == line.size();
      std::string kind = kinds.empty() ? std::string() : PickKind();
      if (last && kind == "exit" && Roll(50)) {
        // The strip open before the final match: its exit button is there during the burst.
        TapNow(Hud() + "/TopBar/SettingBtn");
        Ms(450);
      }
      const json moved = Ask({{"cmd", "move"}, {"from", m.from}, {"spot", spot}, {"to", m.to}});
      if (std::getenv("QM_BOT_TRACE")) fprintf(stderr, "  -> %s\n", moved.dump().c_str());
      if (moved.value("ok", false) && !moved["value"]["picked"].value("picked", true)) {
        // Nothing picked: something on the screens lies over the good and takes the touch.
        const auto& at = moved["value"]["picked"]["screen"];
        const glm::vec2 p{at[0].get<float>(), at[1].get<float>()};
        Graphic* over = EventSystem::current().RaycastTop(p);
        if (++pickMisses > 20) {
          const json hud = Hud_();
          Fail("stuck",
               fmt::format(
                   "the good in spot {} of shelf {} cannot be picked{} (settings strip {}, dialogs {})", spot,
                   m.from, over ? " under \"" + PathOf(over->gameObject()) + "\"" : std::string(),
                   hud.is_object() ? hud.value("settingStrip", false) : false, OpenDialogs()));
          return;
        }
        // A passing cover (the combo badge, a praise pop-up): the player tries again a moment later.
        Frames(60);
        --i;
        continue;
      }
      if (!moved.value("ok", false)) {
        // The shelf slid off the screen before the drop: the finger comes up, the good flies home.
        Ask({{"cmd", "release"}});
        Frames(30);
        --i;
        continue;
      }
      pickMisses = 0;
      settled = false;
      Check();
      if (kinds.empty() || !(match && Roll(last ? 60 : rate))) {
        Ms(750);
        continue;
      }
      // Somewhere in the match's timeline: the slide, the burst, the stars, the 1400 ms lock.
      Ms(Between(0, 1600));
      if (kind == "replay" && !last && replays++ > 0) kind = "settings";
      // A start over the final match would play the level twice; one round of starts a run is
      // enough (each deals the level afresh).
      if (kind == "rapid_starts" && (last || starts++ > 0)) kind = "settings";
      bool resolve = false;
      if (Inject(kind, resolve)) return;
      Ms(300);
      if (resolve && Board()["allGoods"].get<int>() > 0) {
        line = Line(kind == "replay" || kind == "rapid_starts");
        if (line.empty()) {
          // A replay of level 1 deals the tutorial's board again; a hammer may leave a board the
          // solver cannot win within its budget. Neither is a fault of its own.
          if (Board()["allGoods"].get<int>() > 0) skipped = true;
          return;
        }
        i = static_cast<size_t>(-1);
      }
    }
  }

  // After the line: the level completes once, the dialogs lead home and nothing stays stuck.
  void Finish() {
    for (int i = 0; i < 40 && violations.empty() && !Shown("WellDoneUI") && !left; ++i) Ms(250);
    if (left) {
      Ms(4500);
      if (violations.empty() && Ui()["currentUIName"] != "MenuUI")
        Fail("ends", "leaving the level did not lead home");
      else
        PlayOn();
    } else if (!skipped && violations.empty()) {
      if (!Shown("WellDoneUI")) {
        Fail("ends", fmt::format("the line was played and the level did not complete ({} goods left)",
                                 Board()["allGoods"].get<int>()));
        return;
      }
      if (completions != 1) Fail("ends", fmt::format("{} completions", completions));
      const char* key = Challenge() ? "unlockedChalLevel" : "unlockedLevel";
      const int expected = Challenge() ? std::max(kChallenges + 1, Number() + 1) : Number() + 1;
      if (Key(key) != expected)
        Fail("ends", fmt::format("\"{}\" is {} after completing {}", key, Key(key), Number()));
      Ms(1500);
      if (!TapNow("WellDoneUI/board/ConfirmBtn"))
        Fail("ends", "the well-done card's Continue cannot be tapped");
      Ms(1500);
      if (Shown("NewGoodsUI")) {
        Ms(2500);
        TapNow("NewGoodsUI/ClaimBtn");
      }
      Ms(5000);
      if (violations.empty() && Ui()["currentUIName"] != "MenuUI")
        Fail("ends", "the well-done card did not lead home");
    }
    strict = true;  // everything has settled: the rows are the board's goods
    Check();
    if (violations.empty() && Shown("SettingIngameUI"))
      Fail("keys", fmt::format("the settings strip is still open over \"{}\" at the end",
                               Ui()["currentUIName"].get<std::string>()));
    // The menu may hold the blocker a moment of its own (its opening for the sticker tutorial).
    for (int i = 0; i < 12 && violations.empty() && Ui()["blockUI"].get<bool>(); ++i) Ms(250);
    const json ui = Ui();
    if (violations.empty() && ui["blockUI"].get<bool>())
      Fail("blocker", fmt::format("the input blocker is up over \"{}\" at the end",
                                  ui["currentUIName"].get<std::string>()));
  }

  // After leaving, the player plays on from the home page: the next level's board stands alone.
  void PlayOn() {
    foreign = true;
    TapNow("MenuUI/TabBar/HomeTab");
    Ms(600);
    if (!Mash("MenuUI/Pages/HomePage/PlayHolder/PlayBtn")) {
      Fail("ends", fmt::format("Play cannot be tapped at home (dialogs {})", OpenDialogs()));
      return;
    }
    // The wipe closes (1.5 s), the level HUD comes up and the deal follows.
    for (int f = 0; f < 240 && violations.empty() && Ui()["currentUIName"] != "IngameUI"; f += 10) Frames(10);
    Ms(500);
    if (violations.empty() && Ui()["currentUIName"] != "IngameUI")
      Fail("ends", "Play at home did not start a level");
  }

  std::mt19937_64 rng;
  std::set<std::string> kinds;
  int rate = 25;
  EventToken clearToken = 0;
  long lastClearFrame = -1;
  bool cleared = true, settled = true, left = false, skipped = false, strict = false;
  // A time-up the bot brings about is its moment's to answer; a round of starts deals other levels.
  bool losingOnTime = false, foreign = false;
  std::map<const Object*, double> offBoardSince;
  int dealtTotal = -1, completions = 0, step = 0;
  std::map<int, int> deal;
  double blockedSince = -1;
  std::vector<std::string> injections;
  std::vector<std::string> violations;
};

TEST_P(Bot, PlaysTheSolversLineThroughTheAwkwardMoments) {
  if (Challenge()) {
    SetKey("challengeLevel", Number());
    ShowScreen("ChallengeUI", 1000);
  } else if (Number() != 1) {
    ShowScreen("IngameUI", 1000);
  } else {
    Ms(300);  // level 1 starts at once; its tutorial half a second in
  }
  // The level's goods from its first deal.
  Frames(10);
  ASSERT_TRUE(violations.empty()) << violations[0];
  Play();
  Finish();
  // What was thrown in, for a soak's figures (--gtest_output=xml).
  RecordProperty("moments", Injected());
  for (const auto& v : violations) ADD_FAILURE() << v;
  if (skipped) GTEST_SKIP() << "the solver found no win after " << Injected();
}

INSTANTIATE_TEST_SUITE_P(Runs, Bot, testing::Range(0, EnvInt("QM_BOT_RUNS", kLevels + kChallenges)));

}  // namespace
}  // namespace qm::test
