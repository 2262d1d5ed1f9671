/*
 * Applies activity changes to objects and drives the lifecycle callbacks of their components.
 * SetActive and reparenting both end in RefreshActive, which updates the cached flag, notifies the
 * object's components and then descends to its children. Flags on the component make Awake run
 * once and keep OnEnable and OnDisable paired, however often activity changes. While a scene is
 * being built, AttachComponent queues the component for Awake instead of activating it.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace qm {

Object::Object(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

Object::~Object() = default;

Object* Object::parent() const {
  Transform* p = _transform.parent();
  return p ? p->gameObject() : nullptr;
}

void Object::SetActive(bool on) {
  if (_activeSelf == on) return;
  _activeSelf = on;
  const Object* p = parent();
  RefreshActive(p ? p->_activeInHierarchy : true);
}

void Object::RefreshActive(bool parentActive) {
  const bool now = parentActive && _activeSelf;
  // With no change here, the descendants can't change either, so the descent stops.
  if (now == _activeInHierarchy) return;
  // Set before the callbacks, which read it through activeInHierarchy().
  _activeInHierarchy = now;
  // Snapshot: a callback may add components or children.
  const size_t n = _components.size();
  for (size_t i = 0; i < n && i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_destroyed) continue;
    if (now)
      c->Activate();
    else
      c->Deactivate();
  }
  // Copied because a callback may change the child list during the loop.
  std::vector<Transform*> kids = _transform.children();
  for (Transform* ch : kids) ch->gameObject()->RefreshActive(now);
}

void Object::OnHierarchyChanged(bool wasActive) {
  // Re-rooting changes where the object sits in its scene's root list and maybe its activity.
  if (_transform.parent())
    _scene->RemoveRoot(this);
  else
    _scene->AddRoot(this);
  const Object* p = parent();
  const bool parentActive = p ? p->_activeInHierarchy : true;
  if ((parentActive && _activeSelf) != wasActive) {
    // RefreshActive compares with the cached flag, which still holds the old state.
    _activeInHierarchy = wasActive;
    RefreshActive(parentActive);
  }
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Must precede Register and Activate, as the callbacks reach the scene and transform through it.
  raw->_object = this;
  _components.push_back(std::move(c));
  _scene->Register(raw);
  if (_scene->_buildDepth > 0) {
    _scene->QueueAwake(raw);
  } else if (_activeInHierarchy) {
    raw->Activate();
  }
}

int Object::RootSiblingIndex() const {
  auto& r = _scene->_roots;
  // Gives the length of the root list when the object isn't in it.
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void Object::SetRootSiblingIndex(int index) {
  auto& r = _scene->_roots;
  // The index counts positions without this object: in [A, B, C], moving A to 2 gives [B, C, A].
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, this);
}

std::string Object::Path() const {
  std::string p = _name;
  for (const Object* o = parent(); o; o = o->parent()) p = o->_name + "/" + p;
  return p;
}

// --- Component ---

Transform* Component::transform() const { return &_object->transform(); }
Scene* Component::scene() const { return _object->scene(); }

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _object->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  // The new flag is kept even when no callback can run yet; Activate reads it later.
  if (_destroyed || _awakeQueued || !_object->activeInHierarchy()) return;
  if (on) {
    Activate();
  } else {
    Deactivate();
  }
}

void Component::Activate() {
  if (_awakeQueued || _destroyed) return;
  if (!_awoken) {
    _awoken = true;
    Awake();
    // Awake may have destroyed this component or deactivated its object, in which case OnEnable
    // must not follow.
    if (_destroyed || !_object->activeInHierarchy()) return;
  }
  // A disabled component still gets Awake above, but no OnEnable until it is enabled.
  if (_enabled && !_enableCalled) {
    _enableCalled = true;
    if (_started) _object->scene()->Woke(this);  // back in the frame's lists
    OnEnable();
    if (!_started) _object->scene()->QueueStart(this);
  }
}

void Component::Deactivate() {
  // A component that was not enabled gets no OnDisable.
  if (_enableCalled) {
    _enableCalled = false;
    _object->scene()->_phaseListsDirty = true;  // out of the frame's lists
    OnDisable();
  }
}

}  // namespace qm
