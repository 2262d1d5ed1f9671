// The layout builder's commands through the automation bridge, on the board's own root and shelf
// templates: record the shelves standing on the board, rebuild recorded ones, write a goods line.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/GameManager.h"
#include "game/board/LevelData.h"
#include "game/board/Shelve.h"

namespace qm {
namespace {

// Runs one named Builder method per bridge call and replies with what it did: the log lines
// written during the call and the shelves the builder now lists. The Builder sits in the board's
// scene and is found again by name, so shelves recorded by one call are there for the next, such
// as a rebuild. Its root and shelf templates are taken from the GameManager when it is created.
// The handler marks the end of the log, runs the command, then collects what came after the mark.
// A missing board, a bad argument or an unknown command ends the call early, with neither log nor
// shelves.
Builder* LayoutBuilderOf(GameManager& gm) {
  Object* root = gm.Root3D.get();
  if (!root) return nullptr;
  // Made once, a root object of the board's scene (not under the board root, whose children are
  // the shelves it lists).
  if (Object* o = gm.scene()->Find("LayoutBuilder"))
    if (Builder* b = o->GetComponent<Builder>()) return b;
  Builder* b = gm.scene()->CreateObject("LayoutBuilder")->AddComponent<Builder>();
  b->Root3D = root;
  b->shelvePrefabs = gm.shelvePrefabs;
  return b;
}

// Reads the builder's own list, not the scene, so a shelf that stands on the board but isn't in
// shelvesList doesn't appear. A handle that resolves to null is skipped, which can make the array
// shorter than the list; match shelves by "index", not by place in the array.
nlohmann::json Shelves(const Builder& b) {
  nlohmann::json out = nlohmann::json::array();
  for (const Handle<Shelve>& h : b.shelvesList)
    if (const Shelve* s = h.get()) {
      const glm::vec3 p = s->transform()->position();
      out.push_back({{"index", s->shelveIndex},
                     {"type", s->shelveType},
                     {"maxLock", s->maxLock},
                     {"position", {p.x, p.y, p.z}}});
    }
  return out;
}

}  // namespace

QM_BRIDGE_COMMANDS(BuilderCommands) {
  Bridge::Register(
      "builder",
      "Runs a layout builder command (AddShelvesToList, AddShelvePosition, RebuildShelvePosition, "
      "CreateShelveByData with \"layout\", CreateItemsMap, shuffleGOList with \"values\") on the board's "
      "root.",
      {BridgeArg::String("command", "the builder command"),
       BridgeArg::Array("layout", "shelf records, for CreateShelveByData").Optional(),
       BridgeArg::Array("values", "integers, for shuffleGOList").Optional()},
      [](BridgeCall& call) {
        const std::string command = call.String("command");
        GameManager* gm = GameManager::Instance();
        if (!gm) return BridgeReply::Fail("there is no board in the loaded scenes");
        Builder* b = LayoutBuilderOf(*gm);
        if (!b) return BridgeReply::Fail("the board has no root");
        // The lines this command logs (deque elements stay put while lines are added and dropped).
        const LogLine* before = Log::Recent().empty() ? nullptr : &Log::Recent().back();
        nlohmann::json value = nlohmann::json::object();
        if (command == "AddShelvesToList") {
          b->AddShelvesToList();
        } else if (command == "AddShelvePosition") {
          b->AddShelvePosition();
        } else if (command == "RebuildShelvePosition") {
          b->RebuildShelvePosition();
        } else if (command == "CreateShelveByData") {
          const nlohmann::json layout = call.Has("layout") ? call.Json("layout") : nlohmann::json::array();
          // ParseLayouts takes the text of a whole file, an array of layouts, so the one layout is
          // wrapped and dumped: shelf records [a, b] become [[a, b]]. Its result and its error are
          // therefore both at position 0. Without "layout" the text is [[]], a single layout with
          // no shelves.
          LayoutFile lf = LevelData::ParseLayouts(nlohmann::json::array({layout}).dump(), "layout");
          // The order matters: errors[0] is read once ok() has held, and a failure of the text as
          // a whole is reported from fileError instead.
          if (!lf.ok() || !lf.errors[0].empty())
            return BridgeReply::Fail(lf.ok() ? lf.errors[0] : lf.fileError);
          b->CreateShelveByData(lf.levels[0]);
        } else if (command == "CreateItemsMap") {
          b->CreateItemsMap();
        } else if (command == "shuffleGOList") {
          std::vector<int> list;
          if (call.Has("values"))
            for (const auto& v : call.Json("values")) {
              int x = 0;
              std::string why;
              // Each accepted value is appended, so list.size() is also the position of the one
              // being read: with [3, "a"] the list holds one entry when "a" fails, and the message
              // names values 1. Nothing is shuffled unless all of them convert.
              if (!JsonRead::ToInt(v, x, &why))
                return BridgeReply::Fail(fmt::format("builder: \"values\" {}: {}", list.size(), why));
              list.push_back(x);
            }
          value["list"] = Builder::shuffleGOList(list);
        } else {
          return BridgeReply::Fail(fmt::format(
              "builder: unknown command \"{}\" (AddShelvesToList, AddShelvePosition, RebuildShelvePosition, "
              "CreateShelveByData, CreateItemsMap, shuffleGOList)",
              command));
        }
        nlohmann::json log = nlohmann::json::array();
        const auto& recent = Log::Recent();
        size_t from = 0;
        // Searches backwards for the line that was last before the command. If it is at position
        // 40 of 45, from becomes 41 and positions 41 to 44 are reported. If the log was empty
        // before, or that line has since been dropped, nothing matches and from stays 0, so all
        // the lines still held are reported. The test i-- > 0 lets the unsigned index reach 0 and
        // stop without wrapping.
        for (size_t i = recent.size(); i-- > 0;)
          if (&recent[i] == before) {
            from = i + 1;
            break;
          }
        for (size_t i = from; i < recent.size(); ++i) log.push_back(recent[i].text);
        value["log"] = log;
        value["shelves"] = Shelves(*b);
        return BridgeReply::Ok(value);
      });
}

}  // namespace qm
