/*
 * Drives tweens and sequences through a real engine loop and compares values, callbacks and
 * handles with numbers worked out by hand. A test makes objects in a scene, starts tweens on them,
 * steps whole frames and reads the transforms or captured variables back. One frame is 1/60 s, so
 * 15 frames are 0.25 s, and the step counts are chosen to land on or just before the moment under
 * test. A tween with no ease set runs out-quad, which is why tests that expect even motion ask for
 * Linear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"

using namespace qm;

namespace {
// The scene is created from the engine while the members are initialised, so the engine has to
// stay declared above it.
struct TweenTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Test");
  void SetUp() override { Log::SetEcho(false); }
  // The time scale is static and outlives the engine, so a test that stops it would freeze the
  // game time of the tests that follow.
  void TearDown() override { Time::SetTimeScale(1); }
  Transform* Make(const char* name) { return &scene.CreateObject(name)->transform(); }
};

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Awaits a tween from a component's coroutine and notes the game time at which it goes on, so a
// test can tell both whether and in which frame the wait ended.
class Flier : public Component {
 public:
  std::vector<double> resumed;
  // The handle is taken by value: the coroutine outlives the call that started it, and a reference
  // to a temporary handle would dangle once it suspends.
  Task<> FlyAndRecord(Tween t) {
    co_await t;
    resumed.push_back(Time::timeAsDouble());
  }
};
}  // namespace

TEST_F(TweenTest, EasedSequenceOfJoinedScaleAndMoveEndsExactlyAtItsLongestChild) {
  Transform* good = Make("Good");
  good->SetLocalScale(glm::vec3(0.5f));
  const glm::vec3 spot(1.45f, -0.45f, 3.0f);
  int completed = 0;
  Sequence seq = NewSequence()
                     .Append(TweenScale(good, 1.0f, 0.1f))
                     .Join(TweenLocalMove(good, spot, 0.25f))
                     .SetEase(Ease::InCubic)
                     .SetTarget(good)
                     .OnComplete([&] { ++completed; });
  // The joined children run side by side, so the longer one, 0.25 s, sets the length, not the sum
  // of 0.35 s.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.25f);

  engine.Step(9);  // 0.15 s: the sequence's time is warped to 0.25 x 0.6^3, each child eases on top
  // 0.15 s is 0.6 of the sequence and 0.6^3 = 0.216, so its inner time is only 0.054 s. The scale
  // is then 0.54 of the way through its 0.1 s, eased to 0.7884, which gives 0.8942; the move is at
  // 0.216, eased to about 0.385.
  const float st = 0.25f * 0.216f;
  const float scaleShare = EaseValue(Ease::OutQuad, st / 0.1f);
  const float moveShare = EaseValue(Ease::OutQuad, st / 0.25f);
  ExpectVec(good->localScale(), glm::vec3(0.5f + 0.5f * scaleShare), 1e-4f);
  ExpectVec(good->localPosition(), spot * moveShare, 1e-4f);

  // Frame 14 is 0.233 s, one frame short of the end, so completion must not have been reported
  // yet.
  engine.Step(5);
  EXPECT_EQ(completed, 0);
  engine.Step(1);  // 15 frames: 0.25 s
  EXPECT_EQ(completed, 1);
  // The comparison is exact on purpose: the end values must be written as given, not as the
  // rounded result of an interpolation.
  EXPECT_EQ(good->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(good->localPosition(), spot);
  EXPECT_FALSE(seq.IsActive());
  // Further frames must neither report completion again nor touch the object.
  engine.Step(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(good->localPosition(), spot);
}

TEST_F(TweenTest, YoyoForeverBouncesBetweenStartAndEndUntilKilledByTarget) {
  Transform* arrow = Make("Arrow");
  arrow->SetLocalPosition({10, 220, 0});
  Tween bob = TweenLocalMoveY(arrow, 185, 0.6f).SetLoops(-1, LoopType::Yoyo);
  float lowest = 1e9f, highest = -1e9f;
  // One leg of 0.6 s is 36 frames. Even legs run down to 185 and odd ones back up to 220, and the
  // extremes are gathered on every frame to catch an overshoot between the turning points.
  for (int cycle = 0; cycle < 4; ++cycle) {
    for (int f = 0; f < 36; ++f) {
      engine.Step(1);
      lowest = std::min(lowest, arrow->localPosition().y);
      highest = std::max(highest, arrow->localPosition().y);
    }
    EXPECT_NEAR(arrow->localPosition().y, cycle % 2 == 0 ? 185.0f : 220.0f, 1e-3f) << "after loop " << cycle;
  }
  EXPECT_GE(lowest, 185.0f - 1e-3f);
  EXPECT_LE(highest, 220.0f + 1e-3f);
  EXPECT_EQ(arrow->localPosition().x, 10.0f);  // one axis only

  // The fifth leg goes down again. After 20 of its 36 frames the eased share is 1 - (16/36)^2,
  // about 0.80, so y is near 191.9, well away from both ends. A kill that jumped to an end would
  // therefore be noticed.
  engine.Step(20);
  const float y = arrow->localPosition().y;
  EXPECT_GT(y, 185.5f);
  EXPECT_LT(y, 219.5f);
  // The return value is the number of tweens ended. Without a request to complete, the kill leaves
  // the arrow where it stands.
  EXPECT_EQ(KillTweens(arrow), 1);
  engine.Step(30);
  EXPECT_EQ(arrow->localPosition().y, y);
  EXPECT_FALSE(bob.IsActive());
}

TEST_F(TweenTest, ScaleShakeFollowsItsFadingPointsAndEndsAtTheOriginalScale) {
  Transform* label = Make("Label");
  label->SetLocalScale(glm::vec3(1.0f, 1.0f, 1.0f));
  // 0.3 s at vibrato 10: 3 points, segments 1:2:3 of 0.3 s end at 0.05, 0.15 and 0.3 s; the swing
  // is 1, then 2/3, then nothing.
  ShakeScale(label, 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack);  // shakes ignore the ease
  // Three frames are 0.05 s, the end of the first segment, where the label is exactly at its first
  // point and the offset has its full length. The next six frames reach the second point at 0.15
  // s.
  engine.Step(3);
  const glm::vec3 first = label->localScale() - glm::vec3(1.0f);
  EXPECT_NEAR(glm::length(first), 1.0f, 1e-4f);
  EXPECT_EQ(first.z, 0.0f);
  engine.Step(6);
  const glm::vec3 second = label->localScale() - glm::vec3(1.0f);
  EXPECT_NEAR(glm::length(second), 2.0f / 3.0f, 1e-4f);
  // Each direction turns back by 180 +- 90 degrees: never onwards.
  EXPECT_LE(glm::dot(first, second), 1e-5f);
  // Frame 17 is still short of 0.3 s, so the label is off its scale; frame 18 has to land on the
  // original exactly, or repeated shakes would slowly change the size.
  engine.Step(8);
  EXPECT_NE(label->localScale(), glm::vec3(1.0f));
  engine.Step(1);
  EXPECT_EQ(label->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, HarmonicPositionShakeWithoutFadeKeepsItsSwingAndReturns) {
  Transform* t = Make("Sticker");
  t->SetLocalPosition({5, 5, 5});
  // floor(1 x 0.05) = 0 points: at least 2, equal halves; the first is a full swing.
  ShakePosition(t, 0.05f, glm::vec3(2.0f, 2.0f, 0.0f), 1, 45.0f, false, ShakeMode::Harmonic);
  // The halves last 0.025 s, so one frame of about 0.017 s is inside the way out. Three frames
  // make the full 0.05 s and must restore the position exactly.
  engine.Step(1);
  EXPECT_NE(t->localPosition(), glm::vec3(5, 5, 5));
  engine.Step(2);
  EXPECT_EQ(t->localPosition(), glm::vec3(5, 5, 5));
}

TEST_F(TweenTest, EaseTableAndDefaults) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},  // default: out-quad
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 1.0f / 3.0f, 1.0f - std::cos(3.14159265f / 6.0f)},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.0f, 0.0f},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::OutExpo, 1.0f, 1.0f},
      {Ease::OutExpo, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 1.0f, 1.0f},
      {Ease::InCirc, 1.0f, 1.0f},
      {Ease::OutElastic, 1.0f, 1.0f},
  };
  // The rows at 0 and 1 matter where the plain formula misses its end: 2^(10(t - 1)) is about
  // 0.001 at t = 0, yet InExpo has to give 0 there. Back eases have rows outside 0 to 1, since
  // their results are not clamped.
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // Walks the enumerators by number from Linear to InOutBounce, so an ease added between these two
  // is checked as well. An ease that missed 0 or 1 would make a tween jump at its start or end.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
  }
  EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
  // An unknown name gives Unset and not an error, and Unset then eases as out-quad.
  EXPECT_EQ(EaseFromName("Sideways"), Ease::Unset);

  // A value tween with no ease set runs out-quad: three quarters of the way at half time.
  float v = -1;
  TweenValue(0, 1, 1.0f, [&](float x) { v = x; });
  engine.Step(30);
  EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, BackEaseOvershootsTheEndValueUnclamped) {
  Transform* board = Make("Board");
  board->SetLocalScale(glm::vec3(0.0f));
  TweenScale(board, 1.0f, 0.5f).SetEase(Ease::OutBack);
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    engine.Step(1);
    peak = std::max(peak, board->localScale().x);
  }
  EXPECT_GT(peak, 1.09f);  // out-back peaks about 10% past its end
  EXPECT_EQ(board->localScale(), glm::vec3(1.0f));

  Transform* card = Make("Card");
  TweenScale(card, 0.0f, 0.5f).SetEase(Ease::InBack);
  // Six frames are 0.2 of the run, where in-back gives about -0.046. Going from 1 to 0 the scale
  // is therefore about 1.046, above where it started.
  engine.Step(6);
  EXPECT_GT(card->localScale().x, 1.0f);  // in-back first swings away from its end
}

TEST_F(TweenTest, JoinAfterAnIntervalStartsWhereTheIntervalStarts) {
  Transform* a = Make("A");
  Transform* b = Make("B");
  std::vector<double> calls;
  // Laid out on the sequence's clock: the interval is 0 to 0.5 s, a moves from 0 to 0.2 s, b from
  // 0.5 to 0.6 s, the appended callback is at 0.6 s and the inserted one at 0.1 s. The sequence
  // has no ease of its own and its clock runs evenly, unlike a single tween, which would default
  // to out-quad.
  Sequence seq = NewSequence()
                     .AppendInterval(0.5f)
                     .Join(TweenLocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear))
                     .Append(TweenLocalMoveX(b, 1, 0.1f).SetEase(Ease::Linear))
                     .AppendCallback([&] { calls.push_back(Time::timeAsDouble()); })
                     .InsertCallback(0.1f, [&] { calls.push_back(Time::timeAsDouble()); });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
  engine.Step(6);  // 0.1 s
  EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 0.1, 1e-6);
  engine.Step(6);
  EXPECT_EQ(a->localPosition().x, 1.0f);
  EXPECT_EQ(b->localPosition().x, 0.0f);  // appended after the interval, at 0.5 s
  // Frame 30 is 0.5 s, just where b begins, so it may have started but must not have moved.
  engine.Step(18);
  EXPECT_NEAR(b->localPosition().x, 0.0f, 1e-4f);
  engine.Step(6);
  EXPECT_EQ(b->localPosition().x, 1.0f);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[1], 0.6, 1e-6);
}

TEST_F(TweenTest, ChildDelayIsInsertOffsetAndPrependMovesEverythingLater) {
  Transform* a = Make("A");
  Transform* b = Make("B");
  // Before the prepend, a moves in x from 0.2 to 0.3 s and b joins it there. The prepended 0.1 s
  // shifts both to 0.3 to 0.4 s, hence the duration of 0.4 s.
  Sequence seq = NewSequence()
                     .Append(TweenLocalMoveX(a, 1, 0.1f).SetDelay(0.2f))
                     .Join(TweenLocalMoveX(b, 1, 0.1f))  // joins at 0.2 s, where a really starts
                     .Prepend(TweenLocalMoveY(a, 1, 0.1f));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
  engine.Step(6);
  EXPECT_EQ(a->localPosition().y, 1.0f);
  EXPECT_EQ(b->localPosition().x, 0.0f);
  // Frame 18 is 0.3 s. Had b joined at the delay's beginning instead, it would have finished its
  // move by now.
  engine.Step(12);
  EXPECT_EQ(a->localPosition().x, 0.0f);
  EXPECT_EQ(b->localPosition().x, 0.0f);
  engine.Step(6);
  EXPECT_EQ(a->localPosition().x, 1.0f);
  EXPECT_EQ(b->localPosition().x, 1.0f);
}

TEST_F(TweenTest, AppendedTweenReadsItsStartWhenTheSequenceReachesIt) {
  Transform* btn = Make("Button");
  btn->SetLocalScale(glm::vec3(0.9f));
  NewSequence().Append(TweenScale(btn, 1.2f, 0.1f)).Append(TweenScale(btn, 1.0f, 0.1f).SetEase(Ease::Linear));
  engine.Step(6);
  EXPECT_EQ(btn->localScale(), glm::vec3(1.2f));
  // Three frames are half of the second tween: halfway from 1.2 to 1.0 is 1.1. A start read when
  // the sequence was built would give 0.95.
  engine.Step(3);
  EXPECT_NEAR(btn->localScale().x, 1.1f, 1e-4f);  // from 1.2, not from 0.9
  engine.Step(3);
  EXPECT_EQ(btn->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, EndlessChildCountsOnceAndLoopingSequenceReplays) {
  Transform* icon = Make("Icon");
  // An endless child has no length of its own to add, so the sequence counts a single cycle of it,
  // 0.2 s.
  Sequence inner = NewSequence().Append(TweenLocalMoveX(icon, 1, 0.2f).SetLoops(-1));
  EXPECT_FLOAT_EQ(inner.Duration(), 0.2f);
  int pulses = 0;
  Sequence pulse = NewSequence()
                       .Append(TweenScale(icon, 1.05f, 0.5f))
                       .Append(TweenScale(icon, 1.0f, 0.5f))
                       .AppendCallback([&] { ++pulses; })
                       .SetLoops(-1);
  engine.Step(30);
  EXPECT_EQ(icon->localScale(), glm::vec3(1.05f));
  // Frame 60 is exactly the border between two passes. The callback at the pass's very end has to
  // fire once there, neither skipped nor repeated by the next pass.
  engine.Step(30);
  EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(pulses, 1);
  engine.Step(15);
  EXPECT_GT(icon->localScale().x, 1.0f);
  // 120 frames are two passes of 1 s, so the second pulse has come and the sequence still runs.
  engine.Step(45);
  EXPECT_EQ(pulses, 2);
  EXPECT_TRUE(pulse.IsPlaying());
  pulse.Kill();
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, RelativeEndIsReadWhenTheTweenStartsAfterItsDelay) {
  Transform* t = Make("T");
  t->SetLocalPosition({1, 0, 0});
  // The end is 2 beyond wherever the object is when the delay runs out. The object is moved from 1
  // to 4 at 0.25 s, so the tween goes to 6; a start read at creation would have led to 3.
  Tween tw = TweenLocalMoveX(t, 2, 0.5f).SetRelative().SetDelay(0.5f);
  engine.Step(15);
  t->SetLocalPosition({4, 0, 0});  // moved during the delay
  engine.Step(15);
  engine.Step(30);
  EXPECT_EQ(t->localPosition().x, 6.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DelayComesBeforeTheFirstCycleOnly) {
  float v = -1;
  int done = 0;
  TweenValue(0, 1, 0.5f, [&](float x) { v = x; })
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetLoops(2)
      .OnComplete([&] { ++done; });
  // Frame 29 is still inside the 0.5 s delay, and the setter must not have been called even with
  // the start value, so v keeps its -1.
  engine.Step(29);
  EXPECT_EQ(v, -1.0f);
  // Frame 45 is 0.75 s: 0.5 s of delay and half of the first cycle.
  engine.Step(16);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  // Frame 75 is 1.25 s, half of the second cycle if no delay comes between. Everything ends at 0.5
  // + 2 x 0.5 = 1.5 s, frame 90.
  engine.Step(30);  // second cycle follows at once
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  EXPECT_EQ(done, 0);
  engine.Step(15);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, IncrementalLoopsMoveOnEachCycle) {
  Transform* t = Make("T");
  int done = 0;
  TweenLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental).OnComplete([&] {
    ++done;
  });
  // Frame 45 is halfway through the second cycle, which starts at 1 where the first one ended, so
  // x is 1.5. Three cycles add up to 3, and completion is reported once for all of them.
  engine.Step(45);
  EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-4f);
  engine.Step(45);
  EXPECT_EQ(t->localPosition().x, 3.0f);
  EXPECT_EQ(done, 1);

  // Spinning by 30 degrees every 0.1 s, relative and incremental: 150 degrees after half a second.
  Transform* spin = Make("Spin");
  TweenLocalRotate(spin, {0, 30, 0}, 0.1f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  engine.Step(30);
  const glm::quat want = Transform::EulerToQuat({0, 150, 0});
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(spin->localRotation(), want)), 1.0f, 1e-4f);
}

TEST_F(TweenTest, FiniteYoyoEndsAtTheStartAndCompletesOnce) {
  Transform* t = Make("T");
  int done = 0;
  TweenLocalMoveX(t, 1, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  // Frame 15 only ends the way out. Completion belongs to the end of both loops, and the second
  // one brings x back to 0.
  engine.Step(15);
  EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(done, 0);
  engine.Step(15);
  EXPECT_EQ(t->localPosition().x, 0.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndButNotForEndlessLoops) {
  Transform* t = Make("T");
  int done = 0, killed = 0;
  TweenScale(t, 2.0f, 1.0f).OnComplete([&] { ++done; }).OnKill([&] { ++killed; });
  // An endless tween has no end to jump to, so killing it with completion just stops it: y stays
  // where it was and its OnComplete is not called. That is why done is 1 after two tweens are
  // killed.
  Tween spin = TweenLocalMoveY(t, 5, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
  engine.Step(10);
  const float y = t->localPosition().y;
  EXPECT_EQ(TweenCount(t), 2);
  EXPECT_EQ(KillTweens(t, true), 2);
  EXPECT_EQ(t->localScale(), glm::vec3(2.0f));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(t->localPosition().y, y);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(TweenCount(t), 0);

  // Completing a sequence runs its children and callbacks to the end.
  Transform* u = Make("U");
  int seqDone = 0, called = 0;
  // The sequence is bound to the game object while KillTweens below gets the transform; the two
  // have to count as the same target for the sequence to be found.
  NewSequence()
      .Append(TweenLocalMoveX(u, 3, 1.0f))
      .AppendCallback([&] { ++called; })
      .SetTarget(u->gameObject())
      .OnComplete([&] { ++seqDone; });
  // Two frames in, the callback at 1 s is still far off, so it can only have run because
  // completing carries the sequence through the rest of its parts.
  engine.Step(2);
  KillTweens(u, true);
  EXPECT_EQ(u->localPosition().x, 3.0f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, TweenOfADestroyedObjectDiesQuietlyWithoutTouchingIt) {
  Object* good = scene.CreateObject("Good");
  Transform* keep = Make("Keep");
  int updates = 0, done = 0, kills = 0;
  Tween tw = TweenLocalMove(&good->transform(), {1, 2, 3}, 1.0f)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++done; })
                 .OnKill([&] { ++kills; });
  // A sequence not bound to the good goes on with its other children when the good's child dies.
  Sequence seq =
      NewSequence().Append(TweenLocalMoveX(&good->transform(), 5, 0.2f)).Join(TweenLocalMoveX(keep, 5, 0.4f));
  // A getter/setter tween bound to a component is never called once the component is gone.
  auto* comp = good->AddComponent<Flier>();
  float setTo = 0;
  // The component serves as the tween's target, so its life decides how long the getter and setter
  // may be called.
  TweenFloat(
      comp, [] { return 0.0f; }, [&](float v) { setTo = v; }, 1.0f, 1.0f);
  engine.Step(3);
  EXPECT_GT(setTo, 0.0f);
  Destroy(good);
  engine.Step(1);  // still alive during this frame; destroyed at its end
  // Destruction takes effect at the end of the frame, so the setters may still have run in the
  // step above. The counts are taken only now and must stay the same from here on.
  const int seenUpdates = updates;
  const float seenSet = setTo;
  engine.Step(60);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(updates, seenUpdates);
  EXPECT_EQ(setTo, seenSet);
  EXPECT_EQ(done, 0);
  // A tween that ends because its target is gone calls neither OnComplete nor OnKill, unlike one
  // ended by a kill, whose OnKill does run.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(seq.IsActive());
  // The first child was due at 0.2 s on the destroyed object; losing it must not stop the sequence
  // before the other child arrives at 0.4 s.
  EXPECT_EQ(keep->localPosition().x, 5.0f);
}

TEST_F(TweenTest, AwaitingATweenResumesWhenItCompletesOrIsKilled) {
  auto* flier = scene.CreateObject("Flier")->AddComponent<Flier>();
  Transform* t = Make("Star");
  flier->FlyAndRecord(TweenLocalMoveX(t, 1, 0.25f)).Forget();
  // 14 frames are 0.233 s, one short of the tween's 0.25 s, so the coroutine is still waiting.
  engine.Step(14);
  EXPECT_TRUE(flier->resumed.empty());
  engine.Step(1);
  ASSERT_EQ(flier->resumed.size(), 1u);
  EXPECT_NEAR(flier->resumed[0], 0.25, 1e-6);  // in the frame it completed

  Tween endless = TweenLocalMoveY(t, 1, 0.25f).SetLoops(-1);
  flier->FlyAndRecord(endless).Forget();
  engine.Step(30);
  EXPECT_EQ(flier->resumed.size(), 1u);
  // An endless tween never completes, so the kill is the only thing that can release the waiting
  // coroutine. The result is looked at after one more step.
  endless.Kill();
  engine.Step(1);
  EXPECT_EQ(flier->resumed.size(), 2u);

  flier->FlyAndRecord(endless).Forget();  // an ended tween: resumes at once
  EXPECT_EQ(flier->resumed.size(), 3u);
}

TEST_F(TweenTest, TweenMadeDuringTheTweenUpdateFirstAdvancesNextFrame) {
  std::vector<float> values;
  float second = -1;
  TweenValue(0, 1, 0.1f, nullptr).SetEase(Ease::Linear).OnComplete([&] {
    TweenValue(0, 1, 0.5f, [&](float v) { second = v; }).SetEase(Ease::Linear);
  });
  // The first tween completes in frame 6 and its callback makes the second one. Its setter must
  // not run in that same update, or it would be one frame ahead; in frame 7 it has had 1/60 s of
  // its 0.5 s, a share of 1/30.
  engine.Step(6);
  EXPECT_EQ(second, -1.0f);
  engine.Step(1);
  EXPECT_NEAR(second, 1.0f / 30.0f, 1e-5f);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEndsAndItsSlotIsReused) {
  Transform* t = Make("T");
  Tween old = TweenLocalMoveX(t, 1, 0.1f);
  engine.Step(7);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = TweenLocalMoveX(t, 2, 0.1f);
  // The old handle may point to the place the new tween now uses. Each of these calls has to
  // notice that its own tween is gone and leave the new one alone.
  old.Kill();
  old.Complete();
  old.Goto(0.05f);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);
  // A handle that never had a tween accepts the same chained calls, and making a tween on a null
  // transform gives such an empty handle.
  Tween none;
  none.SetEase(Ease::InBack).Kill();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(TweenScale(nullptr, 1.0f, 1.0f).IsActive());
}

TEST_F(TweenTest, PauseGotoRestartAndAutoKillOff) {
  Transform* t = Make("T");
  int done = 0;
  Tween tw =
      TweenLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++done; });
  engine.Step(6);
  tw.Pause();
  const float x = t->localPosition().x;
  engine.Step(10);
  EXPECT_EQ(t->localPosition().x, x);
  EXPECT_FALSE(tw.IsPlaying());
  // A jump writes the value at once even while the tween is paused, so x is 5 without a step. From
  // there the remaining 0.5 s takes the 30 frames below.
  tw.Goto(0.5f);
  EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
  tw.Play();
  engine.Step(30);
  EXPECT_EQ(t->localPosition().x, 10.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(tw.IsActive());  // auto-kill off: it stays, complete
  EXPECT_TRUE(tw.IsComplete());
  // Restart puts the start value back immediately and lets completion be reported again, so done
  // is 2 after the second full run.
  tw.Restart();
  EXPECT_EQ(t->localPosition().x, 0.0f);
  engine.Step(60);
  EXPECT_EQ(done, 2);
  tw.Kill();
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, IgnoringTheTimeScaleAdvancesWhileGameTimeStands) {
  float scaled = -1, unscaled = -1;
  TweenValue(0, 1, 0.5f, [&](float v) { scaled = v; });
  TweenValue(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
  // Only the scaled clock stops; SetUpdate(true) puts the other tween on the unscaled one, which
  // gets its full 0.5 s in 30 frames. The scaled value began at -1, so a result of 0 shows that
  // its setter ran with the start value though no time had passed.
  Time::SetTimeScale(0);
  engine.Step(30);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_NEAR(scaled, 0.0f, 1e-6f);
}

TEST_F(TweenTest, BezierPointAndPathTween) {
  const glm::vec3 s(0, 0, 0), c0(0, 10, 0), c1(10, 10, 0), e(10, 0, 0);
  ExpectVec(CubicBezierPoint(s, c0, c1, e, 0.0f), s);
  ExpectVec(CubicBezierPoint(s, c0, c1, e, 1.0f), e);
  // At the middle the points weigh 1, 3, 3 and 1 eighths: x is (3 x 10 + 10) / 8 = 5 and y is (3 x
  // 10 + 3 x 10) / 8 = 7.5.
  ExpectVec(CubicBezierPoint(s, c0, c1, e, 0.5f), {5, 7.5f, 0});

  Transform* star = Make("Star");
  TweenBezierMove(star, s, c0, c1, e, 0.5f).SetEase(Ease::Linear);
  engine.Step(15);
  ExpectVec(star->position(), {5, 7.5f, 0}, 1e-3f);  // symmetric curve: half the length at its middle
  engine.Step(15);
  EXPECT_EQ(star->position(), e);
}

TEST_F(TweenTest, RotateTakesTheShortWayAndBeyond360TurnsThroughEveryDegree) {
  Transform* t = Make("T");
  t->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees forward through 360, so half of it is at 0. Plain
  // interpolation of the numbers would pass 180 instead.
  TweenLocalRotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  engine.Step(15);
  EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), Transform::EulerToQuat({0, 0, 0}))), 1.0f, 1e-4f);
  engine.Step(15);
  EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), Transform::EulerToQuat({0, 0, 10}))), 1.0f, 1e-5f);

  Transform* u = Make("U");
  // Taken the short way, 720 degrees would be no turn at all. This mode keeps the full angle, two
  // turns in 1 s.
  TweenLocalRotate(u, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  engine.Step(15);  // a quarter: 180 degrees
  EXPECT_NEAR(std::abs(glm::dot(u->localRotation(), Transform::EulerToQuat({0, 0, 180}))), 1.0f, 1e-4f);
}

TEST_F(TweenTest, GenericTweensReadThroughTheGetterAndDelayedCallFires) {
  glm::vec4 colour(1, 1, 1, 0);
  // A null target is allowed here, because the getter and setter reach the value by themselves.
  // The transform tweens cannot do without theirs and give an empty handle.
  TweenVec4(
      nullptr, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {1, 0, 0, 1}, 0.2f);
  int called = 0;
  DelayedCall(0.3f, [&] { ++called; });
  engine.Step(12);
  EXPECT_EQ(colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(called, 0);
  engine.Step(6);
  EXPECT_EQ(called, 1);
  // The colour tween ended at frame 12 and the delayed call at frame 18, so nothing is left to
  // kill.
  EXPECT_EQ(KillAllTweens(), 0);
}

TEST_F(TweenTest, YoyoSequenceOfNestedSequencesPlaysBackAndItsParts) {
  Transform* t = Make("T");
  int innerDone = 0;
  Sequence inner = NewSequence()
                       .Append(TweenLocalMoveX(t, 1, 0.1f).SetEase(Ease::Linear))
                       .Append(TweenLocalMoveY(t, 1, 0.1f).SetEase(Ease::Linear))
                       .OnComplete([&] { ++innerDone; });
  Sequence outer = NewSequence().AppendInterval(0.1f).Append(inner).SetLoops(2, LoopType::Yoyo);
  // A pass is 0.1 s of interval and 0.2 s of the inner sequence, and the duration counts both
  // passes of the yoyo.
  EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
  engine.Step(15);  // 0.25 s: x done, y halfway
  EXPECT_EQ(t->localPosition().x, 1.0f);
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
  // Frame 18 is 0.3 s, the turning point, with the inner sequence at its end and reported complete
  // once.
  engine.Step(3);
  EXPECT_EQ(t->localPosition(), glm::vec3(1, 1, 0));
  EXPECT_EQ(innerDone, 1);
  // Frame 24 is 0.4 s, so the way back stands at 0.2 s of the pass: y has been undone and x not
  // yet. The last 12 frames undo x and then run through the interval.
  engine.Step(6);  // back again: y first
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4f);
  EXPECT_EQ(t->localPosition().x, 1.0f);
  engine.Step(12);
  EXPECT_EQ(t->localPosition(), glm::vec3(0, 0, 0));
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, AwaitingASequenceAndGotoWithinIt) {
  auto* flier = scene.CreateObject("Flier")->AddComponent<Flier>();
  Transform* t = Make("T");
  int called = 0;
  Sequence seq = NewSequence()
                     .Append(TweenLocalMoveX(t, 2, 0.2f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++called; })
                     .Append(TweenLocalMoveX(t, 4, 0.2f).SetEase(Ease::Linear));
  flier->FlyAndRecord(seq).Forget();
  engine.Step(1);
  // 0.3 s lies halfway through the second move, so x is 3, and the callback at 0.2 s was jumped
  // over and has to run. The second argument lets the sequence go on playing from there.
  seq.Goto(0.3f, true);
  EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
  EXPECT_EQ(called, 1);
  seq.Goto(0.1f, true);  // back before the callback: values follow, the callback does not repeat
  EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(called, 1);
  // From 0.1 s there are 0.3 s left, 18 frames. The coroutine waits through both jumps and resumes
  // only at the real end.
  engine.Step(17);
  EXPECT_TRUE(flier->resumed.empty());
  engine.Step(1);
  ASSERT_EQ(flier->resumed.size(), 1u);
  EXPECT_EQ(t->localPosition().x, 4.0f);
}

// A plain TEST without the fixture, since the fixture would create an engine. The makers and the
// chained calls have to cope with having no tween behind the handle.
TEST(TweenWithoutEngineTest, MakingTweensWithNoEngineGivesEmptyHandles) {
  Log::SetEcho(false);
  Tween t = TweenValue(0, 1, 1, [](float) {});
  Sequence s = NewSequence().Append(t).AppendInterval(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(KillAllTweens(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnSequenceAndStartNewTweensOnTheTarget) {
  // The hammer's flight: ends by stopping the good's tweens and destroying it from its own callback.
  Object* good = scene.CreateObject("Good");
  int seqDone = 0, after = 0;
  NewSequence()
      .Append(TweenMove(&good->transform(), {0, 3, -30}, 0.1f))
      .AppendCallback([&] {
        // This stops the sequence whose callback is running. The next callback is due at the same
        // moment and OnComplete right after it, and neither may run any more.
        KillTweens(good);
        Destroy(good);
      })
      .AppendCallback([&] { ++after; })
      .SetTarget(good)
      .OnComplete([&] { ++seqDone; });
  engine.Step(10);
  EXPECT_EQ(seqDone, 0);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene.Find("Good"), nullptr);

  // The reveal's fly-in: when it lands, it spins forever; the spin starts with the next update.
  Transform* item = Make("Item");
  float yAtStart = -1;
  NewSequence().Append(TweenLocalMove(item, {0, 0, 100}, 0.1f)).SetTarget(item).OnComplete([&] {
    yAtStart = item->localEulerAngles().y;
    TweenLocalRotate(item, {0, 3, 0}, 0.1f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  });
  // The sequence lands in frame 6, and its OnComplete starts the spin on the same target. The 60
  // frames that follow are ten cycles of 3 degrees, hence the 30 degrees at the end.
  engine.Step(6);
  EXPECT_NEAR(yAtStart, 0.0f, 1e-4f);
  EXPECT_EQ(TweenCount(item), 1);  // the sequence is gone, the spin runs
  engine.Step(60);
  EXPECT_NEAR(std::abs(glm::dot(item->localRotation(), Transform::EulerToQuat({0, 30, 0}))), 1.0f, 1e-4f);
}

TEST_F(TweenTest, RandomMixOfMakingKillingAndDestroyingStaysSound) {
  // Callbacks that kill, complete and make tweens while objects die under them: the sanitizer
  // build checks that nothing dead is touched; here the handles must stay truthful.
  Random rng(7);
  std::vector<Object*> objects;
  std::vector<Tween> tweens;
  for (int i = 0; i < 20; ++i) objects.push_back(scene.CreateObject("O"));
  // Reading the pointer is valid because an object's slot is refilled in the same step that
  // destroys it, so the list holds no object that is already gone.
  auto pick = [&]() -> Object* {
    Object* o = objects[rng.Next(static_cast<int>(objects.size()))];
    return o && !o->destroyPending() ? o : nullptr;
  };
  for (int frame = 0; frame < 300; ++frame) {
    for (int op = 0; op < 4; ++op) {
      Object* o = pick();
      if (!o) continue;
      Transform* t = &o->transform();
      switch (rng.Next(9)) {
        case 0:
          // The duration can be next to nothing and the loop count can be -1, so this mixes tweens
          // that end at once with ones that never end.
          tweens.push_back(
              TweenLocalMove(t, {1, 2, 3}, rng.Range(0.0f, 0.3f)).SetLoops(rng.Next(-1, 3), LoopType::Yoyo));
          break;
        case 1:
          // The callback in the middle kills its own sequence, sometimes with completion, which
          // asks the sequence to run to its end from inside one of its own steps.
          tweens.push_back(NewSequence()
                               .Append(TweenScale(t, 2.0f, 0.1f))
                               .Join(ShakePosition(t, 0.2f))
                               .AppendCallback([&, o] { KillTweens(o, rng.Next(2) == 1); })
                               .Append(TweenLocalRotate(t, {0, 90, 0}, 0.1f))
                               .SetTarget(o));
          break;
        case 2:
          tweens.push_back(TweenValue(0, 1, 0.2f, [t, o](float v) {
                             // Past the half this makes another tween on every call, so tweens are
                             // added while the update is going through them.
                             if (v > 0.5f) TweenScale(t, v, 0.1f).SetTarget(o);
                           }).SetTarget(o));
          break;
        case 3:
          KillTweens(o, rng.Next(2) == 1);
          break;
        case 4:
          if (!tweens.empty()) tweens[rng.Next(static_cast<int>(tweens.size()))].Complete();
          break;
        case 5:
          // Handles of ended tweens stay in the list, so Complete, Goto and Restart are also
          // called on tweens that no longer exist.
          if (!tweens.empty()) tweens[rng.Next(static_cast<int>(tweens.size()))].Goto(rng.Range(0.0f, 1.0f));
          break;
        case 6:
          Destroy(o);
          for (auto& slot : objects)
            if (slot == o) slot = scene.CreateObject("O");
          break;
        case 7:
          tweens.push_back(
              TweenBezierMove(t, {0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 0.2f).OnComplete([o] {
                KillTweens(o);
              }));
          break;
        default:
          if (!tweens.empty()) tweens[rng.Next(static_cast<int>(tweens.size()))].Restart();
          break;
      }
    }
    engine.Step(1);
  }
  // The endless ones would outlive the loop, so everything is ended by hand before the count is
  // read. Handles whose tween ended long ago must take the kill without harm.
  for (auto& tw : tweens) tw.Kill();
  for (auto& tw : tweens) EXPECT_FALSE(tw.IsActive());
  KillAllTweens();  // and those the callbacks made
  engine.Step(1);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

// A running tween's steady frames take a shortcut; whatever reaches it through its handle or its
// target in the middle of that (a query, a new ease, a pause, the target's end) sees and changes
// the same tween as on any other frame.
TEST_F(TweenTest, ARunningTweenAnswersAndObeysMidRunAsOnItsFirstFrame) {
  Transform& t = scene.CreateObject("Mover")->transform();
  float value = -1;
  Tween move = TweenLocalMoveX(&t, 10.0f, 1.0f).SetEase(Ease::Linear);
  Tween v = TweenValue(0, 1, 1.0f, [&](float x) { value = x; }).SetEase(Ease::Linear).SetLoops(-1);
  engine.Step(30);
  EXPECT_NEAR(move.Elapsed(), 0.5f, 1e-4);
  EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-3);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  // The ease changes but the elapsed time does not: at frame 36 the share is 0.6 and in-quad makes
  // it 0.36, so x drops from 5 to 3.6.
  move.SetEase(Ease::InQuad);  // from here the ease of the rest of the run
  engine.Step(6);
  EXPECT_NEAR(t.localPosition().x, 10.0f * 0.6f * 0.6f, 1e-3);
  // From here the two tweens drift apart: the paused one misses six frames. At frame 78 it has run
  // for 72, which is 1.2 s, and so shows 0.2 in its second cycle.
  v.Pause();
  engine.Step(6);
  EXPECT_NEAR(value, 0.6f, 1e-4);
  v.Play();
  engine.Step(6);
  EXPECT_NEAR(value, 0.7f, 1e-4);
  engine.Step(30);  // past its end: completed and gone, at the exact end value
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(t.localPosition().x, 10.0f);
  EXPECT_NEAR(value, 0.2f, 1e-4);  // the endless one looped on

  Object* other = scene.CreateObject("Other");
  Tween scale = TweenScale(&other->transform(), 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  engine.Step(10);
  Destroy(other);
  engine.Step(2);
  EXPECT_FALSE(scale.IsActive());
}

// Steady float tweens run from lists of their own; every loop type and ease must give the values
// of the tween's own arithmetic, frame after frame, and end exactly.
TEST_F(TweenTest, SteadyFloatTweensFollowTheirEaseAndLoopTypeToTheExactEnd) {
  struct Case {
    Ease ease;
    int loops;
    LoopType type;
  };
  const Case cases[] = {{Ease::Unset, 1, LoopType::Restart},       {Ease::OutBack, 3, LoopType::Yoyo},
                        {Ease::InCubic, 3, LoopType::Incremental}, {Ease::Linear, 2, LoopType::Restart},
                        {Ease::OutBounce, 2, LoopType::Yoyo},      {Ease::InOutSine, 1, LoopType::Restart}};
  for (const Case& c : cases) {
    // These locals are captured by reference, so the tween has to end within this round of the
    // loop; the checks on done make sure of it.
    float value = -100;
    bool done = false;
    TweenValue(2, 5, 0.5f, [&](float v) { value = v; })
        .SetEase(c.ease)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { done = true; });
    for (int frame = 1; frame <= 30 * c.loops; ++frame) {
      engine.Step(1);
      const double time = frame / 60.0;
      const double cycles = time / 0.5;
      // A frame on a border belongs to the next cycle: at frame 30 of two restarting loops the
      // value is back at 2. Only the last frame is held in the final cycle, where t becomes 1 and
      // gives the end value.
      const int cycle = std::min(static_cast<int>(cycles), c.loops - 1);
      double t = std::min(cycles - cycle, 1.0);
      // On the way back the time is turned round before easing, so an odd leg retraces the same
      // curve instead of easing afresh from the other end.
      if (c.type == LoopType::Yoyo && (cycle & 1)) t = 1 - t;
      float expect = 2 + 3 * EaseValue(c.ease, static_cast<float>(t));
      if (c.type == LoopType::Incremental) expect += 3.0f * cycle;
      ASSERT_NEAR(value, expect, 2e-4) << "ease " << static_cast<int>(c.ease) << " frame " << frame;
      ASSERT_EQ(done, frame == 30 * c.loops) << "ease " << static_cast<int>(c.ease) << " frame " << frame;
    }
    // An even number of yoyo legs ends at the start, 2. Three incremental cycles end at 2 + 3 x 3
    // = 11, and the rest end at 5.
    const float end = c.type == LoopType::Yoyo && (c.loops % 2 == 0) ? 2.0f
                      : c.type == LoopType::Incremental              ? 2.0f + 3.0f * c.loops
                                                                     : 5.0f;
    EXPECT_EQ(value, end) << "ease " << static_cast<int>(c.ease);
  }
  EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

// What one float tween's callback does to others in the same frame: a tween it reaches (a query,
// a pause, a kill) is moved exactly once that frame, whether its turn came before or after.
TEST_F(TweenTest, FloatTweensReachedFromAnotherCallbackMoveOncePerFrame) {
  float early = 0, late = 0, ignoring = 0;
  int lateCalls = 0;
  Tween earlyTween = TweenValue(0, 1, 1.0f, [&](float v) { early = v; }).SetEase(Ease::Linear).SetLoops(-1);
  // Declared before the tween that queries it but filled only afterwards, so the callback can
  // refer to it while the tween itself is made later and has its turn later.
  Tween lateTween;
  Tween ignoringTween = TweenValue(0, 1, 1.0f, [&](float v) { ignoring = v; })
                            .SetEase(Ease::Linear)
                            .SetUpdate(true)
                            .SetLoops(-1);
  int frame = 0;
  TweenValue(0, 1, 1.0f,
             [&](float) {
               if (frame % 3 == 0) {
                 (void)earlyTween.Elapsed();  // its turn came already this frame
                 (void)lateTween.Elapsed();   // its turn comes later
                 (void)ignoringTween.Elapsed();
               }
             })
      .SetEase(Ease::OutBack)
      .SetLoops(-1);
  lateTween = TweenValue(0, 1, 1.0f,
                         [&](float v) {
                           late = v;
                           ++lateCalls;
                         })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1);
  // 40 frames stay within the first 1 s cycle, so the expected value is simply frame / 60. The
  // call count catches a second update in one frame even where the value would look right.
  for (frame = 1; frame <= 40; ++frame) {
    engine.Step(1);
    ASSERT_NEAR(early, frame / 60.0f, 1e-4) << frame;
    ASSERT_NEAR(late, frame / 60.0f, 1e-4) << frame;
    ASSERT_NEAR(ignoring, frame / 60.0f, 1e-4) << frame;
    ASSERT_EQ(lateCalls, frame);
  }
  // A callback that kills or destroys the target of a tween later in the list: it is never called.
  Object* holder = scene.CreateObject("Holder");
  int victimCalls = 0;
  Tween victim = TweenValue(0, 1, 1.0f, [&](float) { ++victimCalls; }).SetTarget(holder).SetLoops(-1);
  bool destroyNow = false;
  TweenValue(0, 1, 1.0f, [&](float) {
    // The flag is cleared right after, so the holder is destroyed once and its pointer is not used
    // again.
    if (destroyNow) Destroy(holder);
    destroyNow = false;
  }).SetLoops(-1);
  engine.Step(2);
  const int before = victimCalls;
  destroyNow = true;
  engine.Step(1);  // destroyed during the update: this frame's turn may still come
  engine.Step(2);
  // One more call is allowed because the holder lives on to the end of the frame that destroys it.
  // Calls in the two frames after that would break the limit.
  EXPECT_LE(victimCalls, before + 1);
  EXPECT_FALSE(victim.IsActive());
}

// Time that runs back (a broken frame delta) moves every tween the same way, steady or not.
TEST_F(TweenTest, NegativeFrameTimeMovesSteadyFloatTweensLikeTheRest) {
  float value = 0;
  Transform* t = Make("Mover");
  TweenValue(0, 10, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  TweenLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  engine.Step(30);
  // The manager is called directly to pass a negative delta for both clocks. After 30 frames both
  // tweens stand at 5, and going back 0.25 s has to bring the float value and the transform alike
  // to 2.5.
  TweenManager::Get().Update(-0.25f, -0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4);
  EXPECT_NEAR(t->localPosition().x, 2.5f, 1e-4);
  // The next ordinary frame goes on from the moved-back time, adding 10/60 to the 2.5.
  engine.Step(1);
  EXPECT_NEAR(value, 2.5f + 10.0f / 60, 1e-4);
}
