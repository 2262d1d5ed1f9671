/*
 * Registers two bridge commands that feed simulated finger events into Input, the same service
 * whose queue the engine samples at the start of a frame. Neither handler changes the visible
 * touch itself: it checks the request against the held state, queues a raw event and replies, and
 * the next frame turns that event into a phase. A press must come before a move, end or cancel.
 */
#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace qm {

void RegisterInputCommands() {
  Bridge::Register(
      "touch",
      "Sets the first touch for the next frame: phase began, moved, stationary, ended or canceled, at a "
      "screen "
      "pixel (origin bottom-left). The phase reaches the input for exactly one frame; a finger that is down "
      "stays "
      "down (stationary) until the next touch.",
      {BridgeArg::String("phase", "began | moved | stationary | ended | canceled"),
       BridgeArg::Number("x", "pixels from the left"), BridgeArg::Number("y", "pixels from the bottom")},
      [](BridgeCall& call) {
        Input& input = call.engine().Service<Input>();
        const std::string phase = call.String("phase");
        const glm::vec2 p(static_cast<float>(call.Number("x")), static_cast<float>(call.Number("y")));
        const bool known = phase == "began" || phase == "moved" || phase == "stationary" ||
                           phase == "ended" || phase == "canceled";
        // Checked before the position and finger state, so a misspelt phase gets its own message
        // instead of a misleading one about the touch.
        if (!known)
          return BridgeReply::Fail(fmt::format(
              "touch: \"phase\" must be one of began, moved, stationary, ended, canceled; got \"{}\"",
              phase));
        // Both edges are allowed: on a screen 100 pixels wide, x = 100 passes and x = 101 fails.
        if (p.x < 0 || p.y < 0 || p.x > Screen::width() || p.y > Screen::height())
          return BridgeReply::Fail(
              fmt::format("touch: ({}, {}) is outside the screen ({} x {} pixels, origin bottom-left)", p.x,
                          p.y, Screen::width(), Screen::height()));
        const bool down = input.pointerHeld();
        if (phase == "began") {
          if (down)
            return BridgeReply::Fail("touch: a finger is already down; end it (\"ended\" or release) first");
          input.PointerDown(p);
          return BridgeReply::Ok();
        }
        // Past this point the phase is one that needs a finger already down.
        if (!down)
          return BridgeReply::Fail(
              fmt::format("touch: no finger is down for \"{}\"; begin a touch first", phase));
        if (phase == "moved") {
          input.PointerMove(p);
        } else if (phase == "ended") {
          input.PointerUp(p);
        } else if (phase == "canceled") {
          // The given x and y are not used here; the cancel is queued at the last raw position.
          input.Cancel();
        }
        // "stationary": the finger stays where it is, which is what the next frame sees anyway.
        return BridgeReply::Ok();
      });

  Bridge::Register("release",
                   "Lifts the finger if one is down: the next frame sees it end where it last was.", {},
                   [](BridgeCall& call) {
                     Input& input = call.engine().Service<Input>();
                     // With no finger down this queues nothing and still replies Ok, so a script
                     // can call it as cleanup.
                     if (input.pointerHeld()) input.PointerUp();
                     return BridgeReply::Ok();
                   });
}

}  // namespace qm
