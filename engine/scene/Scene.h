#pragma once
// A scene owns its objects and runs their components' lifecycle. Objects are made directly
// (CreateObject) or from templates (Instantiate): a template is a function that builds an object
// tree; Awake and OnEnable of everything it builds run once the whole tree stands, so the builder
// can wire references first. Destroy is deferred to the end of the frame, children first.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneContext.h"

namespace qm {

class Template {
 public:
  using Builder = std::function<void(Object& root)>;
  Template() = default;
  Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}
  explicit operator bool() const { return static_cast<bool>(_build); }
  const std::string& name() const { return _name; }
  void Build(Object& root) const {
    if (_build) _build(root);
  }

 private:
  std::string _name;
  Builder _build;
};

class Scene {
 public:
  explicit Scene(std::string name = "Scene", int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }

  Object* CreateObject(std::string name = Object::kDefaultName, Object* parent = nullptr);
  Object* Instantiate(const Template& t, Object* parent = nullptr);
  Object* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);

  void Destroy(Object* obj);
  void Destroy(Component* c);
  // Destroys at once, without waiting for the end of the frame (unloading, tests).
  void DestroyImmediate(Object* obj);

  // Holds back Awake/OnEnable of everything created until the outermost scope closes.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : _s(s) { ++_s._buildDepth; }
    ~BuildScope() {
      if (--_s._buildDepth == 0) _s.FlushAwake();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& _s;
  };

  const std::vector<Object*>& roots() const { return _roots; }
  // An object by path of names from a root ("Canvas/MenuUI"); inactive objects are found too.
  Object* Find(std::string_view path) const;
  size_t objectCount() const { return _objects.size(); }

  // The scene's managers by type (the save store, the screen manager ...); see SceneContext.
  SceneContext& ctx() { return _ctx; }
  const SceneContext& ctx() const { return _ctx; }

  // Frame phases, called by the engine.
  void RunStarts();
  void RunUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  void DestroyAll();

 private:
  friend class Object;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueAwake(Component* c);
  void QueueStart(Component* c);
  void FlushAwake();
  void DestroyNow(Object* obj);
  void DestroyComponentNow(Component* c);
  void RemoveRoot(Object* o);
  void AddRoot(Object* o);
  template <class Fn>
  void ForEachRunnable(int phase, Fn&& fn);
  void RebuildPhaseLists();
  void Woke(Component* c);  // started and newly enabled and active: back into the phase lists

  std::string _name;
  int _buildIndex;
  SceneContext _ctx;  // before the objects: their OnDestroy unbinds from it
  std::vector<std::unique_ptr<Object>> _objects;
  std::vector<Object*> _roots;
  std::vector<Component*> _components;  // creation order; null where removed
  // Per phase (update, fixed update, late update): the started, enabled and active components that
  // may use it, in creation order; null where removed. Rebuilt after components come, wake, sleep
  // or turn out not to use a phase, so a frame walks only the few that run.
  std::vector<Component*> _phaseLists[3];
  bool _phaseListsDirty = true;
  struct Pass {
    int phase = -1;  // the phase being walked, or -1 between passes
    size_t index = 0, end = 0;
    size_t runningSlot = 0;  // the creation slot of the component being run
  } _pass;
  std::vector<Handle<Component>> _awakeQueue;
  std::vector<Handle<Component>> _startQueue;
  std::vector<Handle<Object>> _destroyQueue;
  std::vector<Handle<Component>> _destroyComponentQueue;
  int _buildDepth = 0;
  bool _componentsDirty = false;
  bool _unloading = false;
};

}  // namespace qm
