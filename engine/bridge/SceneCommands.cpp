/*
 * Registers bridge commands that let a script inspect and press things in the loaded scenes by
 * path. The handlers that take a path resolve it through FindObject, which returns either a live
 * object or a ready-made failure message that the handler passes on. Listing then goes through the
 * recursive ObjectJson, while the others read a component, the event system or the main camera.
 * Objects waiting to be destroyed are treated as already gone throughout.
 */
#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/core/Engine.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qm {
namespace {

using json = nlohmann::json;

// Serves both as the largest accepted depth and as the default, so a tree nested deeper than this
// is cut off even when no depth is given.
constexpr int kMaxDepth = 64;

// Turns the runtime type into a readable name, for example "qm::Text" into "Text". If demangling
// fails, the raw mangled name is used instead, so the result is never empty for that reason.
std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the owner must release it with std::free
  // and not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  if (name.rfind("qm::", 0) == 0) name = name.substr(4);
  return name;
}

// Builds the entry for one object, with depth counting the levels still allowed below it. At depth
// 0 "children" is an empty array, which looks the same as an object that has no children.
json ObjectJson(const Object& o, int depth) {
  json components = json::array();
  // Null component slots are skipped, because TypeName dereferences its argument.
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
  // On failure every path through this function fills why; on success it is left untouched.
  if (path.empty()) {
    why = fmt::format("{}: \"path\" is empty", command);
    return nullptr;
  }
  if (Object* o = engine.Find(path); o && !o->destroyPending()) return o;
  // Walk the path to say which name was missing.
  std::string found;
  size_t start = 0;
  // Tries ever longer prefixes until one fails. For "Canvas/MenuUI/Play" where MenuUI is absent,
  // "Canvas" resolves, "Canvas/MenuUI" does not, and the message says that "Canvas" has no child
  // "MenuUI". If the first name fails, found is still empty and the message speaks of the top of
  // the scenes instead.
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
  // Reached when every prefix resolved, including the whole path, so the lookup at the top can
  // have been refused only because the object is pending destruction.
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
        // The listed objects are themselves the first level, so one is taken off: depth 1 passes 0
        // and gives entries without children, and the default of 64 passes 63.
        int depth = call.Int("depth", kMaxDepth) - 1;
        json list = json::array();
        // An empty "under" means the same as leaving it out, so it lists the roots instead of
        // reaching the empty-path failure in FindObject.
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
        // A UI Text wins if the object also carries a TextMesh.
        if (auto* t = o->GetComponent<Text>()) return BridgeReply::Ok(t->text);
        if (auto* t = o->GetComponent<TextMesh>()) return BridgeReply::Ok(t->text);
        return BridgeReply::Fail(fmt::format("text: \"{}\" has no text label", call.String("path")));
      });

  Bridge::Register(
      "tap",
      "Presses the UI control at a path through the event system, as a finger at its centre would. "
      "Refused taps say why (not found, inactive, not interactable, covered by another object).",
      {BridgeArg::String("path", "path of the control's object")}, [](BridgeCall& call) {
        std::string why;
        const std::string path = call.String("path");
        Object* o = FindObject(call.engine(), "tap", path, why);
        if (!o) return BridgeReply::Fail(why);
        EventSystem::TapResult r = call.engine().Service<EventSystem>().Tap(o);
        // The reason is placed right after the quoted path, so it has to read as the rest of that
        // sentence.
        if (!r.clicked) return BridgeReply::Fail(fmt::format("tap: \"{}\" {}", path, r.reason));
        return BridgeReply::Ok();
      });

  Bridge::Register(
      "screen_pos",
      "Where an object is on screen, in pixels from the bottom-left: a UI object's rect centre through its "
      "canvas, a 3D object's position through the main camera (with its depth in front of the camera).",
      {BridgeArg::String("path", "path of the object")}, [](BridgeCall& call) {
        std::string why;
        const std::string path = call.String("path");
        Object* o = FindObject(call.engine(), "screen_pos", path, why);
        if (!o) return BridgeReply::Fail(why);
        auto* rt = o->GetComponent<RectTransform>();
        // Both a canvas and a RectTransform are required; an object lacking either is handled as a
        // 3D object below.
        if (Canvas* canvas = Canvas::Of(o); canvas && rt) {
          glm::vec2 s = canvas->CanvasToScreenPoint(rt->canvasCenter());
          return BridgeReply::Ok(json{{"x", s.x}, {"y", s.y}, {"ui", true}});
        }
        Camera* cam = Camera::main();
        if (!cam)
          return BridgeReply::Fail(
              fmt::format("screen_pos: \"{}\" is a 3D object and there is no main camera", path));
        glm::vec3 s = cam->WorldToScreenPoint(o->transform().position());
        // z is the depth in front of the camera. At zero or less the projected x and y do not
        // describe a visible point, so they are not returned.
        if (s.z <= 0)
          return BridgeReply::Fail(fmt::format("screen_pos: \"{}\" is behind the main camera", path));
        return BridgeReply::Ok(json{{"x", s.x}, {"y", s.y}, {"depth", s.z}, {"ui", false}});
      });
}

}  // namespace qm
