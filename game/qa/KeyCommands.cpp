// The app's keys through the bridge, so the back key and the stats overlay can be driven headless.
#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
#include "game/GameApp.h"

namespace qm {

QM_BRIDGE_COMMANDS(AppKeyCommands) {
  Bridge::Register(
      "key",
      "Presses an app key as the window would: \"escape\" (the back key: closes the top dialog) or "
      "\"f3\" (shows or hides the stats overlay).",
      {BridgeArg::String("key", "escape | f3")}, [](BridgeCall& call) {
        const std::string key = call.String("key");
        if (key == "escape") {
          GameApp::onBack().Raise();
        } else if (key == "f3") {
          GameApp::onToggleStats().Raise();
        } else {
          return BridgeReply::Fail(fmt::format("key: \"key\" must be \"escape\" or \"f3\", got \"{}\"", key));
        }
        return BridgeReply::Ok();
      });
}

}  // namespace qm
