/*
 * Saves the standing shelves as one layout of JSON records in the writable folder, rebuilds
 * shelves from that record, and deals a random goods line to match them. The steps share
 * shelvesList: gathering the root's children or rebuilding from records fills it, and saving the
 * layout and making the goods line read it, so one of the first two must run before them. File
 * steps report failure by returning false with the reason in an optional string.
 */
#include "game/board/Builder.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/LevelData.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/Shelve.h"
#include "game/board/ShelveRecords.h"

namespace qm {

// One generator for the whole class: the kinds, the deal and the shuffles all draw from it, so an
// added draw shifts everything drawn after it.
Random Builder::rng;

// Authoring output is per designer: the writable folder (--data-dir), never the shipped assets.
std::string Builder::BuilderPath() { return Folders::Join(Folders::Persistent(), "builder.json"); }
std::string Builder::MapperPath() { return Folders::Join(Folders::Persistent(), "mapper.json"); }

// Takes direct children of the root only, in child order. Without a root the list ends up empty.
void Builder::AddShelvesToList() {
  shelvesList.clear();
  if (Object* root = Root3D.get())
    for (Transform* child : root->transform().children())
      if (Shelve* s = child->gameObject()->GetComponent<Shelve>()) shelvesList.push_back(s);
  Log::Info("Add shelve {}", shelvesList.size());
}

namespace {

// Returns false so that a caller can log, hand over the reason and leave in one statement. The log
// comes first because the message is moved out afterwards.
bool Fail(std::string message, std::string* error) {
  Log::Error("{}", message);
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool Builder::AddShelvePosition(std::string* error) {
  std::vector<ShelveData> records = ShelvesToRecords(shelvesList, ShelveLocks::Keep);
  // Written whole to a temporary file and renamed over the old one, so a failed write never
  // leaves the designer without the previous record.
  nlohmann::json j = records;
  if (WriteResult w = AtomicFile::Write(BuilderPath(), j.dump(4)); !w) return Fail(w.error, error);
  Log::Info("Copy shelve complete");
  return true;
}

// `records` is replaced only on success. The checks run in this order because errors[0] is looked
// at only once there is known to be exactly one level.
bool Builder::ReadShelvePosition(std::vector<ShelveData>& records, std::string* error) {
  const ReadResult file = ReadWholeFile(BuilderPath());
  if (!file) return Fail(fmt::format("{}: cannot be read ({})", BuilderPath(), file.error), error);
  // One level's records: read with the layout reader as a list of one level.
  LayoutFile lf = LevelData::ParseLayouts("[" + *file.text + "]", BuilderPath());
  if (!lf.ok() || lf.levels.size() != 1 || !lf.errors[0].empty())
    return Fail(!lf.ok()                ? lf.fileError
                : lf.levels.size() != 1 ? BuilderPath() + ": not one layout"
                                        : lf.errors[0],
                error);
  records = std::move(lf.levels[0]);
  return true;
}

// Reading comes first, so a file that fails to load leaves shelvesList as it was.
bool Builder::RebuildShelvePosition(std::string* error) {
  std::vector<ShelveData> records;
  if (!ReadShelvePosition(records, error)) return false;
  CreateShelveByData(records);
  return true;
}

void Builder::CreateShelveByData(const std::vector<ShelveData>& bigData) {
  shelvesList.clear();
  Object* root = Root3D.get();
  for (size_t k = 0; k < bigData.size(); ++k) {
    const ShelveData& d = bigData[k];
    if (d.type < 0 || d.type >= static_cast<int>(shelvePrefabs.size()) || !shelvePrefabs[d.type]) {
      Log::Error("builder: no shelf template for type {} (shelf {})", d.type, k);
      continue;
    }
    Object* obj =
        scene()->Instantiate(shelvePrefabs[d.type], d.position.AsVector3(), glm::quat(1, 0, 0, 0), root);
    Shelve* s = obj ? obj->GetComponent<Shelve>() : nullptr;
    if (!s) continue;
    // The index is the record's place, not the list's: if record 1 of three has no template, the
    // two shelves made carry 0 and 2.
    s->shelveIndex = static_cast<int>(k);
    shelvesList.push_back(s);
  }
}

// Works on a copy and only swaps, so the count of each value stays the same; the deal's triples
// depend on that.
std::vector<int> Builder::shuffleGOList(const std::vector<int>& inputList) {
  std::vector<int> list = inputList;
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) std::swap(list[i], list[rng.Next(0, n)]);
  return list;
}

// Breaks up equal neighbours within a layer: the right-hand one is pulled out and leaves 0, an
// empty spot, so {5,5,5} becomes {5,0,5} with one 5 set aside. The pulled goods come back in new
// layers at the end, padded with zeros to threes, so none is lost. A layer of three gives up at
// most one good, so a run of four grows to six at most.
std::vector<std::vector<int>> Builder::SeparateNeighbours(std::vector<std::vector<int>> run) {
  std::vector<int> extra;
  for (auto& layer : run)
    for (size_t j = 1; j < layer.size() && j <= 2; ++j)
      if (layer[j - 1] == layer[j] && layer[j] != 0) {
        extra.push_back(layer[j]);
        layer[j] = 0;
      }
  if (extra.empty()) return run;
  while (extra.size() % 3) extra.push_back(0);
  extra = shuffleGOList(extra);
  for (size_t i = 0; i < extra.size(); i += 3) run.emplace_back(extra.begin() + i, extra.begin() + i + 3);
  return run;
}

std::string Builder::CreateItemsLine(const std::vector<int>& shelveTypes) {
  const int K = rng.Next(8, 12);
  std::vector<int> kinds;
  for (int i = 0; i < K; ++i) kinds.push_back(rng.Next(1, 98));
  const int N = static_cast<int>(shelveTypes.size());
  std::vector<int> goods;
  // Four triples per shelf make 12 goods each, exactly four layers of three. Dealing in threes
  // keeps each kind's total a multiple of three.
  for (int t = 0; t < 4 * N; ++t) {
    const int v = kinds[rng.Next(0, K)];
    goods.insert(goods.end(), {v, v, v});
  }
  goods = shuffleGOList(goods);
  // Layers of three, runs of four layers: one run per shelf.
  std::vector<std::vector<std::vector<int>>> runs(N);
  for (int k = 0; k < N; ++k)
    for (int l = 0; l < 4; ++l) {
      // For shelf 1, layer 2 the offset is (1 * 4 + 2) * 3 = 18, so it takes goods 18 to 20.
      const auto at = goods.begin() + (k * 4 + l) * 3;
      runs[k].emplace_back(at, at + 3);
    }
  for (int k = 0; k < N; ++k)
    if (!ShelfKindOf(shelveTypes[k]).oneTokenPerLayer) runs[k] = SeparateNeighbours(runs[k]);
  std::string text;
  for (int k = 0; k < N; ++k) {
    if (k) text += "/";
    const bool oneTokenPerLayer = ShelfKindOf(shelveTypes[k]).oneTokenPerLayer;
    for (size_t l = 0; l < runs[k].size(); ++l)
      for (size_t i = 0; i < runs[k][l].size(); ++i) {
        // Shelves are parted by "/", layers by "+" and goods within a layer by ",", as in
        // "5,0,5+7,8,9". A one-token shelf uses "+" throughout, so its 12 goods become 12 layers
        // of one.
        if (l || i) text += oneTokenPerLayer ? "+" : (i ? "," : "+");
        text += std::to_string(runs[k][l][i]);
      }
  }
  return text;
}

// Sets `line` only on success and `why` only on failure. The text inside the JSON string is not
// checked here.
bool Builder::ReadItemsLine(std::string_view fileText, std::string& line, std::string& why) {
  JsonRead::Parsed parsed = JsonRead::Parse(fileText);
  if (!parsed.ok()) {
    why = "malformed JSON: " + parsed.error;
    return false;
  }
  if (!parsed.value.is_string()) {
    why = JsonRead::Describe(parsed.value) + ", not the goods line as a JSON text";
    return false;
  }
  line = parsed.value.get<std::string>();
  return true;
}

// Shelves that are gone are skipped, so the runs follow the order of the live ones.
bool Builder::CreateItemsMap(std::string* error) {
  std::vector<int> types;
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* s = h.get()) types.push_back(s->shelveType);
  const std::string text = CreateItemsLine(types);
  if (WriteResult w = AtomicFile::Write(MapperPath(), nlohmann::json(text).dump(4)); !w)
    return Fail(w.error, error);
  return true;
}

}  // namespace qm
