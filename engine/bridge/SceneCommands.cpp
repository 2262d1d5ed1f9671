#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/core/Engine.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {

using json = nlohmann::json;

constexpr int kMaxDepth = 64;

std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  if (name.rfind("qm::", 0) == 0) name = name.substr(4);
  return name;
}

json ObjectJson(const Object& o, int depth) {
  json components = json::array();
  for (const auto& c : o.components())
    if (c) components.push_back(TypeName(*c));
  json j{{"name", o.name()},
         {"path", o.Path()},
         {"active", o.activeSelf()},
         {"activeInHierarchy", o.activeInHierarchy()},
         {"components", std::move(components)}};
  json children = json::array();
  if (depth > 0)
    for (const Transform* ch : o.transform().children())
      if (!ch->gameObject()->destroyPending()) children.push_back(ObjectJson(*ch->gameObject(), depth - 1));
  j["children"] = std::move(children);
  return j;
}

// The object at `path` in any loaded scene, or null with a message that says how far the path got.
Object* FindObject(const Engine& engine, const std::string& command, const std::string& path,
                   std::string& why) {
  if (path.empty()) {
    why = fmt::format("{}: \"path\" is empty", command);
    return nullptr;
  }
  if (Object* o = engine.Find(path); o && !o->destroyPending()) return o;
  // Walk the path to say which name was missing.
  std::string found;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string prefix = path.substr(0, slash);
    if (!engine.Find(prefix)) {
      std::string missing =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      why = found.empty()
                ? fmt::format("{}: no object \"{}\" at the top of any loaded scene", command, missing)
                : fmt::format("{}: no object at \"{}\": \"{}\" has no child \"{}\"", command, path, found,
                              missing);
      return nullptr;
    }
    found = prefix;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  why = fmt::format("{}: no object at \"{}\" (it is being destroyed)", command, path);
  return nullptr;
}

}  // namespace

void RegisterSceneCommands() {
  Bridge::Register(
      "objects",
      "Lists the objects under a path of names (\"Canvas/MenuUI\"), or every scene's top objects, as a tree: "
      "name, "
      "path, active (its own flag), activeInHierarchy, components, children.",
      {BridgeArg::String("under", "path of the object whose children to list").Optional(),
       BridgeArg::Int("depth", "levels below to include (default: all)").Range(1, kMaxDepth).Optional()},
      [](BridgeCall& call) {
        int depth = call.Int("depth", kMaxDepth) - 1;
        json list = json::array();
        if (!call.Has("under") || call.String("under").empty()) {
          for (const auto& scene : call.engine().scenes())
            for (const Object* root : scene->roots())
              if (!root->destroyPending()) list.push_back(ObjectJson(*root, depth));
          return BridgeReply::Ok(std::move(list));
        }
        std::string why;
        Object* o = FindObject(call.engine(), "objects", call.String("under"), why);
        if (!o) return BridgeReply::Fail(why);
        for (const Transform* ch : o->transform().children())
          if (!ch->gameObject()->destroyPending()) list.push_back(ObjectJson(*ch->gameObject(), depth));
        return BridgeReply::Ok(std::move(list));
      });

  Bridge::Register(
      "text", "The text of the label at a path.", {BridgeArg::String("path", "path of the label's object")},
      [](BridgeCall& call) {
        std::string why;
        Object* o = FindObject(call.engine(), "text", call.String("path"), why);
        if (!o) return BridgeReply::Fail(why);
        if (auto* t = o->GetComponent<TextMesh>()) return BridgeReply::Ok(t->text);
        return BridgeReply::Fail(fmt::format("text: \"{}\" has no text label", call.String("path")));
      });
}

}  // namespace qm
