#pragma once
// The frame loop and what it drives: scenes, the physics step, the task scheduler, and the engine
// services (tweens, input, UI events, animation, audio, rendering) that hook into its phases.
//
// One frame: EarlyUpdate hooks (input) -> FixedUpdate 0..N times (0.02 s steps, at most a third
// of a second of catching up) -> Start, then Update -> timed/next-frame waits resume -> Update
// hooks (tweens) -> LateUpdate -> LateUpdate hooks (animation) -> end-of-frame waits ->
// deferred destroys and scene loads -> Render hooks.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/Scheduler.h"
#include "engine/time/Time.h"

namespace qm {

// Something an engine owns for its whole life (the tween manager, the input state ...).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

enum class FramePhase { EarlyUpdate, FixedUpdate, Update, LateUpdate, EndOfFrame, Render };

// What the last frame cost (the stats overlay shows it): its length (the step the loop gave it: the
// measured time between frames in a window, the fixed step headless), the wall time its update
// took, and the last drawing's wall time and draw calls, as the renderer reports them.
struct FrameStats {
  double frameSeconds = 0.0;
  double updateSeconds = 0.0;
  double drawSeconds = 0.0;
  int drawCalls = 0;
};

class Engine {
 public:
  static constexpr double kHeadlessDeltaTime = 1.0 / 60.0;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Inline: every manager lookup (X::Instance()) starts here.
  static Engine& Current() { return *_current; }
  static bool HasCurrent() { return _current != nullptr; }

  Scheduler& scheduler() { return _scheduler; }

  // Services, made on first use and destroyed with the engine (after its scenes).
  template <class T>
  T& Service() {
    auto it = _services.find(std::type_index(typeid(T)));
    if (it != _services.end()) return static_cast<T&>(*it->second);
    auto svc = std::make_unique<T>();
    T& ref = *svc;
    _services.emplace(std::type_index(typeid(T)), std::move(svc));
    _serviceOrder.push_back(std::type_index(typeid(T)));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  // Scenes. A registered scene is built by its function when loaded.
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, int buildIndex, SceneBuilder build);
  // A fresh empty scene, made active (tests, tools).
  Scene& CreateScene(const std::string& name = "Scene");
  // Replaces every loaded scene (or adds to them) at the end of the current frame.
  struct SceneLoad {
    std::string name;
    bool additive = false;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0.0f;
    Scene* scene = nullptr;
  };
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name, bool additive = false);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex, bool additive = false);
  // Loads now, replacing every loaded scene (start-up, tests).
  Scene* LoadSceneNow(const std::string& name);
  void UnloadScene(Scene* scene);
  // Unloads the loaded scene with this build index at the end of the frame; null (no operation)
  // when no such scene is loaded.
  std::shared_ptr<SceneLoad> UnloadSceneAsync(int buildIndex);
  Scene* activeScene() const { return _active; }
  void SetActiveScene(Scene* s) { _active = s; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
  // First object with this path (a name, or names separated by "/") in any loaded scene.
  Object* Find(std::string_view path) const;
  // The first live T bound in a scene's context, scenes in load order; null when none.
  template <class T>
  T* FindBound() const {
    for (const auto& s : _scenes)
      if (T* found = s->ctx().Find<T>()) return found;
    return nullptr;
  }

  // The frame loop.
  void Frame(double deltaSeconds);
  void Step(int frames, double deltaSeconds = kHeadlessDeltaTime);
  // Steps frames of the given length until at least `ms` of game time has passed.
  int StepFor(double ms, double deltaSeconds = kHeadlessDeltaTime);
  bool paused() const { return _paused; }
  // While paused (the window is minimised) frames advance no game time.
  void SetPaused(bool p) { _paused = p; }

  const FrameStats& frameStats() const { return _frameStats; }
  // Called by whatever draws the frame.
  void ReportDraw(double seconds, int drawCalls) {
    _frameStats.drawSeconds = seconds;
    _frameStats.drawCalls = drawCalls;
  }

 private:
  void RunHooks(FramePhase phase);
  void ProcessSceneLoads();
  Scene* BuildScene(const std::string& name, bool additive);

  struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
    bool removed = false;
  };
  struct Registered {
    std::string name;
    int buildIndex;
    SceneBuilder build;
  };
  Scheduler _scheduler;
  std::vector<Hook> _hooks;
  int _nextHook = 0;
  std::vector<Registered> _registered;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::vector<std::shared_ptr<SceneLoad>> _loads;
  std::vector<Scene*> _unloads;
  std::vector<std::shared_ptr<SceneLoad>> _unloadOps;
  Scene* _active = nullptr;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> _services;
  std::vector<std::type_index> _serviceOrder;
  double _fixedAccumulator = 0;
  bool _paused = false;
  FrameStats _frameStats;
  Engine* _previous = nullptr;
  inline static Engine* _current = nullptr;
};

// A manager of which the game keeps one: binds it in its scene's context unless a live T is bound
// in any loaded scene already. The first to wake wins; on false the newcomer removes itself.
template <class T>
bool BindFirst(T& manager) {
  if (Engine::HasCurrent())
    if (T* other = Engine::Current().FindBound<T>(); other && other != &manager) return false;
  return manager.scene()->ctx().Bind(manager);
}

// The live T bound in the current engine's scenes (what a manager's Instance() answers); null
// without an engine.
template <class T>
T* BoundManager() {
  return Engine::HasCurrent() ? Engine::Current().FindBound<T>() : nullptr;
}

// Shorthands for the engine calls game code makes all the time.
Object* Instantiate(const Template& t, Object* parent = nullptr);
Object* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                    Object* parent = nullptr);
void Destroy(Object* obj);
void Destroy(Component* c);
// Destroys after `seconds` of game time.
void Destroy(Object* obj, float seconds);
Object* CreateObject(std::string name = Object::kDefaultName, Object* parent = nullptr);

}  // namespace qm
