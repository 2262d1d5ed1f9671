#pragma once
// A behaviour attached to an object. The engine calls: Awake once when the object is first active
// (after the whole template or scene it belongs to is built); OnEnable/OnDisable as it becomes
// active and enabled or stops being so; Start once before its first Update; Update and LateUpdate
// every frame, FixedUpdate every physics step, while active and enabled; OnDestroy when destroyed.
#include <cstddef>
#include <cstdint>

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
  // The defaults note that the component has no use for the phase, so the frame loop stops
  // calling it there (most components of a scene use none of the three).
  virtual void Update() { _idlePhases |= kIdleUpdate; }
  virtual void FixedUpdate() { _idlePhases |= kIdleFixedUpdate; }
  virtual void LateUpdate() { _idlePhases |= kIdleLateUpdate; }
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
  static constexpr uint8_t kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;
  // The idle bit of each frame phase, in the scene's order: update, fixed update, late update.
  static constexpr uint8_t kIdleInPhase[3] = {kIdleUpdate, kIdleFixedUpdate, kIdleLateUpdate};
  uint8_t _idlePhases = 0;
  uint32_t _phaseSlot[3] = {0, 0, 0};  // index in the scene's phase lists, while they are current
};

}  // namespace qm

// Object's templates need Component complete, and Component::GetComponent needs Object.
#include "engine/scene/Object.h"
