/*
 * Checks when a coroutine task resumes on the engine's game clock, and when it is dropped instead.
 * The tests start coroutines, advance the engine with Step or StepFor, and then read what the
 * coroutines recorded. A wait can belong to a component, to a TaskScope or to nobody. Once its
 * owner is destroyed or its scope renewed, the wait is dropped when it falls due, and so is a task
 * awaiting it. The fixture gives each test its own Engine, which must exist before a task is
 * started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/task/TaskScope.h"

using namespace qm;

namespace {
class Waiter : public Component {
 public:
  std::vector<std::pair<int, double>> resumed;  // (id, game time)
  Task<> WaitThenRecord(int id, int ms) {
    co_await Wait(ms);
    resumed.push_back({id, Time::timeAsDouble()});
  }
};

// Work that belongs to a run of something (a board) rather than to the object that starts it.
class RunWorker : public Tracked {
 public:
  TaskScope run;
  std::vector<int> resumed;
  // Names the scope as owner instead of the worker, so renewing the scope ends the waits begun by
  // After while the worker itself lives on.
  TrackRef TaskOwner() const { return run.TaskOwner(); }
  Task<> After(int id, int ms) {
    co_await Wait(ms);
    resumed.push_back(id);
  }
};

// The body never reads the scope; taking it as a parameter is what ties the wait to it. The flag
// is held by reference and must outlive the task.
Task<> ScopedWait(const TaskScope&, int ms, bool& resumed) {
  co_await Wait(ms);
  resumed = true;
}

Task<int> Answer() {
  co_await NextFrame();
  co_return 42;
}

struct TaskTest : ::testing::Test {
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  Scene& scene = engine.CreateScene("Test");
  void SetUp() override { Log::SetEcho(false); }
};
}  // namespace

TEST_F(TaskTest, WaitResumesAfterItsGameTimeBetweenFramesAndWaitsOverlap) {
  auto* w = scene.CreateObject("W")->AddComponent<Waiter>();
  w->WaitThenRecord(1, 200).Forget();
  w->WaitThenRecord(2, 100).Forget();
  w->WaitThenRecord(3, 0).Forget();
  EXPECT_TRUE(w->resumed.empty());  // never inside the call that started it
  engine.Step(1);
  ASSERT_EQ(w->resumed.size(), 1u);  // a zero wait resumes on the next frame
  EXPECT_EQ(w->resumed[0].first, 3);
  engine.Step(5);  // 100 ms = 6 frames of 1/60 s
  ASSERT_EQ(w->resumed.size(), 2u);
  EXPECT_EQ(w->resumed[1].first, 2);
  EXPECT_NEAR(w->resumed[1].second, 0.1, 1e-9);
  // 11 frames make about 183 ms, so the 200 ms wait must still be pending.
  engine.Step(5);
  EXPECT_EQ(w->resumed.size(), 2u);
  engine.Step(1);  // 12 frames: 200 ms exactly
  ASSERT_EQ(w->resumed.size(), 3u);
  EXPECT_EQ(w->resumed[2].first, 1);
  EXPECT_NEAR(w->resumed[2].second, 0.2, 1e-9);
}

TEST_F(TaskTest, WaitsCountScaledTimeAndMayOvershootByAFrame) {
  auto* w = scene.CreateObject("W")->AddComponent<Waiter>();
  w->WaitThenRecord(1, 50).Forget();
  engine.Step(1, 0.03);
  EXPECT_TRUE(w->resumed.empty());
  engine.Step(1, 0.03);  // 60 ms elapsed: first frame at or past 50 ms
  ASSERT_EQ(w->resumed.size(), 1u);
  Time::SetTimeScale(0);
  w->WaitThenRecord(2, 10).Forget();
  // At scale 0 ten frames add no game time, so the 10 ms wait stays put. After the scale returns
  // to 1, a single frame of about 16.7 ms covers it.
  engine.Step(10);
  EXPECT_EQ(w->resumed.size(), 1u);
  Time::SetTimeScale(1);
  engine.Step(1);
  EXPECT_EQ(w->resumed.size(), 2u);
}

TEST_F(TaskTest, TaskOfADestroyedOwnerIsNeverResumedAndItsAwaiterIsDropped) {
  Object* o = scene.CreateObject("W");
  auto* w = o->AddComponent<Waiter>();
  Task<> t = w->WaitThenRecord(1, 100);
  bool parentResumed = false;
  // The lambda is kept in a variable because the suspended coroutine reaches its captures through
  // the lambda object; a temporary would be gone by then.
  auto parent = [&]() -> Task<> {
    co_await t;
    parentResumed = true;
  };
  Task<> p = parent();
  Destroy(o);
  // 20 frames are about 333 ms, well past the 100 ms wait, so a task that could still resume would
  // have done so.
  engine.Step(20);
  EXPECT_TRUE(t.dropped());
  EXPECT_TRUE(p.dropped());
  EXPECT_FALSE(parentResumed);
  EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(TaskTest, PendingTasksNameTheirOwnersAndWhenTheyBegan) {
  Object* o = scene.CreateObject("W");
  auto* w = o->AddComponent<Waiter>();
  engine.Step(3);
  w->WaitThenRecord(1, 1000).Forget();
  auto free = []() -> Task<> { co_await NextFrame(); };
  free().Forget();
  auto pending = engine.scheduler().Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_STREQ(pending[0].kind, "wait");
  EXPECT_TRUE(pending[0].hasOwner);
  EXPECT_EQ(pending[0].owner, w);
  EXPECT_NEAR(pending[0].remaining, 1.0, 1e-9);
  EXPECT_EQ(pending[0].sinceFrame, pending[1].sinceFrame);
  EXPECT_STREQ(pending[1].kind, "next_frame");
  EXPECT_FALSE(pending[1].hasOwner);
  EXPECT_EQ(pending[1].owner, nullptr);
  // An owner that is gone: the wait still stands until its frame drops it, owned by nobody alive.
  Destroy(o);
  engine.Step(1);
  pending = engine.scheduler().Pending();
  for (const auto& t : pending) EXPECT_EQ(t.owner, nullptr);
  // 71 frames after the start, about 1.18 s, the 1000 ms wait has come due and been dropped.
  engine.Step(70);
  EXPECT_TRUE(engine.scheduler().Pending().empty());
}

TEST_F(TaskTest, AwaitingTasksValuesEndOfFrameAndWhenAll) {
  std::vector<std::string> order;
  auto body = [&]() -> Task<> {
    int v = co_await Answer();
    order.push_back("answer " + std::to_string(v));
    co_await EndOfFrame();
    order.push_back("end of frame");
    auto w1 = [&]() -> Task<> {
      co_await Wait(100);
      order.push_back("w100");
    };
    auto w2 = [&]() -> Task<> {
      co_await Wait(50);
      order.push_back("w50");
    };
    co_await WhenAll(w1(), w2());
    order.push_back("all");
  };
  Task<> t = body();
  engine.Step(1);
  // One frame carries the body through both steps: Answer resumes and hands over 42, then the end
  // of that same frame is reached and the two waits begin.
  EXPECT_EQ(order, (std::vector<std::string>{"answer 42", "end of frame"}));
  // Six frames: the 50 ms wait ends on the third, the 100 ms wait on the sixth, and WhenAll
  // completes in that same frame.
  engine.StepFor(100);
  EXPECT_EQ(order, (std::vector<std::string>{"answer 42", "end of frame", "w50", "w100", "all"}));
  EXPECT_TRUE(t.done());
}

TEST_F(TaskTest, SignalResumesWaitersAndPendingTasksAreFreedWithTheEngine) {
  Signal s;
  int resumed = 0;
  auto waiter = [&]() -> Task<> {
    co_await s;
    ++resumed;
  };
  waiter().Forget();
  waiter().Forget();
  engine.Step(3);
  EXPECT_EQ(resumed, 0);
  s.Set();
  EXPECT_EQ(resumed, 0);  // through the ready queue, at the next resume point
  engine.Step(1);
  EXPECT_EQ(resumed, 2);
  // Left waiting at shutdown: dropped, not leaked (the sanitizer build checks this).
  auto forever = []() -> Task<> { co_await Wait(1000000); };
  forever().Forget();
}

TEST_F(TaskTest, DestroyWithDelayUsesGameTime) {
  Object* o = scene.CreateObject("Burst");
  Handle<Object> h(o);
  Destroy(o, 0.5f);
  engine.StepFor(480);  // 29 frames
  EXPECT_TRUE(h.Alive());
  // 30 ms rounds up to 2 frames, which makes 31 in all, about 517 ms and past the half second.
  engine.StepFor(30);
  EXPECT_FALSE(h.Alive());
}

TEST_F(TaskTest, ATaskScopesRenewalDropsWhatItsRunStartedAndNothingAfter) {
  RunWorker w;
  Task<> early = w.After(1, 100);
  bool waiterResumed = false;
  auto waiter = [&]() -> Task<> {
    co_await early;
    waiterResumed = true;
  };
  Task<> chained = waiter();
  bool freeResumed = false;
  ScopedWait(w.run, 100, freeResumed).Forget();
  bool dropped = false;
  // The callback also runs when a task is dropped, with false for completed.
  early.OnDone([&](bool completed) { dropped = !completed; });
  engine.Step(2);
  // Waits started before this line lose their owner; the After call below already belongs to the
  // new run.
  w.run.Renew();
  w.After(2, 50).Forget();
  auto pending = engine.scheduler().Pending();
  // Renewing does not remove the old waits at once: those of early and ScopedWait are still listed
  // beside the new one. The chained task awaits another task, not the scheduler, so it is not
  // counted.
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].owner, nullptr);  // the old run's waits: nobody alive owns them
  EXPECT_EQ(pending[2].owner, w.run.TaskOwner().Get());
  engine.Step(10);
  EXPECT_EQ(w.resumed, std::vector<int>{2});
  EXPECT_TRUE(early.dropped());
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(chained.dropped());
  EXPECT_FALSE(waiterResumed);
  EXPECT_FALSE(freeResumed);
  EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}
