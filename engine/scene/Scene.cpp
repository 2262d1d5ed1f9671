#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace qm {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

Object* Scene::CreateObject(std::string name, Object* parent) {
  if (parent && parent->_scene != this) return parent->_scene->CreateObject(std::move(name), parent);
  auto obj = std::make_unique<Object>(this, std::move(name));
  Object* raw = obj.get();
  raw->_sceneIndex = _objects.size();
  _objects.push_back(std::move(obj));
  if (parent) {
    raw->_transform._parent = &parent->transform();
    parent->transform()._children.push_back(&raw->_transform);
    raw->_activeInHierarchy = parent->activeInHierarchy();
  } else {
    _roots.push_back(raw);
  }
  return raw;
}

Object* Scene::Instantiate(const Template& t, Object* parent) {
  BuildScope scope(*this);
  Object* root = CreateObject(t.name().empty() ? Object::kDefaultName : t.name(), parent);
  t.Build(*root);
  return root;
}

Object* Scene::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  BuildScope scope(*this);
  Object* root = CreateObject(t.name().empty() ? Object::kDefaultName : t.name(), parent);
  t.Build(*root);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  return root;
}

void Scene::Register(Component* c) {
  c->_sceneSlot = _components.size();
  _components.push_back(c);
  _phaseListsDirty = true;
}

void Scene::Unregister(Component* c) {
  if (c->_sceneSlot < _components.size() && _components[c->_sceneSlot] == c) {
    _components[c->_sceneSlot] = nullptr;
    _componentsDirty = true;
  }
  for (int p = 0; p < 3; ++p) {
    std::vector<Component*>& list = _phaseLists[p];
    if (c->_phaseSlot[p] < list.size() && list[c->_phaseSlot[p]] == c) list[c->_phaseSlot[p]] = nullptr;
  }
}

void Scene::RebuildPhaseLists() {
  for (int p = 0; p < 3; ++p) {
    std::vector<Component*>& list = _phaseLists[p];
    list.clear();
    for (Component* c : _components) {
      // Only what can run now: a component that is asleep (inactive, disabled or not started)
      // joins when it wakes, which marks the lists dirty.
      if (!c || (c->_idlePhases & Component::kIdleInPhase[p]) || !c->_started || !c->_enableCalled ||
          c->_destroyed)
        continue;
      c->_phaseSlot[p] = static_cast<uint32_t>(list.size());
      list.push_back(c);
    }
  }
  _phaseListsDirty = false;
}

void Scene::QueueAwake(Component* c) {
  c->_awakeQueued = true;
  _awakeQueue.emplace_back(c);
}

void Scene::QueueStart(Component* c) {
  if (c->_startQueued || c->_started) return;
  c->_startQueued = true;
  _startQueue.emplace_back(c);
}

void Scene::FlushAwake() {
  // Awake and OnEnable for everything built in the scope, in creation order; a callback may
  // build more, which joins the end of the queue.
  for (size_t i = 0; i < _awakeQueue.size(); ++i) {
    Component* c = _awakeQueue[i].get();
    if (!c) continue;
    c->_awakeQueued = false;
    if (c->_object->activeInHierarchy()) c->Activate();
  }
  _awakeQueue.clear();
}

void Scene::RunStarts() {
  // Components enabled during a Start get theirs in the same pass.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i].get();
    if (!c) continue;
    c->_startQueued = false;
    if (c->_started || !c->isActiveAndEnabled()) continue;
    c->_started = true;
    Woke(c);
    c->Start();
  }
  _startQueue.clear();
}

template <class Fn>
void Scene::ForEachRunnable(int phase, Fn&& fn) {
  if (_phaseListsDirty) RebuildPhaseLists();
  const uint8_t idle = Component::kIdleInPhase[phase];
  const std::vector<Component*>& list = _phaseLists[phase];
  // Components added meanwhile wait for the next pass, as before; one that wakes up behind the
  // cursor joins this pass (Woke), so the pass sees what a walk over every component would.
  _pass = {phase, 0, list.size()};
  for (; _pass.index < _pass.end && _pass.index < list.size(); ++_pass.index) {
    Component* c = list[_pass.index];
    if (!c || !c->_started || !c->_enabled || c->_destroyed || !c->_object->_activeInHierarchy) continue;
    if (c->_idlePhases & idle) {
      _phaseListsDirty = true;  // found out: left out from the next pass on
      continue;
    }
    _pass.runningSlot = c->_sceneSlot;
    fn(c);
  }
  _pass.phase = -1;
}

void Scene::Woke(Component* c) {
  _phaseListsDirty = true;
  if (_pass.phase < 0) return;
  std::vector<Component*>& list = _phaseLists[_pass.phase];
  if (c->_idlePhases & Component::kIdleInPhase[_pass.phase]) return;
  const uint32_t slot = c->_phaseSlot[_pass.phase];
  if (slot < list.size() && list[slot] == c) return;  // still listed from before it slept
  // The lists keep creation order; a component after the cursor would have run in a full walk.
  if (c->_sceneSlot < _pass.runningSlot) return;
  size_t at = _pass.index + 1;
  while (at < _pass.end && at < list.size() && (!list[at] || list[at]->_sceneSlot < c->_sceneSlot)) ++at;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), c);
  ++_pass.end;
  for (size_t i = at; i < list.size(); ++i)
    if (list[i]) list[i]->_phaseSlot[_pass.phase] = static_cast<uint32_t>(i);
}

void Scene::RunUpdate() {
  ForEachRunnable(0, [](Component* c) { c->Update(); });
}
void Scene::RunFixedUpdate() {
  ForEachRunnable(1, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunLateUpdate() {
  ForEachRunnable(2, [](Component* c) { c->LateUpdate(); });
}

void Scene::Destroy(Object* obj) {
  if (!obj || obj->_destroyPending) return;
  obj->_destroyPending = true;
  _destroyQueue.emplace_back(obj);
}

void Scene::Destroy(Component* c) {
  if (!c || c->_destroyPending) return;
  c->_destroyPending = true;
  _destroyComponentQueue.emplace_back(c);
}

void Scene::DestroyImmediate(Object* obj) {
  if (obj) DestroyNow(obj);
}

void Scene::ProcessDestroys() {
  // A destroy callback may destroy more; keep going until nothing is pending.
  while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
    auto comps = std::move(_destroyComponentQueue);
    _destroyComponentQueue.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) DestroyComponentNow(c);
    auto objs = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& h : objs)
      if (Object* o = h.get()) DestroyNow(o);
  }
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_sceneSlot = i;
    _componentsDirty = false;
  }
}

void Scene::DestroyComponentNow(Component* c) {
  Object* o = c->_object;
  if (c->_destroyed) return;
  if (c->_enableCalled) {
    c->_enableCalled = false;
    c->OnDisable();
  }
  c->_destroyed = true;
  if (c->_awoken) c->OnDestroy();
  Unregister(c);
  auto& list = o->_components;
  auto owned = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (owned != list.end()) list.erase(owned);
}

void Scene::DestroyNow(Object* obj) {
  obj->_destroyPending = true;
  // Children first, deepest first.
  std::vector<Transform*> kids = obj->transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow((*it)->gameObject());
  for (auto& c : obj->_components) {
    if (c->_destroyed) continue;
    if (c->_enableCalled) {
      c->_enableCalled = false;
      c->OnDisable();
    }
    c->_destroyed = true;
    if (c->_awoken) c->OnDestroy();
  }
  // Components added by OnDestroy callbacks are never run; just unregister all of them.
  for (auto& c : obj->_components) Unregister(c.get());
  // Children created during the callbacks go too.
  std::vector<Transform*> late = obj->transform().children();
  for (Transform* t : late) DestroyNow(t->gameObject());
  if (obj->transform().parent())
    obj->transform().DetachFromParent();
  else
    RemoveRoot(obj);
  const size_t slot = obj->_sceneIndex;
  if (slot < _objects.size() && _objects[slot].get() == obj) {
    std::unique_ptr<Object> dying = std::move(_objects[slot]);
    if (slot + 1 != _objects.size()) {
      _objects[slot] = std::move(_objects.back());
      _objects[slot]->_sceneIndex = slot;
    }
    _objects.pop_back();
    dying->_components.clear();
  }
}

void Scene::DestroyAll() {
  if (_unloading) return;
  _unloading = true;
  std::vector<Object*> roots = _roots;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  // Anything left (objects parented outside the root list) goes as well.
  while (!_objects.empty()) DestroyNow(_objects.back().get());
  _components.clear();
  for (auto& list : _phaseLists) list.clear();
  _phaseListsDirty = true;
  _awakeQueue.clear();
  _startQueue.clear();
  _destroyQueue.clear();
  _destroyComponentQueue.clear();
  _unloading = false;
}

void Scene::RemoveRoot(Object* o) { std::erase(_roots, o); }

void Scene::AddRoot(Object* o) {
  if (std::find(_roots.begin(), _roots.end(), o) == _roots.end()) _roots.push_back(o);
}

Object* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Object* r : _roots) {
    if (r->name() != first || r->_destroyPending) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

}  // namespace qm
