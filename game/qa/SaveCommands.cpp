// Saved keys through the bridge: read and written through the store exactly as the game does, so a
// type mismatch or a failed write answers with the store's own error line.
#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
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
        if (!store->SetJson(call.String("key"), call.Json("value")) || !store->Flush())
          return BridgeReply::Fail(
              call.LastLoggedError(fmt::format("set: cannot set \"{}\"", call.String("key"))));
        return BridgeReply::Ok(*store->GetJson(call.String("key")));
      });
}

}  // namespace qm
