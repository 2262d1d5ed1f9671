/*
 * Drives the game frame by frame and keeps the lists a frame works through: hooks, scenes, and
 * waiting scene loads and unloads. Asynchronous scene requests only join a queue, which
 * ProcessSceneLoads empties near the end of Frame, so the scene pointers Frame collected at its
 * start stay valid while callbacks run. LoadSceneNow skips that queue and frees the loaded scenes
 * at once, so it belongs between frames. The free functions at the end pass their work to the
 * scene of the object or parent given, or else to the current engine's active scene.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace qm {
// Engines nest like a stack: each remembers the one it displaced and its destructor puts that one
// back, so they must be destroyed in reverse order of creation.
Engine::Engine() {
  _previous = _current;
  _current = this;
  Scheduler::SetCurrent(&_scheduler);
  Time::Reset();
}

Engine::~Engine() {
  // Scenes first: their OnDestroy may still use services and start tasks.
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) (*it)->DestroyAll();
  _scenes.clear();
  // Tasks go while the services they may use still exist; the second Clear drops whatever the
  // services' destructors scheduled.
  _scheduler.Clear();
  // Newest first: a service that asked for another in its constructor was recorded after it, so it
  // can still use it while being destroyed.
  for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
  _scheduler.Clear();
  _current = _previous;
  Scheduler::SetCurrent(_previous ? &_previous->_scheduler : nullptr);
}

// Keeps _hooks sorted by phase, then order. upper_bound puts a newcomer behind its equals: with
// orders -100, 0, 5 in a phase, another 0 lands just before the 5.
int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  Hook h{++_nextHook, phase, order, std::move(fn)};
  auto pos = std::upper_bound(_hooks.begin(), _hooks.end(), h, [](const Hook& a, const Hook& b) {
    return std::make_pair(a.phase, a.order) < std::make_pair(b.phase, b.order);
  });
  _hooks.insert(pos, std::move(h));
  return _nextHook;
}

// Only marks the hook, since erasing here would shift the indices of a RunHooks loop in progress.
// Frame erases marked hooks once no such loop is running.
void Engine::RemoveHook(int id) {
  for (auto& h : _hooks)
    if (h.id == id) h.removed = true;
}

void Engine::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < _hooks.size(); ++i) {
    if (_hooks[i].phase != phase || _hooks[i].removed) continue;
    auto fn = _hooks[i].fn;  // a hook may add hooks
    fn();
  }
}

void Engine::RegisterScene(const std::string& name, int buildIndex, SceneBuilder build) {
  _registered.push_back({name, buildIndex, std::move(build)});
}

Scene& Engine::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name, -1));
  _active = _scenes.back().get();
  return *_active;
}

// The name is looked up only when the load is processed. An unknown one still ends with isDone set
// but scene null, so callers should test scene.
std::shared_ptr<Engine::SceneLoad> Engine::LoadSceneAsync(const std::string& name, bool additive) {
  auto op = std::make_shared<SceneLoad>();
  op->name = name;
  op->additive = additive;
  _loads.push_back(op);
  return op;
}

std::shared_ptr<Engine::SceneLoad> Engine::LoadSceneAsync(int buildIndex, bool additive) {
  for (auto& r : _registered)
    if (r.buildIndex == buildIndex) return LoadSceneAsync(r.name, additive);
  Log::Error("No scene with build index {}", buildIndex);
  // Already done and never queued, so code waiting on it does not wait forever.
  auto op = std::make_shared<SceneLoad>();
  op->isDone = true;
  return op;
}

Scene* Engine::BuildScene(const std::string& name, bool additive) {
  auto it = std::find_if(_registered.begin(), _registered.end(), [&](auto& r) { return r.name == name; });
  if (it == _registered.end()) {
    Log::Error("No scene named \"{}\"", name);
    return nullptr;
  }
  if (!additive) {
    // Every scene is torn down before the first is freed, so teardown code can still reach objects
    // in another scene.
    for (auto s = _scenes.rbegin(); s != _scenes.rend(); ++s) (*s)->DestroyAll();
    _scenes.clear();
    _active = nullptr;
  }
  _scenes.push_back(std::make_unique<Scene>(it->name, it->buildIndex));
  Scene* s = _scenes.back().get();
  if (!additive || !_active) _active = s;
  {
    Scene::BuildScope scope(*s);
    it->build(*s);
  }
  return s;
}

Scene* Engine::LoadSceneNow(const std::string& name) { return BuildScene(name, false); }

void Engine::UnloadScene(Scene* scene) { _unloads.push_back(scene); }

std::shared_ptr<Engine::SceneLoad> Engine::UnloadSceneAsync(int buildIndex) {
  for (auto& s : _scenes)
    if (s->buildIndex() == buildIndex) {
      UnloadScene(s.get());
      auto op = std::make_shared<SceneLoad>();
      op->name = s->name();
      _unloadOps.push_back(op);
      return op;
    }
  return nullptr;
}

void Engine::ProcessSceneLoads() {
  for (Scene* s : _unloads) {
    // The pointer is only compared until a match is found, so a scene queued twice is unloaded
    // once and the repeat is skipped.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [s](auto& p) { return p.get() == s; });
    if (it == _scenes.end()) continue;
    (*it)->DestroyAll();
    if (_active == s) _active = nullptr;
    _scenes.erase(it);
    if (!_active && !_scenes.empty()) _active = _scenes.front().get();
  }
  _unloads.clear();
  for (auto& op : _unloadOps) {
    op->progress = 1.0f;
    op->isDone = true;
  }
  _unloadOps.clear();
  // Taken out of the member first, because a scene's builder may request further loads; those wait
  // for the next frame, along with the held ones pushed back below.
  std::vector<std::shared_ptr<SceneLoad>> loads = std::move(_loads);
  _loads.clear();
  for (auto& op : loads) {
    if (op->isDone) continue;
    if (!op->allowSceneActivation) {
      op->progress = 0.9f;  // ready and waiting to be let in
      _loads.push_back(op);
      continue;
    }
    op->scene = BuildScene(op->name, op->additive);
    op->progress = 1.0f;
    op->isDone = true;
  }
}

Object* Engine::Find(std::string_view path) const {
  for (auto& s : _scenes)
    if (Object* o = s->Find(path)) return o;
  return nullptr;
}

void Engine::Frame(double dt) {
  const auto began = std::chrono::steady_clock::now();
  if (_paused) dt = 0;
  // Negative steps become 0, and the upper limit keeps one long stall from causing a long run of
  // fixed steps.
  dt = std::clamp(dt, 0.0, Time::kMaximumDeltaTime);
  _frameStats.frameSeconds = dt;
  Time::_frameCount++;
  _scheduler.BeginFrame(Time::_frameCount);
  Time::_unscaledDeltaTime = dt;
  Time::_unscaledTime += dt;
  Time::_deltaTime = dt * Time::_timeScale;
  Time::_time += Time::_deltaTime;
  WallClock::Current().Advance(dt);

  // Snapshot: a callback may load or add scenes.
  std::vector<Scene*> scenes;
  auto snapshot = [&] {
    scenes.clear();
    for (auto& s : _scenes) scenes.push_back(s.get());
  };

  // Scenes added from here on get their first updates next frame.
  snapshot();
  RunHooks(FramePhase::EarlyUpdate);

  _fixedAccumulator += Time::_deltaTime;
  // The remainder carries over: with 1/60 s frames and 0.02 s steps, six frames run 0, 1, 1, 1, 1,
  // 1 steps. The 1e-9 keeps rounding from pushing the sixth frame's step into the next.
  while (_fixedAccumulator + 1e-9 >= Time::kFixedDeltaTime) {
    _fixedAccumulator -= Time::kFixedDeltaTime;
    Time::_fixedTime += Time::kFixedDeltaTime;
    Time::_inFixed = true;
    for (Scene* s : scenes) s->RunFixedUpdate();
    RunHooks(FramePhase::FixedUpdate);
    Time::_inFixed = false;
  }

  for (Scene* s : scenes) s->RunStarts();
  for (Scene* s : scenes) s->RunUpdate();
  _scheduler.Tick(Time::_deltaTime);
  RunHooks(FramePhase::Update);
  _scheduler.DrainReady();

  for (Scene* s : scenes) s->RunLateUpdate();
  RunHooks(FramePhase::LateUpdate);
  _scheduler.DrainReady();

  _scheduler.RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);

  // Taken again so that scenes created during this frame have their destroys processed too.
  snapshot();
  for (Scene* s : scenes) s->ProcessDestroys();
  ProcessSceneLoads();
  std::erase_if(_hooks, [](const Hook& h) { return h.removed; });

  // Drawing comes after destroys and loads, so a newly loaded scene is drawn once before its
  // RunStarts.
  RunHooks(FramePhase::Render);
  _frameStats.updateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void Engine::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Frame(dt);
}

int Engine::StepFor(double ms, double dt) {
  const double end = Time::timeAsDouble() + ms / 1000.0;
  int n = 0;
  // The tolerance avoids an extra frame when rounding leaves the sum just short: 100 ms at 1/60 s
  // takes 6 frames, not 7. A dt above zero is needed for the loop to end.
  while (Time::timeAsDouble() + 1e-9 < end) {
    Frame(dt);
    ++n;
    if (Time::_timeScale <= 0 || _paused) break;  // time does not move; don't spin
  }
  return n;
}

// Without a parent, this needs a current engine that has an active scene.
Object* Instantiate(const Template& t, Object* parent) {
  Scene* s = parent ? parent->scene() : Engine::Current().activeScene();
  return s->Instantiate(t, parent);
}

Object* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Object* parent) {
  Scene* s = parent ? parent->scene() : Engine::Current().activeScene();
  return s->Instantiate(t, position, rotation, parent);
}

void Destroy(Object* obj) {
  if (obj) obj->scene()->Destroy(obj);
}

void Destroy(Component* c) {
  if (c) c->scene()->Destroy(c);
}

namespace {
// Holds a handle rather than a pointer because the object may be destroyed by other code during
// the wait.
Task<> DestroyLater(Handle<Object> h, float seconds) {
  co_await WaitSeconds(seconds);
  if (Object* o = h.get()) Destroy(o);
}
}  // namespace

void Destroy(Object* obj, float seconds) {
  if (!obj) return;
  if (seconds <= 0) {
    Destroy(obj);
    return;
  }
  DestroyLater(Handle<Object>(obj), seconds).Forget();
}

Object* CreateObject(std::string name, Object* parent) {
  Scene* s = parent ? parent->scene() : Engine::Current().activeScene();
  return s->CreateObject(std::move(name), parent);
}

}  // namespace qm
