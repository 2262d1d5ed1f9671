/*
 * Feeds pointer events to Input between engine steps and checks which touch each frame then shows.
 * A component in the test scene reads the first touch in its Update and appends it to lists, so
 * after some steps a test can compare the whole run with the phases it expects. Events wait until
 * a step runs, which lets several be queued before one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

using namespace qm;

namespace {

// Records what each frame's Update sees of the first touch.
class TouchRecorder : public Component {
 public:
  // The three lists grow together, so index i is the same frame's touch in each; frames without a
  // touch add no entry.
  std::vector<TouchPhase> phases;  // one per frame with a touch
  std::vector<glm::vec2> positions, deltas;
  int framesWithoutTouch = 0;
  void Update() override {
    if (Input::touchCount() == 0) {
      ++framesWithoutTouch;
      return;
    }
    const Touch t = Input::GetTouch(0);
    phases.push_back(t.phase);
    positions.push_back(t.position);
    deltas.push_back(t.deltaPosition);
  }
};

struct InputTest : ::testing::Test {
  Engine engine;
  // Its initialiser uses engine, so it has to stay declared after it: members are initialised in
  // declaration order.
  Scene& scene = engine.CreateScene("Input");
  TouchRecorder* rec = nullptr;
  Input& input = Input::Get();
  void SetUp() override {
    Log::SetEcho(false);
    rec = scene.CreateObject("rec")->AddComponent<TouchRecorder>();
  }
};

using P = TouchPhase;

TEST_F(InputTest, EachPhaseIsSeenByExactlyOneFrame) {
  input.PointerDown({100, 200});
  engine.Step(1);
  engine.Step(1);  // held still
  input.PointerMove({110, 190});
  engine.Step(1);
  input.PointerMove({120, 180});
  input.PointerMove({130, 170});  // two moves in one frame add up
  engine.Step(1);
  input.PointerUp({130, 170});
  // The release shows as Ended in the first of these three frames; the other two have no touch,
  // hence framesWithoutTouch is 2.
  engine.Step(3);
  EXPECT_EQ(rec->phases, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Moved, P::Ended}));
  EXPECT_EQ(rec->positions.back(), glm::vec2(130, 170));
  EXPECT_EQ(rec->deltas[0], glm::vec2(0));
  EXPECT_EQ(rec->deltas[2], glm::vec2(10, -10));
  EXPECT_EQ(rec->deltas[3], glm::vec2(20, -20));
  EXPECT_EQ(rec->framesWithoutTouch, 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, QuickTapBetweenFramesIsNotLostAndCancelEndsTheTouch) {
  input.PointerDown({5, 5});
  input.PointerUp({5, 5});
  input.PointerDown({50, 60});
  input.PointerMove({55, 60});
  input.Cancel();
  // Five events fill only four frames: the move shares the Canceled frame instead of getting a
  // Moved one, and the fifth step finds no touch.
  engine.Step(5);
  EXPECT_EQ(rec->phases, (std::vector<P>{P::Began, P::Ended, P::Began, P::Canceled}));
  EXPECT_EQ(rec->positions[2], glm::vec2(50, 60));
  EXPECT_EQ(rec->positions[3], glm::vec2(55, 60)) << "the move before the cancel still applies";
}

TEST_F(InputTest, HoverAndStrayReleasesMakeNoTouchAndBadIndexIsHarmless) {
  input.PointerMove({1, 1});
  input.PointerUp({2, 2});
  engine.Step(2);
  EXPECT_TRUE(rec->phases.empty());
  EXPECT_EQ(Input::touchCount(), 0);
  // With no touch present, index 3 is out of range and gives a Canceled phase.
  EXPECT_EQ(Input::GetTouch(3).phase, P::Canceled);
  // A second press while held is one finger, not a new Began.
  input.PointerDown({10, 10});
  engine.Step(1);
  input.PointerDown({10, 10});
  engine.Step(1);
  EXPECT_EQ(rec->phases, (std::vector<P>{P::Began, P::Stationary}));
}

TEST_F(InputTest, BridgeVerbsSetTheTouchAndReleaseIt) {
  input.SetTouch({10, 20});
  engine.Step(1);
  input.SetTouch({15, 20});
  engine.Step(1);
  input.Release();
  input.Release();  // a second release has nothing to lift
  engine.Step(2);
  EXPECT_EQ(rec->phases, (std::vector<P>{P::Began, P::Moved, P::Ended}));
  EXPECT_EQ(rec->positions.back(), glm::vec2(15, 20));
}

}  // namespace
