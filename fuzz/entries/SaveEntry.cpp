// The save file through the real store.
#include <filesystem>

#include "engine/core/Saturate.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/GameDataSerializer.h"

namespace qm::fuzz {

std::string Save(std::string_view bytes) {
  const std::string& dir = FreshScratch();
  const std::string path = dir + "/" + DataPersistenceManager::kDefaultFileName;
  WriteWhole(path, bytes);
  const GameDataSerializer::ParseResult parsed = GameDataSerializer::FromText(bytes);
  const bool damaged = !parsed.data || !parsed.rejected.empty();

  DataPersistenceManager store;
  store.Open(dir);
  // Taken as read: a member that read keeps its value, the others their new-game value.
  if (parsed.data)
    for (const GameData::Field& f : GameData::Fields())
      if (store.GetJson(f.name) != GameDataSerializer::FieldToJson(*parsed.data, f))
        return std::string("the store holds another value of \"") + f.name + "\" than the file";
  if (!store.Set(&GameData::gold, SaturatingAdd(store.Get(&GameData::gold), 1)))
    return "a Set did not write the file";

  DataPersistenceManager again;
  again.Open(dir);
  for (const GameData::Field& f : GameData::Fields())
    if (store.GetJson(f.name) != again.GetJson(f.name))
      return std::string("\"") + f.name + "\" reads back differently";
  if (damaged) {
    // Nothing is lost: the damaged file stands beside the new one, byte for byte.
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      kept |= e.path().filename().string().find(".corrupt-") != std::string::npos &&
              ReadWhole(e.path().string()) == bytes;
    if (!kept) return "the damaged save was not kept aside";
  }
  return "";
}

}  // namespace qm::fuzz
