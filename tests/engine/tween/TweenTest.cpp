/*
 * Checks tweens, sequences, easing functions and animation curves by running a loop frame by frame
 * at 60 virtual frames a second and comparing values and callback frames with hand-computed ones.
 * Most tween tests animate a float on a small component owned by the fixture; tests that need a
 * fresh frame count per case, or that destroy the loop, create their own. A tween belongs to a
 * target, and the kill and destroy tests rely on that link to stop it. Values are compared exactly
 * where a tween must land on its end, and with a tolerance on the way there.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A component with a plain field to animate; ASan catches any write after it is gone.
struct Gauge : Component {
  float level = 0;
  // A second property, so that one component can be the target of two tweens at once.
  Color tint = Color::White();
  // This getter and setter pair lets a tween drive the value through member functions instead of
  // the field.
  float Level() const { return level; }
  void SetLevel(float v) { level = v; }
};

class TweenTest : public ::testing::Test {
 protected:
  Loop loop;  // 60 virtual frames a second
  // Members initialise in declaration order, so the loop exists before the object is created. The
  // fixture never deletes these raw pointers; tests that want the object gone call Destroy.
  GameObject* go = GameObject::Create("thing");
  Gauge* gauge = go->AddComponent<Gauge>();

  // Runs until frame `frame` (frame 1 ends at 1/60 s).
  void RunTo(int64_t frame) {
    while (loop.time().frameCount < frame) loop.RunFrame();
  }
};

TEST(Ease, EndPointsAreExactAndMidValuesMatchTheirCurves) {
  // Walks the enum by number, so the easings must stay contiguous from Linear to InOutBounce; one
  // added outside that range would go unchecked.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.f), 0.f) << "ease " << e;
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.f), 1.f) << "ease " << e;
  }
  struct Case { Ease ease; float t; float expected; };
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The
  // Back and Elastic rows leave the 0 to 1 range on purpose, so eased values must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},    {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << "ease " << static_cast<int>(c.ease) << " t=" << c.t;
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
  auto t = Tween::Field(gauge, &Gauge::level, 10.f, 1.f);
  RunTo(30);  // half way
  // OutQuad at half time gives 0.75 of the distance, so 7.5 of 10; a linear default would give 5.
  EXPECT_NEAR(gauge->level, 7.5f, 1e-3);
  RunTo(60);
  EXPECT_EQ(gauge->level, 10.f);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, TimingFromTheFrameItWasMade) {
  struct Case { float delay; float duration; int64_t firstMoveFrame; int64_t completeFrame; };
  // A 0.5 s delay takes 30 frames, so movement first shows in frame 31 and the 0.5 s run ends in
  // frame 60. With no delay and no duration the tween still waits for frame 1 instead of
  // completing when it is made.
  const Case cases[] = {
      {0, 0.25f, 1, 15},
      {0.5f, 0.5f, 31, 60},
      {0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    Loop local;
    auto* g = GameObject::Create("g")->AddComponent<Gauge>();
    int64_t firstMove = -1, completed = -1;
    int completions = 0;
    Tween::Field(g, &Gauge::level, 1.f, c.duration)
        .SetDelay(c.delay)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
          // Relies on OnUpdate running after the new value is written; otherwise the first move
          // would be seen one frame late.
          if (firstMove < 0 && g->level > 0) firstMove = local.time().frameCount;
        })
        .OnComplete([&] {
          completed = local.time().frameCount;
          ++completions;
        });
    // Runs well past the latest completion, frame 60, so a second completion callback would be
    // counted.
    local.RunFrames(100);
    EXPECT_EQ(firstMove, c.firstMoveFrame) << "delay " << c.delay << " duration " << c.duration;
    EXPECT_EQ(completed, c.completeFrame) << "delay " << c.delay << " duration " << c.duration;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(g->level, 1.f);
  }
}

TEST_F(TweenTest, DelayReadsTheStartOnlyWhenItBegins) {
  gauge->level = 0;
  Tween::Field(gauge, &Gauge::level, 4.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  RunTo(15);
  gauge->level = 2;  // changed during the delay: the tween starts from here
  RunTo(45);
  // From 2 to 4 at half time is 3. Had the start been read when the tween was made, it would be 2.
  EXPECT_NEAR(gauge->level, 3.f, 1e-3);
}

TEST_F(TweenTest, TweenMadeInTheTweenStageFirstMovesNextFrame) {
  int64_t secondStarted = -1;
  Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    Tween::Value(0, 1, 1, [&](float v) {
      // Ignores a write of the start value 0, so only real movement counts as the first frame.
      if (v > 0 && secondStarted < 0) secondStarted = loop.time().frameCount;
    });
  });
  RunTo(10);
  EXPECT_EQ(secondStarted, 7);  // the first completes in frame 6
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  auto* other = GameObject::Create("other")->AddComponent<Gauge>();
  int done = 0, killed = 0;
  Tween::Field(gauge, &Gauge::level, 1.f, 1).OnComplete([&] { ++done; }).OnKill([&] { ++killed; });
  // The getter and setter are plain lambdas, so the gauge passed first is what ties this tween to
  // its target and lets the kill below find it.
  Tween::To<Color>(gauge, [this] { return gauge->tint; }, [this](Color c) { gauge->tint = c; }, Color::Black(), 1);
  Tween::Field(other, &Gauge::level, 1.f, 1);
  RunTo(30);
  // Returns how many tweens were stopped: the level and the tint, but not the one on the other
  // gauge.
  EXPECT_EQ(Tweens::Kill(gauge), 2);
  float frozen = gauge->level;
  RunTo(90);
  EXPECT_EQ(gauge->level, frozen);
  EXPECT_EQ(done, 0);
  // Only the level tween has an OnKill callback, hence 1 and not 2. A plain kill does not count as
  // completion, so done stays 0.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(other->level, 1.f);
  EXPECT_FALSE(Tweens::IsTweening(gauge));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  int done = 0;
  // Three yoyo loops go 0 to 5, 5 to 0 and 0 to 5, so the end is 5; an even count would end back
  // at 0.
  auto t = Tween::Field(gauge, &Gauge::level, 5.f, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++done; });
  RunTo(10);
  t.Kill(true);
  EXPECT_EQ(gauge->level, 5.f);  // three loops end forwards
  EXPECT_EQ(done, 1);
  // The tween is already over, so a second completing kill must not fire the callback again.
  t.Kill(true);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TargetDestroyedMidwayStopsWithoutCallingBack) {
  int calls = 0;
  // Both flags start opposite to the expected outcome, so the test passes only if the await really
  // returns and yields false.
  bool resumed = false, completed = true;
  auto t = Tween::Field(gauge, &Gauge::level, 1.f, 1)
               .OnComplete([&] { ++calls; })
               .OnKill([&] { ++calls; });
  Forget([](Tween tw, bool* r, bool* c) -> Task<void> {
    *c = co_await tw;
    *r = true;
  }(t, &resumed, &completed));
  RunTo(30);
  Destroy(go);
  RunTo(31);  // the object is freed at the end of this frame
  int updatesAfter = 0;
  // Attaching a callback through a handle whose tween has ended is allowed and has no effect.
  t.OnUpdate([&] { ++updatesAfter; });
  RunTo(120);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(updatesAfter, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, AwaitInsideATaskResumesWhenTheTweenEnds) {
  struct Case { bool kill; int64_t resumeFrame; bool completed; };
  // Left alone, the 0.5 s tween ends in frame 30. In the other case the 150 ms delay is 9 frames,
  // and awaiting the tween just killed continues in that same frame with false.
  for (const Case c : {Case{false, 30, true}, Case{true, 9, false}}) {
    Loop local;
    int64_t at = -1;
    bool result = !c.completed;
    Forget([](int64_t* a, bool* res, bool kill) -> Task<void> {
      auto t = Tween::Value(0, 1, 0.5f, [](float) {});
      if (kill) {
        co_await Delay(150);
        t.Kill();
      }
      *res = co_await t;
      *a = GetTime().frameCount;
    }(&at, &result, c.kill));
    local.RunFrames(60);
    EXPECT_EQ(at, c.resumeFrame) << "kill " << c.kill;
    EXPECT_EQ(result, c.completed) << "kill " << c.kill;
  }
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case { LoopType type; std::vector<float> expected; };  // at 0.25 s steps
  // A loop lasts 30 frames and is sampled every 15. At frame 30 Yoyo shows the peak 1, while
  // Restart already shows the next loop's 0. The fifth sample comes after the end and must repeat
  // the final value.
  const Case cases[] = {
      {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}},
      {LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}},  // a new loop starts at its boundary
  };
  for (const auto& c : cases) {
    Loop local;
    float v = -1;
    int done = 0;
    Tween::Value(0, 1, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnComplete([&] { ++done; });
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
      local.RunFrames(15);
      seen.push_back(v);
    }
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], c.expected[i], 1e-4) << "type " << static_cast<int>(c.type) << " step " << i;
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
  float v = 0;
  auto t = Tween::Value(0, 1, 0.1f, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo);
  // 600 frames are 10 s, or 100 loops of 0.1 s.
  RunTo(600);
  EXPECT_TRUE(t.IsPlaying());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceTimingAppendJoinInsert) {
  std::vector<std::pair<std::string, int64_t>> log;
  // Captures the label by value because the returned callback outlives this call's parameter; the
  // log is captured by reference so all the callbacks share it.
  auto note = [&](std::string what) { return [&log, what, this] { log.emplace_back(what, loop.time().frameCount); }; };
  auto seq = Sequence::Create();
  // Join starts together with the step appended before it, and Insert takes an absolute time on
  // the timeline. Neither moves the end here, so "c" still starts at 0.5.
  seq.Append(Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete(note("a")))      // 0 .. 0.5
      .Join(Tween::Value(0, 1, 0.25f, [](float) {}).OnComplete(note("b")))       // 0 .. 0.25
      .Append(Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete(note("c")))      // 0.5 .. 1
      .Insert(0.2f, Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete(note("d")))  // 0.2 .. 0.3
      .AppendInterval(0.25f)
      .AppendCallback(note("cb"));                                             // 1.25
  seq.OnComplete(note("seq"));
  EXPECT_FLOAT_EQ(seq.TimelineLength(), 1.25f);
  RunTo(120);
  using L = std::vector<std::pair<std::string, int64_t>>;
  // Entries follow time, not the order of adding: "d" ends at 0.3 s, frame 18, ahead of "a" at
  // frame 30. In frame 75 the callback at the very end runs before the sequence reports
  // completion.
  EXPECT_EQ(log, (L{{"b", 15}, {"d", 18}, {"a", 30}, {"c", 60}, {"cb", 75}, {"seq", 75}}));
}

TEST_F(TweenTest, SequenceOnOneValueHandsOverBetweenSteps) {
  // Pop up past 2, settle back to 1: the second step starts from where the first ended.
  auto seq = Sequence::Create(go);
  seq.Append(Tween::Field(gauge, &Gauge::level, 2.f, 0.5f).SetEase(Ease::Linear))
      .Append(Tween::Field(gauge, &Gauge::level, 1.f, 0.5f).SetEase(Ease::Linear));
  RunTo(15);
  EXPECT_NEAR(gauge->level, 1.f, 1e-4);  // the second step has not overwritten the first
  // Half way through the second step: from 2 towards 1 gives 1.5. A start value read when the
  // sequence was built would have been 0, giving 0.5.
  RunTo(45);
  EXPECT_NEAR(gauge->level, 1.5f, 1e-4);
  RunTo(60);
  EXPECT_EQ(gauge->level, 1.f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
  auto seq = Sequence::Create(go);
  seq.Append(Tween::Field(gauge, &Gauge::level, 2.f, 0.5f).SetEase(Ease::Linear))
      .Append(Tween::Field(gauge, &Gauge::level, 4.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  struct Step { int64_t frame; float level; };
  // One pass takes 60 frames, 0 to 2 to 4, and the second runs it in reverse. Frame 75 is 0.25 s
  // back from the end, so 3; frame 105 is 0.25 s from the start, so 1. Each step must therefore
  // keep the start value it had going forward.
  for (const Step s : {Step{45, 3}, Step{60, 4}, Step{75, 3}, Step{105, 1}, Step{120, 0}}) {
    RunTo(s.frame);
    EXPECT_NEAR(gauge->level, s.level, 1e-3) << "frame " << s.frame;
  }
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, SequenceDiesWithItsTargetAndSkipsStepsWhoseTargetDied) {
  auto* other = GameObject::Create("other")->AddComponent<Gauge>();
  int seqDone = 0, stepDone = 0;
  auto seq = Sequence::Create();
  seq.Append(Tween::Field(other, &Gauge::level, 1.f, 0.5f).OnComplete([&] { ++stepDone; }))
      .Append(Tween::Field(gauge, &Gauge::level, 1.f, 0.5f));
  seq.OnComplete([&] { ++seqDone; });
  RunTo(10);
  Destroy(other->gameObject());
  RunTo(70);
  // The step whose target died neither completes nor blocks the sequence; the gauge step after it
  // still runs to its end.
  EXPECT_EQ(stepDone, 0);
  EXPECT_EQ(seqDone, 1);  // no target of its own: it runs on
  EXPECT_EQ(gauge->level, 1.f);

  int boundDone = 0;
  auto bound = Sequence::Create(go);
  // OnComplete sits outside the Append parentheses here, so it belongs to the sequence, not to the
  // step.
  bound.Append(Tween::Value(0, 1, 1, [](float) {})).OnComplete([&] { ++boundDone; });
  RunTo(80);
  // The sequence began at frame 70 and would complete at 130. Destroying its target at 80 ends it
  // for good, without the callback.
  Destroy(go);
  RunTo(200);
  EXPECT_EQ(boundDone, 0);
  EXPECT_FALSE(bound.IsActive());
}

TEST_F(TweenTest, TransformShorthandsWorkInWorldAndLocalSpace) {
  auto* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({10, 0});
  parent->transform().SetLocalScale({2, 2});
  auto* child = GameObject::Create("child", parent);
  // The target is in world space. Under a parent at x = 10 with scale 2, world x 14 is local (14 -
  // 10) / 2 = 2.
  Tweens::Move(child->transform(), {14, 4}, 0.5f);
  Tweens::Scale(child->transform(), 3.f, 0.5f);
  Tweens::Rotate(child->transform(), 90, 0.5f);
  auto* badge = GameObject::Create("badge");
  Tweens::PunchScale(badge->transform(), {1, 1}, 0.5f);
  RunTo(15);
  // A punch is a round trip: the scale must differ from (1, 1) half way and be exactly (1, 1)
  // again at the end.
  EXPECT_NE(badge->transform().localScale(), (Vec2{1, 1}));
  RunTo(30);
  EXPECT_NEAR(child->transform().position().x, 14, 1e-4);
  EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-4);  // parent scale 2
  EXPECT_EQ(child->transform().localScale(), (Vec2{3, 3}));
  EXPECT_EQ(child->transform().localRotation(), 90);
  EXPECT_EQ(badge->transform().localScale(), (Vec2{1, 1}));
}

TEST_F(TweenTest, FromAndMemberPairs) {
  gauge->SetLevel(3);
  // From() turns the given 0 into the start and the current 3 into the end. With linear easing
  // over 30 frames, the first frame reaches 3 / 30 = 0.1.
  Tween::Member(gauge, &Gauge::Level, &Gauge::SetLevel, 0.f, 0.5f).From().SetEase(Ease::Linear);
  RunTo(1);
  EXPECT_NEAR(gauge->level, 0.1f, 1e-3);  // from 0 up to the 3 it had
  RunTo(30);
  EXPECT_EQ(gauge->level, 3.f);
}

TEST(TweenLoop, LoopTornDownWithTweensAndWaitersIsClean) {
  // Held by pointer so that the loop can be destroyed in the middle of the test while the tween
  // handle lives on.
  auto loop = std::make_unique<Loop>();
  auto* g = GameObject::Create("g")->AddComponent<Gauge>();
  int calls = 0;
  auto t = Tween::Field(g, &Gauge::level, 1.f, 10).OnComplete([&] { ++calls; });
  Forget([](Tween tw) -> Task<void> { co_await tw; }(t));
  loop->RunFrames(5);
  // Tears down a 10 s tween after 5 frames, with a task still awaiting it. Neither may run its
  // completion path.
  loop.reset();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // a handle that outlived its loop is harmless
}

TEST(AnimationCurve, PassesThroughKeysSmoothlyAndClampsOutside) {
  AnimationCurve c{{0, 0}, {1, 2}, {2, 1}};
  struct Case { float t; float v; };
  // Times before the first key and after the last return that key's value: -1 gives 0 and 3 gives
  // 1.
  for (const Case k : {Case{-1, 0}, Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 1}}) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-5);
  // The middle key's tangent is the slope between its neighbours (0.5), the same on both sides.
  const float h = 1e-3f;
  // Measures the slope just left and just right of the middle key. The 0.01 tolerance leaves room
  // for the curve's bend over the step h.
  float left = (c.Evaluate(1) - c.Evaluate(1 - h)) / h, right = (c.Evaluate(1 + h) - c.Evaluate(1)) / h;
  EXPECT_NEAR(left, 0.5f, 0.01f);
  EXPECT_NEAR(right, 0.5f, 0.01f);
  // Flat at the ends.
  EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 0, 0.01f);
  EXPECT_NEAR((c.Evaluate(2) - c.Evaluate(2 - h)) / h, 0, 0.01f);
}

TEST(AnimationCurve, KeysAddedAtRunTimeStaySortedAndReshapeTheCurve) {
  AnimationCurve c;
  // A curve without keys evaluates to 0.
  EXPECT_EQ(c.Evaluate(0.5f), 0);
  c.AddKey(1, 1);
  // AddKey returns the index where the key ends up: time 0 sorts before the existing key at 1, so
  // it gets 0.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  float before = c.Evaluate(0.5f);
  EXPECT_NEAR(before, 0.5f, 1e-5);  // two flat keys: a symmetric S
  EXPECT_EQ(c.AddKey(0.5f, 0.9f), 1);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.9f, 1e-5);
  EXPECT_EQ(c.AddKey(0.5f, 0.8f), 1);  // same time: replaced
  ASSERT_EQ(c.length(), 3u);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.8f, 1e-5);
  // Strictly less, so this rules out duplicate times as well as wrong order.
  for (size_t i = 1; i < c.keys().size(); ++i) EXPECT_LT(c.keys()[i - 1].time, c.keys()[i].time);
}

TEST_F(TweenTest, CurveAsEasing) {
  AnimationCurve bump{{0, 0}, {0.5f, 1.5f}, {1, 1}};
  Tween::Field(gauge, &Gauge::level, 2.f, 1).SetEase(bump);
  RunTo(30);
  // The curve's 1.5 is not clamped, so the level passes its target of 2 and reaches 3 before
  // settling back.
  EXPECT_NEAR(gauge->level, 3.f, 1e-3);  // 1.5 x the distance at the half
  RunTo(60);
  EXPECT_EQ(gauge->level, 2.f);
}

}  // namespace
