// What the window shows and takes, for scripts that play through a real window or page: where a
// point of the 3D world is on screen (a browser test's real touch needs the page coordinates of a
// good or a shelf), and the app keys the window delivered.
#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/scene/Camera.h"

namespace qm {

void RegisterWindowCommands() {
  using nlohmann::json;
  Bridge::Register(
      "world_to_screen",
      "A world position through the main camera: pixels from the bottom-left of the game's screen and "
      "the depth in front of the camera.",
      {BridgeArg::Array("position", "[x, y, z] in world units")}, [](BridgeCall& call) {
        const json& p = call.Json("position");
        if (p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
          return BridgeReply::Fail(
              fmt::format("world_to_screen: \"position\" must be three numbers [x, y, z], got {}", p.dump()));
        Camera* cam = Camera::main();
        if (!cam) return BridgeReply::Fail("world_to_screen: there is no main camera");
        const glm::vec3 s =
            cam->WorldToScreenPoint({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        if (s.z <= 0) return BridgeReply::Fail("world_to_screen: the point is behind the main camera");
        return BridgeReply::Ok(json{{"x", s.x}, {"y", s.y}, {"depth", s.z}});
      });
  RegisterJournalDrain("keys", "keys",
                       "The app keys (escape, f3) the window delivered since the last \"keys\" call.");
}

}  // namespace qm
