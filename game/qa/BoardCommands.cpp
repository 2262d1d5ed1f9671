// Bridge commands of the board: read the board, and pick, drop and move goods through the real
// touch step (screen points fed to the input, ray casts against the shelves), and start a level or
// a challenge as the game does.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/board/BoardState.h"
#include "game/board/GameManager.h"
#include "game/board/Goods.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"

namespace qm {
namespace {

using json = nlohmann::json;

// Each command resolves the board through Board(), and then either reads it into JSON or acts on
// it by feeding Input and stepping the engine, so that the game's own update reacts. The pointer
// held in Input is the state that Pick and Drop share: Pick leaves it down, Drop refuses to run
// unless it is down, and "move" chains the two. StartMode clears the board, saves the number,
// brings up the HUD and lets the deal settle, then answers with the same JSON as "board". Helpers
// that can fail return null and put the reason in the caller's BridgeReply.
json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Uses mainCam without a check, so gm must come from Board(), which refuses a board without a
// camera. The depth of the projected point is dropped.
glm::vec2 ScreenOf(GameManager& gm, const glm::vec3& world) {
  return glm::vec2(gm.mainCam->WorldToScreenPoint(world));
}

// The UI object a touch at this screen point would reach instead of the board (a dialog, the wipe),
// as the drag's own check sees it; null when the board would get it.
json CoveredBy(Engine& engine, const glm::vec2& screen) {
  // Without an event system the answer is null, the same as for a point that no UI covers.
  EventSystem* events = engine.FindService<EventSystem>();
  Graphic* top = events ? events->RaycastTop(screen) : nullptr;
  return top ? json(top->gameObject()->Path()) : json(nullptr);
}

// Grows `box` (screen min, max) by the corners of the shelf's own drawn parts: everything shown
// under it except its goods, so a screenshot check knows where the shelf is however it is framed.
void GrowByLook(GameManager& gm, const Object& o, glm::vec4& box) {
  // Returning here skips the children as well, so an inactive part or a good hides its whole
  // subtree from the box.
  if (!o.activeInHierarchy() || o.GetComponent<Goods>()) return;
  if (auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled() && r->mesh) {
    // The mesh bounds are carried into world space first, and all eight corners are then
    // projected, because under perspective any of them can be the outermost on screen.
    const Bounds b = r->mesh->GetBounds().Transformed(o.transform().localToWorldMatrix());
    for (int i = 0; i < 8; ++i) {
      // Each bit of i chooses max or min on one axis: i = 5 (binary 101) gives max x, min y, max
      // z.
      const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
      const glm::vec2 p = ScreenOf(gm, corner);
      // x and y keep the smallest point seen, z and w the largest: a box of (10, 10, 20, 20) and a
      // point (5, 30) give (5, 10, 20, 30).
      box = glm::vec4(glm::min(glm::vec2(box), p), glm::max(glm::vec2(box.z, box.w), p));
    }
  }
  for (Transform* c : o.transform().children()) GrowByLook(gm, *c->gameObject(), box);
}

// Starts from an inside-out box, so the first corner replaces all four sides. lowest() is needed
// for the maximum, since min() of a float is a tiny positive number.
json ScreenRect(GameManager& gm, int index) {
  Shelve* sh = gm.ShelfAt(index);
  glm::vec4 box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
  if (sh) GrowByLook(gm, *sh->gameObject(), box);
  // Still inside out means that no corner was added: there is no such shelf, or nothing of it is
  // drawn. The reply then holds null instead of the huge starting values.
  if (box.x > box.z) return nullptr;
  return json::array({box.x, box.y, box.z, box.w});
}

// Reads one BoardState snapshot and runs no frame, so all shelves in a reply belong to the same
// moment. Only screenRect and coveredBy are worked out from the live scene.
json BoardJson(Engine& engine, GameManager& gm) {
  const BoardState board = BoardState::Of(gm);
  json shelves = json::array();
  for (const BoardShelfState& sh : board.shelves) {
    json layers = json::array();
    for (const auto& layer : sh.layers) {
      json goods = json::array();
      for (const BoardGoodState& g : layer)
        goods.push_back(json{{"type", g.type},
                             {"spot", g.spot},
                             {"mystery", g.mystery},
                             {"shown", g.shown},
                             {"position", Vec(g.position)},
                             {"coveredBy", CoveredBy(engine, ScreenOf(gm, g.position))}});
      layers.push_back(std::move(goods));
    }
    json s{{"index", sh.index},
           {"type", sh.type},
           {"position", Vec(sh.position)},
           {"locked", sh.locked},
           {"lockCount", sh.lockCount},
           {"maxLock", sh.maxLock},
           {"collider", sh.collider},
           {"screenRect", ScreenRect(gm, sh.index)},
           {"layers", std::move(layers)}};
    // The "counter" key is left out for a shelf without a counter, so a reader has to test for it.
    if (sh.counter)
      s["counter"] = json{{"currentAmount", sh.counter->currentAmount}, {"maxCap", sh.counter->maxCap}};
    shelves.push_back(std::move(s));
  }
  return json{{"level", board.level},
              {"builtLevel", board.builtLevel},
              {"mode", board.mode},
              {"allGoods", board.allGoods},
              {"comboLevel", board.comboLevel},
              {"comboBarProgress", board.comboBarProgress},
              {"isCompleteLevel", board.isCompleteLevel},
              {"levelEnd", board.levelEnd},
              {"dragging", board.dragging},
              {"shelves", std::move(shelves)}};
}

// Null means failure and `fail` then holds the reply to send. Callers test the pointer, not the
// reply, and may use mainCam freely after a non-null result.
GameManager* Board(BridgeReply& fail) {
  GameManager* gm = GameManager::Instance();
  if (!gm) fail = BridgeReply::Fail("there is no board in the loaded scenes");
  if (gm && !gm->mainCam) {
    fail = BridgeReply::Fail("the board has no camera");
    return nullptr;
  }
  return gm;
}

// Same contract as Board(): on null, `fail` holds the message, which gives the shelf count so that
// a wrong index is easy to correct.
Shelve* ShelfArg(GameManager& gm, int index, BridgeReply& fail) {
  Shelve* sh = gm.ShelfAt(index);
  if (!sh)
    fail = BridgeReply::Fail(
        fmt::format("there is no shelf {} (the board has {})", index, gm.shelvesList.size()));
  return sh;
}

// The screen point over a shelf's touch target.
glm::vec2 ShelfPoint(GameManager& gm, Shelve& sh) {
  // The collider centre is in the shelf's local space, so it has to go through the shelf's
  // transform before it can be projected.
  glm::vec3 c = sh.ColliderCentre();
  return ScreenOf(gm, sh.transform()->TransformPoint(c));
}

// On success the finger stays down for a later Drop. The reply is ok even when the touch took hold
// of nothing; "picked" is what tells the two apart.
BridgeReply Pick(BridgeCall& call, int shelf, int spot) {
  BridgeReply fail;
  GameManager* gm = Board(fail);
  if (!gm) return fail;
  Shelve* sh = ShelfArg(*gm, shelf, fail);
  if (!sh) return fail;
  Goods* target = nullptr;
  // Empty handles are skipped, and the good is matched by its own shelvePos, not by its place in
  // the list.
  for (Handle<Goods>& g : sh->GetSurfaceGoods())
    if (g && g->shelvePos == spot) target = g.get();
  if (!target)
    return BridgeReply::Fail(fmt::format("shelf {} has no good in spot {} of its front row", shelf, spot));
  if (Input::Get().pointerHeld())
    return BridgeReply::Fail("pick: a finger is already down; drop it (or end the touch) first");
  glm::vec2 p = ScreenOf(*gm, target->transform()->position());
  // Tested before PointerDown, so a good that cannot be projected leaves no touch behind.
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return BridgeReply::Fail(
        fmt::format("pick: the good in shelf {}, spot {} has no point on the screen", shelf, spot));
  Input::Get().PointerDown(p);
  // The touch takes effect only when a frame runs, so CurrentGood() is read after this step.
  call.engine().Step(1);
  Goods* picked = gm->CurrentGood();
  json v{{"screen", json::array({p.x, p.y})}, {"picked", picked != nullptr}};
  if (picked) v["good"] = json{{"type", picked->type}, {"spot", picked->shelvePos}};
  return BridgeReply::Ok(std::move(v));
}

// Drags the held touch to the shelf and lifts it. It runs moveFrames + 2 frames: the path, one
// frame resting on the target, and one for the release.
BridgeReply Drop(BridgeCall& call, int shelf, int moveFrames) {
  BridgeReply fail;
  GameManager* gm = Board(fail);
  if (!gm) return fail;
  Shelve* sh = ShelfArg(*gm, shelf, fail);
  if (!sh) return fail;
  Input& input = Input::Get();
  if (!input.pointerHeld()) return BridgeReply::Fail("drop: no finger is down; pick a good first");
  glm::vec2 to = ShelfPoint(*gm, *sh);
  if (!std::isfinite(to.x) || !std::isfinite(to.y))
    return BridgeReply::Fail(fmt::format("drop: shelf {} has no point on the screen", shelf));
  glm::vec2 from = to;
  // With no good in hand `from` stays equal to `to`, and the path below simply rests on the
  // target.
  if (Goods* g = gm->CurrentGood()) from = ScreenOf(*gm, g->transform()->position());
  for (int i = 1; i <= moveFrames; ++i) {
    // Both counts are cast to float, as integer division would give 0 until the last step. With
    // moveFrames = 3 the touch stands at 1/3, 2/3 and then all of the way.
    input.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
    call.engine().Step(1);
  }
  // With moveFrames = 0 this is the only move. It gets its own frame, so the game sees the finger
  // over the shelf before it sees the release.
  input.PointerMove(to);
  call.engine().Step(1);
  input.PointerUp(to);
  call.engine().Step(1);
  // Reports only where the finger was lifted. Whether the good landed there has to be read from
  // "board".
  return BridgeReply::Ok(json{{"screen", json::array({to.x, to.y})}});
}

// Shared by both start commands. The 450 in the help text is written by hand, while the value used
// is kDealDelayMs + 250 in StartMode, so the two have to be changed together.
BridgeArg SettleArg() {
  return BridgeArg::Int("settle_ms", "ms run once the HUD is up (default 450: the deal and its layers)")
      .Range(0, 10000)
      .Optional();
}

// Serves levels and challenges alike: the mode supplies the save key, the screen name, the label
// and the start time.
BridgeReply StartMode(BridgeCall& call, const PlayMode& mode, int number) {
  BridgeReply fail;
  GameManager* gm = Board(fail);
  if (!gm) return fail;
  auto* store = DataPersistenceManager::Instance();
  if (!store) return BridgeReply::Fail("there is no save store in the loaded scenes");
  gm->ClearAll3DObject();
  gm->isCompleteLevel = false;
  // Neither Show() nor gm->StartMode() is given the number, so it has to be in the save before
  // either of them runs.
  store->Set(mode.saveKey, number);
  LevelHud* hud = mode.challenge ? static_cast<LevelHud*>(gm->challengeUI.get()) : gm->ingameUI.get();
  if (!hud) return BridgeReply::Fail(fmt::format("the board has no HUD for a {}", mode.name));
  const std::string screen = mode.screen;
  UIManager* ui = UIManager::Instance();
  if (ui && ui->GetUI(screen)) {
    // As the game does it: the screen manager hides the current screen, then shows the HUD, whose
    // show starts the level (its label, start time, boosters and backdrop come with it).
    if (!ui->Show(screen))
      return BridgeReply::Fail(call.LastLoggedError(fmt::format("cannot show \"{}\"", screen)));
    // Waits up to 600 frames, the 10 s of the message at 60 frames a second. An empty queue is
    // required too, so that a screen change still pending does not count as arrival.
    for (int i = 0; i < 600; ++i) {
      if (ui->queueNextUI().empty() && ui->currentUIName() == screen && hud->gameObject()->activeSelf())
        break;
      call.engine().Step(1);
    }
    // Judges the final state instead of the loop counter, so a HUD that came up on the very last
    // frame still passes.
    if (ui->currentUIName() != screen || !hud->gameObject()->activeSelf())
      return BridgeReply::Fail(fmt::format("\"{}\" did not come up within 10 s", screen));
  } else {
    // A board without the screens (tests of the board alone): the shown HUD object is what tells
    // the board which mode it plays.
    LevelHud* other = mode.challenge ? static_cast<LevelHud*>(gm->ingameUI.get()) : gm->challengeUI.get();
    // The other mode's HUD is hidden first, so the two are not active together when
    // gm->StartMode() runs.
    if (other) other->gameObject()->SetActive(false);
    hud->gameObject()->SetActive(true);
    hud->timerIsRunning = false;
    hud->SetLevelLabel(mode.Label(number));
    hud->TimeRemaining(mode.StartTime(number));
    gm->StartMode(mode);
  }
  // Neither way of starting hands back a result here, so an empty shelf list is the sign that the
  // build failed.
  if (gm->shelvesList.empty()) {
    // Every reason the start logged, not only its last line ("Level 7 is not built").
    std::vector<std::string> why = call.LoggedErrors();
    return BridgeReply::Fail(
        fmt::format("{} {} was not built: {}", mode.name, number,
                    why.empty() ? "no reason was logged" : fmt::format("{}", fmt::join(why, "; "))));
  }
  // The deal follows 200 ms later and its layers settle 200 ms after that; a caller that wants the
  // moments in between (another start before the deal) asks for less.
  call.engine().StepFor(call.Has("settle_ms") ? call.Int("settle_ms") : GameManager::kDealDelayMs + 250);
  // Read after the settling time, so the layers show the board as dealt. With a short settle_ms
  // the reply can show it before the deal.
  return BridgeReply::Ok(BoardJson(call.engine(), *gm));
}

}  // namespace

QM_BRIDGE_COMMANDS(BoardCommands) {
  Bridge::Register(
      "board",
      "The board: level and mode, goods in play, combo, completion, and every shelf with its lock, "
      "counter, layers (front first) of goods and where it is drawn on screen.",
      {}, [](BridgeCall& call) {
        BridgeReply fail;
        GameManager* gm = Board(fail);
        return gm ? BridgeReply::Ok(BoardJson(call.engine(), *gm)) : fail;
      });
  Bridge::Register(
      "pick", "Begins a touch at the screen point of the good in a shelf's front-row spot (one frame).",
      {BridgeArg::Int("shelf", "shelf index"), BridgeArg::Int("spot", "spot 0, 1 or 2").Range(0, 2)},
      [](BridgeCall& call) { return Pick(call, call.Int("shelf"), call.Int("spot")); });
  // Zero move frames: the touch jumps to the shelf, rests one frame and is released on the next.
  Bridge::Register("drop", "Moves the touch over a shelf and ends it there (a few frames).",
                   {BridgeArg::Int("shelf", "shelf index")},
                   [](BridgeCall& call) { return Drop(call, call.Int("shelf"), 0); });
  Bridge::Register(
      "move", "Picks the good in a spot of one shelf, drags it over another shelf and drops it there.",
      {BridgeArg::Int("from", "shelf index"), BridgeArg::Int("spot", "spot 0, 1 or 2").Range(0, 2),
       BridgeArg::Int("to", "shelf index")},
      [](BridgeCall& call) {
        // A refused pick ends the command with its own message. A touch that caught nothing is
        // still ok, so the drop runs and lifts the finger again.
        BridgeReply picked = Pick(call, call.Int("from"), call.Int("spot"));
        if (!picked.ok) return picked;
        BridgeReply dropped = Drop(call, call.Int("to"), 3);
        // The pick's reply is nested under "picked", so the caller sees what was held as well as
        // where it was released.
        if (dropped.ok) dropped.value["picked"] = picked.value;
        return dropped;
      });
  Bridge::Register("start_level",
                   "Starts numbered level N as the game does (saves \"unlockedLevel\" = N first).",
                   {BridgeArg::Int("level", "level number").Range(1, 100000), SettleArg()},
                   [](BridgeCall& call) { return StartMode(call, PlayMode::Level(), call.Int("level")); });
  Bridge::Register(
      "start_challenge", "Starts challenge N as the game does (saves \"challengeLevel\" = N first).",
      {BridgeArg::Int("challenge", "challenge number").Range(1, 100000), SettleArg()},
      [](BridgeCall& call) { return StartMode(call, PlayMode::Challenge(), call.Int("challenge")); });
}

}  // namespace qm
