// Saved keys through the bridge: read and written through the store exactly as the game does, so a
// type mismatch or a failed write answers with the store's own error line.
#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

QM_BRIDGE_COMMANDS(SaveCommands) {
  Bridge::Register("get",
                   "The value of a saved key (\"gold\", \"boughtedBg\" ...), read through the save store.",
                   {BridgeArg::String("key", "the key: a GameData member name")}, [](BridgeCall& call) {
                     DataPersistenceManager* store = DataPersistenceManager::Instance();
                     if (!store) return BridgeReply::Fail("get: no save store is loaded");
                     auto value = store->GetJson(call.String("key"));
                     if (!value)
                       return BridgeReply::Fail(
                           call.LastLoggedError(fmt::format("get: cannot read \"{}\"", call.String("key"))));
                     return BridgeReply::Ok(std::move(*value));
                   });

  Bridge::Register(
      "set",
      "Sets a saved key through the save store, which writes the save file at once. The value's JSON "
      "type must be the key's type (an int key takes a JSON integer).",
      {BridgeArg::String("key", "the key: a GameData member name"), BridgeArg::Any("value", "the new value")},
      [](BridgeCall& call) {
        DataPersistenceManager* store = DataPersistenceManager::Instance();
        if (!store) return BridgeReply::Fail("set: no save store is loaded");
        // Between frames: written now rather than at the end of the next frame, so the answer tells
        // whether the file took it.
        const std::string key = call.String("key");
        if (!store->SetJson(key, call.Json("value")))
          return BridgeReply::Fail(call.LastLoggedError(fmt::format("set: cannot set \"{}\"", key)));
        if (!store->Flush()) {
          // The store holds the new value and the game plays on with it; only the file missed it.
          const std::string why = call.LastLoggedError("the save file could not be written");
          const std::string what = fmt::format(
              "set: \"{}\" is {} for this session only: {}; it is lost when the game ends unless a later "
              "write succeeds",
              key, store->GetJson(key)->dump(), why);
          Log::Warning("{}", what);
          return BridgeReply::Fail(what);
        }
        return BridgeReply::Ok(*store->GetJson(key));
      });
}

}  // namespace qm
