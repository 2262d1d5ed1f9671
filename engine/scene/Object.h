/*
 * Ties a named object to its transform and components, and holds the templates that search
 * components by type. Lookups use dynamic_cast, so asking for a base class finds derived
 * components too, and they skip components marked destroyed, which can still be in the list.
 * Component.h and this header include each other; the order works from either side because
 * Component is complete before Object's templates, and Component::GetComponent is defined at the
 * end, once Object is complete.
 */
#pragma once
// A scene object: name, tag, active flag, one Transform, ordered children and components.
// Objects are owned by their Scene; hold a Handle<Object> wherever a reference can outlive one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/scene/Transform.h"

namespace qm {

class Component;
class Scene;

class Object : public Tracked {
 public:
  static constexpr const char* kDefaultName = "GameObject";

  Object(Scene* scene, std::string name);
  ~Object() override;

  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(std::string_view t) const { return _tag == t; }

  bool activeSelf() const { return _activeSelf; }
  // Cached by RefreshActive: true when this object and its ancestors are all active, so it can be
  // false while activeSelf() is true.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool on);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Object* parent() const;
  Scene* scene() const { return _scene; }
  bool destroyPending() const { return _destroyPending; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    // The component's constructor runs before it is attached, so gameObject() is still null there;
    // setup that needs the object belongs in Awake.
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    // Awake and OnEnable may run inside this call, before the caller receives the pointer.
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // With several matches, the one attached first wins.
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : _transform.children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts with this object and, unlike the searches through children, ignores whether objects
    // are active.
    for (const Object* o = this; o; o = o->parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // The object owns these; callers get raw pointers that must not be deleted.
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Path of names from the scene root ("Canvas/MenuUI/board").
  std::string Path() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    for (Transform* ch : _transform.children())
      ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  // wasActive is the activity before the move, needed to tell whether callbacks are due.
  void OnHierarchyChanged(bool wasActive);
  void RefreshActive(bool parentActive);
  int RootSiblingIndex() const;
  // Clamps the index to the root list, so a too large value puts the object last.
  void SetRootSiblingIndex(int index);

  Scene* _scene;
  size_t _sceneIndex = 0;
  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  // Declared before _components, so it is destroyed after them and still exists while component
  // destructors run.
  Transform _transform{this};
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace qm
