#pragma once
// Authoring aid for level designers, never used in play: records the shelves placed by hand under
// `Root3D` as a layout ("/builder.json"), rebuilds shelves from that record, and writes a random
// goods line for them ("/mapper.json"), both in the writable data folder (Folders::Persistent: the
// --data-dir folder), never among the shipped assets. The editor scene and
// `quillmart-levels builder` run its commands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "game/board/ShelveData.h"

namespace qm {

class Shelve;

class Builder : public Component {
 public:
  Handle<Object> Root3D;
  std::vector<Template> shelvePrefabs;  // by shelveType
  std::vector<Handle<Shelve>> shelvesList;
  static Random rng;

  void AddShelvesToList();
  // The file operations say whether they worked; on failure the log and *error name the file and why.
  bool AddShelvePosition(std::string* error = nullptr);
  bool RebuildShelvePosition(std::string* error = nullptr);
  // The records of "/builder.json", as RebuildShelvePosition reads them.
  static bool ReadShelvePosition(std::vector<ShelveData>& records, std::string* error = nullptr);
  // Shelves only: their locks, the camera and the sliding directions are the game's own build.
  void CreateShelveByData(const std::vector<ShelveData>& bigData);
  bool CreateItemsMap(std::string* error = nullptr);
  static std::vector<int> shuffleGOList(const std::vector<int>& inputList);

  // One shelf's layers with each good equal to its left neighbour moved out, into extra layers of
  // three (zero padded, shuffled) at the back.
  static std::vector<std::vector<int>> SeparateNeighbours(std::vector<std::vector<int>> run);
  // The goods line CreateItemsMap writes for shelves of these types (draws from `rng`).
  static std::string CreateItemsLine(const std::vector<int>& shelveTypes);
  static std::string BuilderPath();
  static std::string MapperPath();
  // The goods line out of mapper.json's text (one JSON text); false and why when it is not one.
  static bool ReadItemsLine(std::string_view fileText, std::string& line, std::string& why);
};

}  // namespace qm
