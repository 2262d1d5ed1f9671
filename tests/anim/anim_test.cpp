/*
 * Checks the skeleton animation state, the pose it produces and the JSON loader. The typed tests
 * run on both skeleton components: each builds a chest skeleton in a new scene, sets or queues
 * animations on tracks, steps the engine and then reads the events and the pose. A step is a
 * sixtieth of a second at normal time scale, so a duration times 60 gives its frame count. The
 * stress test makes such calls at random, also from inside event handlers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"

using namespace qm;

namespace {
// In frames, icon_idle lasts 30 and loops, open lasts 24 and jump 18; the step counts in the tests
// rest on these lengths.
std::shared_ptr<SkeletonData> ChestData() {
  auto d = std::make_shared<SkeletonData>("chest");
  d->AddAnimation("icon_idle", 0.5f, true, {"pulse", glm::vec4(1.0f), {1.1f}});
  d->AddAnimation("open", 0.4f, false, {"open", glm::vec4(1.0f), {}});
  d->AddAnimation("jump", 0.3f, false, {"bounce", glm::vec4(1.0f), {20.0f}});
  return d;
}

// Holds copies of the entry's values, so a test can read them after the track has moved on.
struct Recorded {
  int track;
  std::string name;
  // Engine time in seconds when the event arrived, not the track's own time.
  double time;
};

// Both variants must behave alike: every test runs on the world and the canvas one.
template <class T>
struct AnimTest : ::testing::Test {
  Engine engine;
  // Must stay below engine, since members are initialised in order of declaration and the scene is
  // created from it.
  Scene& scene = engine.CreateScene("Test");
  std::vector<Recorded> completes;
  void SetUp() override { Log::SetEcho(false); }
  T* Make(std::shared_ptr<SkeletonData> data = ChestData()) {
    return scene.CreateObject("Chest")->AddComponent<T>(std::move(data));
  }
  // Subscribes to the state the skeleton has now; after ReloadSkeletonData it has to be called
  // again.
  void Listen(SkeletonBehaviour* s) {
    s->state().Complete.Subscribe([this](const TrackEntry& e) {
      completes.push_back({e.trackIndex, e.animationName, Time::timeAsDouble()});
    });
  }
};
using Variants = ::testing::Types<SkeletonAnimation, SkeletonGraphic>;
TYPED_TEST_SUITE(AnimTest, Variants);
}  // namespace

TYPED_TEST(AnimTest, CompleteIsRaisedEachLoopAndOnceForAOneShot) {
  auto* s = this->Make();
  this->Listen(s);
  s->state().SetAnimation(0, "icon_idle", true);
  s->state().SetAnimation(2, "open", false);
  // 23 frames are 0.383 s, one frame short of the 0.4 s that open lasts.
  this->engine.Step(23);
  EXPECT_TRUE(this->completes.empty());
  this->engine.Step(1);  // 0.4 s: the chest has opened
  ASSERT_EQ(this->completes.size(), 1u);
  EXPECT_EQ(this->completes[0].track, 2);
  EXPECT_EQ(this->completes[0].name, "open");
  EXPECT_NEAR(this->completes[0].time, 0.4, 1e-6);
  // 24 + 66 = 90 frames, and 1.5 s / 0.5 s makes the three loops.
  this->engine.Step(6 + 60);  // 1.5 s in all: three loops of icon_idle
  int loops = 0, opens = 0;
  for (auto& c : this->completes) (c.name == "icon_idle" ? loops : opens)++;
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(opens, 1);
  // The renderer's view: what plays where, how far, and its effect.
  EXPECT_EQ(s->state().CurrentAnimationName(2), "open");
  EXPECT_FLOAT_EQ(s->state().CurrentTime(2), 0.4f);  // a one-shot holds its last frame
  const auto& layers = s->pose().layers();
  // Tracks 0 and 2 are in use and the empty track 1 adds no layer, so track 2 is found at index 1.
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].track, 0);
  EXPECT_EQ(layers[0].effect().kind, "pulse");
  // 1.5 s falls on a loop boundary, so the idle is back at its start.
  EXPECT_NEAR(layers[0].normalizedTime, 0.0f, 1e-3f);
  EXPECT_EQ(layers[1].animation->name, "open");
  EXPECT_FLOAT_EQ(layers[1].normalizedTime, 1.0f);
}

TYPED_TEST(AnimTest, SetAnimationReplacesWhatPlaysAndDiscardsTheQueue) {
  auto* s = this->Make();
  std::vector<std::string> started;
  s->state().Start.Subscribe([&](const TrackEntry& e) { started.push_back(e.animationName); });
  s->state().SetAnimation(0, "open", false);
  s->state().AddAnimation(0, "icon_idle", true, 0);  // after open ends
  this->engine.Step(23);
  EXPECT_EQ(s->state().CurrentAnimationName(0), "open");
  this->engine.Step(1);
  EXPECT_EQ(s->state().CurrentAnimationName(0), "icon_idle");

  s->state().SetAnimation(0, "open", false);
  s->state().AddAnimation(0, "icon_idle", true, 0);
  s->state().SetAnimation(0, "jump", false);  // the queued idle is discarded
  // Two seconds are far more than jump's 0.3 s, so a queued idle that had survived would have
  // started by now.
  this->engine.Step(120);
  EXPECT_EQ(s->state().CurrentAnimationName(0), "jump");
  // The second icon_idle is absent because it was discarded before it could start.
  EXPECT_EQ(started, (std::vector<std::string>{"open", "icon_idle", "open", "jump"}));

  EXPECT_FALSE(s->state().SetAnimation(0, "dance", true));  // unknown: logged, nothing changes
  EXPECT_EQ(s->state().CurrentAnimationName(0), "jump");
}

TYPED_TEST(AnimTest, ReloadingBuildsAFreshStateAndListenersSubscribeAgain) {
  auto* s = this->Make();
  this->Listen(s);
  s->state().SetAnimation(0, "jump", false);
  s->ReloadSkeletonData();
  EXPECT_EQ(s->state().GetCurrent(0), nullptr);
  s->state().SetAnimation(0, "jump", false);
  // 30 frames outlast jump's 18, so a subscription that was still alive would have recorded a
  // completion.
  this->engine.Step(30);
  EXPECT_TRUE(this->completes.empty());  // the old subscription went with the old state
  this->Listen(s);
  s->state().SetAnimation(0, "jump", false);
  this->engine.Step(30);
  EXPECT_EQ(this->completes.size(), 1u);
}

TYPED_TEST(AnimTest, ClearTracksKeepsThePoseAndEmptyAnimationMixesToSetup) {
  auto* s = this->Make();
  s->state().SetAnimation(0, "icon_idle", true);
  this->engine.Step(6);
  // Taken as a value before the clear, to compare with the layer afterwards.
  const float frozen = s->pose().layers().at(0).time;
  s->state().ClearTracks();
  this->engine.Step(10);
  ASSERT_EQ(s->pose().layers().size(), 1u);  // the last pose stays, frozen
  EXPECT_EQ(s->pose().layers()[0].time, frozen);
  // Clearing the tracks leaves the pose as it was; this call is what resets it.
  s->skeleton().SetToSetupPose();
  EXPECT_TRUE(s->pose().inSetupPose());

  s->state().SetAnimation(1, "icon_idle", true);
  this->engine.Step(1);
  s->state().SetEmptyAnimation(1, 0.2f);
  this->engine.Step(6);  // halfway through the mix
  ASSERT_EQ(s->pose().layers().size(), 1u);
  // 6 frames are 0.1 s of the 0.2 s mix, which leaves half of the idle's weight.
  EXPECT_NEAR(s->pose().layers()[0].alpha, 0.5f, 1e-3f);
  this->engine.Step(6);
  EXPECT_TRUE(s->pose().inSetupPose());
  EXPECT_EQ(s->state().CurrentAnimationName(1), "");

  // No mix: back to setup at once, and the empty animation raises no completion.
  this->Listen(s);
  s->state().SetAnimation(0, "jump", false);
  // Replaces jump before a frame has run, so no completion may come from jump either.
  s->state().SetEmptyAnimation(0, 0);
  this->engine.Step(30);
  EXPECT_TRUE(s->pose().inSetupPose());
  EXPECT_TRUE(this->completes.empty());
}

TYPED_TEST(AnimTest, HandlersMayChangeTracksAndOnlyActiveSkeletonsAdvance) {
  auto* s = this->Make();
  // The reveal: when "open" on track 0 completes, idle loops on track 1.
  s->state().Complete.Subscribe([s](const TrackEntry& e) {
    // The track check keeps the idle's own completions on track 1 from restarting it.
    if (e.trackIndex == 0) s->state().SetAnimation(1, "icon_idle", true);
  });
  s->state().SetAnimation(0, "open", false);
  this->engine.Step(24);
  EXPECT_EQ(s->state().CurrentAnimationName(1), "icon_idle");

  auto* hidden = this->Make();
  hidden->state().SetAnimation(0, "icon_idle", true);
  hidden->gameObject()->SetActive(false);
  this->engine.Step(30);
  EXPECT_EQ(hidden->state().GetCurrent(0)->trackTime, 0.0f);
  hidden->gameObject()->SetActive(true);
  this->engine.Step(30);
  EXPECT_NEAR(hidden->state().GetCurrent(0)->trackTime, 0.5f, 1e-5f);

  Time::SetTimeScale(0.5f);
  this->engine.Step(30);
  // 30 frames at half speed add 0.25 s to the earlier 0.5 s. The sum is past the 0.5 s loop, so
  // trackTime runs on and does not wrap.
  EXPECT_NEAR(hidden->state().GetCurrent(0)->trackTime, 0.75f, 1e-5f);
  // The scale is set through a static call, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST(SkeletonDataTest, ReadsJsonAndNamesTheFaultyPlace) {
  std::string err;
  auto d = SkeletonData::FromJson(
      R"({"name": "lock", "animations": [{"name": "break", "duration": 0.6,
          "effect": {"kind": "shatter", "color": [1, 0.8, 0.2], "params": [4]}},
          {"name": "idle", "duration": 1, "loop": true}]})",
      "lock.json", &err);
  // An assertion that stops the test, because d is dereferenced below.
  ASSERT_TRUE(d) << err;
  EXPECT_EQ(d->name(), "lock");
  ASSERT_TRUE(d->FindAnimation("break"));
  EXPECT_EQ(d->FindAnimation("break")->effect.kind, "shatter");
  EXPECT_FLOAT_EQ(d->FindAnimation("break")->effect.color.g, 0.8f);
  EXPECT_TRUE(d->FindAnimation("idle")->loop);

  // Pairs a broken text with a part of the message it must give. Where the message holds a path,
  // it leads to the faulty element, with animations counted from 0.
  struct Bad {
    const char* text;
    const char* says;
  } bad[] = {
      {"{", "lock.json: not valid JSON"},
      {R"({"animations": [{"name": "a"}]})", "lock.json: animations[0].duration: a number is required"},
      {R"({"animations": [{"name": "a", "duration": -1}]})", "animations[0].duration: must be 0 or more"},
      {R"({"animations": [{"name": "a", "duration": 1, "effect": {"color": [1]}}]})",
       "animations[0].effect.color: must be"},
      {R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})", "appears twice"},
  };
  for (const Bad& b : bad) {
    // Emptied so that the previous case's message cannot satisfy this one.
    err.clear();
    EXPECT_FALSE(SkeletonData::FromJson(b.text, "lock.json", &err)) << b.text;
    EXPECT_NE(err.find(b.says), std::string::npos) << err;
  }
}

TYPED_TEST(AnimTest, QueuedAnimationWithAPositiveDelayStartsThatLongAfterThePrevious) {
  auto* s = this->Make();
  s->state().SetAnimation(0, "icon_idle", true);
  s->state().AddAnimation(0, "jump", false, 0.2f);  // 0.2 s after idle starts, looping or not
  // 11 frames are 0.183 s; the twelfth reaches 0.2 s, well before the idle's first loop ends at
  // 0.5 s.
  this->engine.Step(11);
  EXPECT_EQ(s->state().CurrentAnimationName(0), "icon_idle");
  this->engine.Step(1);
  EXPECT_EQ(s->state().CurrentAnimationName(0), "jump");
  // On an idle track the delay counts from now, and nothing shows until it passes.
  s->state().ClearTracks();
  s->skeleton().SetToSetupPose();
  s->state().AddAnimation(3, "open", false, 0.1f);
  // 5 frames are 0.083 s, short of the 0.1 s delay; two more make 0.117 s, past it.
  this->engine.Step(5);
  EXPECT_TRUE(s->pose().inSetupPose());
  this->engine.Step(2);
  ASSERT_EQ(s->pose().layers().size(), 1u);
  EXPECT_EQ(s->pose().layers()[0].track, 3);
}

TEST(AnimStressTest, HandlersThatReloadClearAndReplaceDuringEventsStaySound) {
  Log::SetEcho(false);
  Engine engine;
  Scene& scene = engine.CreateScene("Test");
  // A fixed seed, so that a failing run can be repeated.
  Random rng(11);
  std::vector<SkeletonBehaviour*> all;
  for (int i = 0; i < 6; ++i) {
    Object* o = scene.CreateObject("S");
    // Odd indexes get the canvas variant and even ones the world variant, three of each; the cast
    // gives both branches a common pointer type.
    all.push_back(i % 2 ? static_cast<SkeletonBehaviour*>(o->AddComponent<SkeletonGraphic>(ChestData()))
                        : o->AddComponent<SkeletonAnimation>(ChestData()));
  }
  const char* names[] = {"icon_idle", "open", "jump"};
  int events = 0;
  auto listen = [&](SkeletonBehaviour* s) {
    // s is captured by value because it is a parameter and ends with this call, while the handler
    // lives on.
    s->state().Complete.Subscribe([&, s](const TrackEntry& e) {
      ++events;
      switch (rng.Next(5)) {
        case 0:
          s->ReloadSkeletonData();
          break;
        case 1:
          s->state().ClearTracks();
          break;
        case 2:
          s->state().SetAnimation(e.trackIndex, names[rng.Next(3)], rng.Next(2) == 1);
          break;
        case 3:
          s->state().SetEmptyAnimation(e.trackIndex, rng.Range(0.0f, 0.3f));
          break;
        default:
          // The range starts below 0, so negative delays are queued as well as positive ones.
          s->state().AddAnimation(rng.Next(3), names[rng.Next(3)], false, rng.Range(-0.2f, 0.3f));
          break;
      }
    });
  };
  for (auto* s : all) listen(s);
  for (int frame = 0; frame < 600; ++frame) {
    SkeletonBehaviour* s = all[rng.Next(static_cast<int>(all.size()))];
    // A handler that reloaded its skeleton lost its subscription with the old state. A count of 0
    // reveals this, and listening again keeps the events coming.
    if (s->state().Complete.Count() == 0) listen(s);
    s->state().SetAnimation(rng.Next(3), names[rng.Next(3)], rng.Next(2) == 1);
    engine.Step(1);
    for (const PoseLayer& l : s->pose().layers()) {
      // Whatever the handlers replaced or cleared during the step, a layer's progress has to stay
      // between 0 and 1 and its effect has to have a kind.
      EXPECT_GE(l.normalizedTime, 0.0f);
      EXPECT_LE(l.normalizedTime, 1.0f);
      EXPECT_FALSE(l.effect().kind.empty());
    }
  }
  // Proves that the handlers really ran; without it the test would also pass if no completion were
  // raised.
  EXPECT_GT(events, 50);
}
