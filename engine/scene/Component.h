#pragma once
// A behaviour attached to an object. The engine calls: Awake once when the object is first active
// (after the whole template or scene it belongs to is built); OnEnable/OnDisable as it becomes
// active and enabled or stops being so; Start once before its first Update; Update and LateUpdate
// every frame, FixedUpdate every physics step, while active and enabled; OnDestroy when destroyed.
#include <cstddef>

#include "engine/scene/Tracked.h"

namespace qm {

class Object;
class Transform;
class Scene;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  Object* gameObject() const { return _object; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  void Activate();    // the object became active: Awake if due, then OnEnable if enabled
  void Deactivate();  // the object became inactive: OnDisable if OnEnable ran

  Object* _object = nullptr;
  size_t _sceneSlot = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _awakeQueued = false;  // waiting for its template or scene to finish building
  bool _enableCalled = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  bool _destroyPending = false;
};

}  // namespace qm

// Object's templates need Component complete, and Component::GetComponent needs Object.
#include "engine/scene/Object.h"
