// The scenes through the bridge: which one is active (the loading scene hands over to "Main") and
// how far the loading screen has come.
#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/ui/MyLoadingScreen.h"

namespace qm {

QM_BRIDGE_COMMANDS(LoadingCommands) {
  Bridge::Register(
      "scene",
      "The active scene's name (\"Loading\" or \"Main\"), every loaded scene, and while the loading screen "
      "runs its progress and whether it has sent for the main scene.",
      {}, [](BridgeCall&) {
        Engine& engine = Engine::Current();
        nlohmann::json j;
        Scene* active = engine.activeScene();
        j["name"] = active ? nlohmann::json(active->name()) : nlohmann::json(nullptr);
        j["scenes"] = nlohmann::json::array();
        for (const auto& s : engine.scenes()) j["scenes"].push_back(s->name());
        j["loading"] = nullptr;
        if (Object* o = engine.Find("MyLoadingScreen"))
          if (auto* screen = o->GetComponent<MyLoadingScreen>())
            j["loading"] = {{"progress", screen->Progress()}, {"doneLoading", screen->doneLoading}};
        return BridgeReply::Ok(std::move(j));
      });
}

}  // namespace qm
