#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Event.h"

using namespace qm;

namespace {
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : id(std::move(name)) {}
  std::string id;
  Handle<Object> peer;  // wired by the builder before Awake
  void Awake() override { g_calls.push_back(id + ".Awake" + (peer ? "+peer" : "")); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class FixedCounter : public Component {
 public:
  int fixed = 0;
  std::vector<float> deltas;
  void FixedUpdate() override {
    ++fixed;
    deltas.push_back(Time::deltaTime());
  }
};

struct SceneTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Test");
  void SetUp() override {
    g_calls.clear();
    Log::SetEcho(false);
  }
};
}  // namespace

TEST_F(SceneTest, TemplateWiresBeforeAwakeAndStartPrecedesFirstUpdate) {
  Template t("Shelf", [](Object& root) {
    Object* child = root.scene()->CreateObject("Glass", &root);
    auto* r = root.AddComponent<Recorder>("root");
    r->peer = child;
    child->AddComponent<Recorder>("child");
  });
  Object* o = scene.Instantiate(t);
  EXPECT_EQ(o->name(), "Shelf");
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"root.Awake+peer", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  g_calls.clear();
  engine.Step(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                               "root.Update", "child.Update"}));
}

TEST_F(SceneTest, InactiveObjectsWakeOnFirstActivationAndToggleEnable) {
  Object* parent = scene.CreateObject("Parent");
  Object* child = scene.CreateObject("Child", parent);
  parent->SetActive(false);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_calls.clear();
  child->SetActive(false);
  child->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  engine.Step(1);  // inactive: no Start, no Update
  EXPECT_TRUE(g_calls.empty());
  // Moving under an inactive parent disables; back to the root enables again.
  Object* hidden = scene.CreateObject("Hidden");
  hidden->SetActive(false);
  child->SetActive(true);
  g_calls.clear();
  child->transform().SetParent(&hidden->transform());
  child->transform().SetParent(nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredChildrenFirstAndHandlesNoticeIt) {
  Object* parent = scene.CreateObject("Parent");
  Object* child = scene.CreateObject("Child", parent);
  parent->AddComponent<Recorder>("p");
  auto* rc = child->AddComponent<Recorder>("c");
  Handle<Object> hp(parent), hc(child);
  Handle<Recorder> hr(rc);
  engine.Step(1);
  g_calls.clear();
  Destroy(parent);
  EXPECT_TRUE(hp.Alive());  // still there until the frame ends
  EXPECT_TRUE(parent->destroyPending());
  engine.Step(1);
  EXPECT_FALSE(hp.Alive());
  EXPECT_FALSE(hc.Alive());
  EXPECT_FALSE(hr.Alive());
  // The frame still ran the doomed object's Update before the destroy took effect.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "c.OnDisable", "c.OnDestroy",
                                               "p.OnDisable", "p.OnDestroy"}));
  // A slot reused by a new object does not revive the old handle.
  Object* again = scene.CreateObject("Again");
  EXPECT_FALSE(hp.Alive());
  EXPECT_TRUE(Handle<Object>(again).Alive());
  EXPECT_EQ(scene.Find("Parent"), nullptr);
}

TEST_F(SceneTest, FixedUpdateRunsOncePerFiftiethOfGameTimeWhateverTheFrameLength) {
  auto* f = scene.CreateObject("F")->AddComponent<FixedCounter>();
  engine.Step(60, 1.0 / 60.0);  // 1 s
  EXPECT_EQ(f->fixed, 50);
  engine.Step(10, 0.1);  // 1 s in long frames
  EXPECT_EQ(f->fixed, 100);
  engine.Step(100, 0.005);  // 0.5 s in short frames
  EXPECT_EQ(f->fixed, 125);
  for (float d : f->deltas) EXPECT_FLOAT_EQ(d, 0.02f);
  // A frame is clamped to a third of a second of catching up.
  engine.Frame(5.0);
  EXPECT_EQ(f->fixed, 141);
}

TEST_F(SceneTest, FindByPathAndSetParentKeepsWorldPose) {
  Object* canvas = scene.CreateObject("Canvas");
  Object* menu = scene.CreateObject("MenuUI", canvas);
  Object* board = scene.CreateObject("board", menu);
  EXPECT_EQ(scene.Find("Canvas/MenuUI/board"), board);
  EXPECT_EQ(engine.Find("Canvas/MenuUI"), menu);
  EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(board->Path(), "Canvas/MenuUI/board");

  Object* a = scene.CreateObject("A");
  a->transform().SetLocalPosition({10, 0, 0});
  a->transform().SetLocalScale({2, 2, 2});
  a->transform().SetLocalEulerAngles({0, 90, 0});
  Object* b = scene.CreateObject("B");
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetParent(&a->transform());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(b->transform().position(), glm::vec3(1, 2, 3), 1e-4f)));
  Object* c = scene.CreateObject("C");
  c->transform().SetLocalPosition({1, 0, 0});
  c->transform().SetParent(&a->transform(), false);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform().position(), glm::vec3(10, 0, -2), 1e-4f)));
  EXPECT_EQ(a->transform().childCount(), 2);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(a->transform().GetChild(0), &c->transform());
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (glm::vec3 e :
       {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(0, 180, 0), glm::vec3(350, 10, 90)}) {
    glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(e));
    glm::quat q1 = Transform::EulerToQuat(e), q2 = Transform::EulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Events, SubscribeAndUnsubscribeDuringRaiseAreSafe) {
  Event<int> ev;
  std::vector<std::string> seen;
  EventToken second = 0;
  ev.Subscribe([&](int v) {
    seen.push_back("a" + std::to_string(v));
    ev.Unsubscribe(second);  // removed before its turn: not called
    ev.Subscribe([&](int w) { seen.push_back("late" + std::to_string(w)); });
  });
  second = ev.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
  seen.clear();
  ev.Raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "late2"}));
}

TEST(Events, ManyLeavingInAnyOrderKeepTheRestInOrderAndLetGoOfTheirHandlers) {
  Event<> ev;
  std::vector<int> seen;
  auto held = std::make_shared<int>(0);
  std::vector<EventToken> tokens;
  for (int i = 0; i < 1000; ++i) tokens.push_back(ev.Subscribe([&seen, i, held] { seen.push_back(i); }));
  // Every other one leaves, from the back: each leaving handler frees what it held at once.
  for (int i = 999; i >= 0; i -= 2) ev.Unsubscribe(tokens[static_cast<size_t>(i)]);
  EXPECT_EQ(held.use_count(), 1 + 500);
  ev.Unsubscribe(tokens[1]);  // already gone: nothing happens
  ev.Unsubscribe(12345);      // never given
  EXPECT_EQ(ev.Count(), 500u);
  ev.Raise();
  ASSERT_EQ(seen.size(), 500u);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int>(2 * k)) << k;
  for (int i = 0; i < 1000; i += 2) ev.Unsubscribe(tokens[static_cast<size_t>(i)]);
  EXPECT_EQ(ev.Count(), 0u);
  EXPECT_EQ(held.use_count(), 1);
  EventToken late = ev.Subscribe([&seen] { seen.push_back(-1); });
  seen.clear();
  ev.Raise();
  EXPECT_EQ(seen, (std::vector<int>{-1}));
  ev.Unsubscribe(late);
  EXPECT_EQ(ev.Count(), 0u);
}

namespace {
// Records its updates; may destroy another component outright from its own Update.
struct Ticker : qm::Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  qm::Object* killNow = nullptr;
  qm::Component* wake = nullptr;  // switched on from this Update
  void Update() override {
    log->push_back(name);
    if (wake) {
      wake->SetEnabled(true);
      wake = nullptr;
    }
    if (killNow) {
      killNow->scene()->DestroyImmediate(killNow);
      killNow = nullptr;
    }
  }
};
struct Quiet : qm::Component {};  // no phase of its own
}  // namespace

// The frame loop walks only the components that run and use a phase; whatever changes during a pass
// (one destroyed outright, one added, one switched off or on again) is seen as when it walked them
// all: one switched on behind the walk runs in the same pass, one switched on before it next frame.
TEST(SceneFrameLoop, UpdatesInCreationOrderThroughChangesDuringThePass) {
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("S");
  std::vector<std::string> log;
  auto add = [&](const char* name) {
    auto* t = scene.CreateObject(name)->AddComponent<Ticker>();
    t->log = &log;
    t->name = name;
    scene.CreateObject("quiet")->AddComponent<Quiet>();
    return t;
  };
  Ticker* a = add("a");
  Ticker* b = add("b");
  Ticker* c = add("c");
  engine.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
  log.clear();
  a->killNow = c->gameObject();
  b->SetEnabled(false);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  log.clear();
  b->SetEnabled(true);
  Ticker* d = add("d");
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));

  log.clear();
  a->SetEnabled(false);
  d->SetEnabled(false);
  engine.Step(1);  // asleep: out of the lists
  b->wake = d;
  b->gameObject()->AddComponent<Quiet>();  // a newcomer marks the lists dirty meanwhile
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  log.clear();
  d->wake = a;
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));  // d behind b joins; a, before d, waits
  log.clear();
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
}
