// The press pop and the pulse loop.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/ScaleButtonAnim.h"

namespace {

class ScaleButtonAnimTest : public CoreScreenTest {};

// The scale climbs from 1 to 1.1 in 0.2 s, so linear easing puts it at 1.05 after half of that.
// The later check at 0.45 s is exact because the pop has ended by then.
TEST_F(ScaleButtonAnimTest, Press_PopsUpAndBackLinearly) {
  auto* go = engine::GameObject::Create("button");
  auto* anim = go->AddComponent<ScaleButtonAnim>();
  anim->Press();
  loop.RunSeconds(0.1);
  EXPECT_NEAR(go->transform().localScale().x, 1.05f, 0.01f);
  loop.RunSeconds(0.1);
  EXPECT_NEAR(go->transform().localScale().x, 1.1f, 0.01f);
  loop.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

TEST_F(ScaleButtonAnimTest, Pulse_AlternatesWhileActiveAndStopsWhenOff) {
  auto* go = engine::GameObject::Create("pulse");
  go->SetActive(false);
  go->AddComponent<ScaleLoopButton>();
  // The scale is set while the object is off, so the pulse starts from 0.95 and the value of 1
  // checked below has to come from its first half.
  go->transform().SetLocalScale({0.95f, 0.95f});
  go->SetActive(true);
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
  loop.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.9f);
  go->SetActive(false);
  // Each activation starts the loop, so the one begun before the switch-off has to give way. Two
  // loops would show up as a second active tween.
  go->SetActive(true);  // a quick off and on: one pulse, not two fighting
  loop.RunSeconds(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);
  go->SetActive(false);
  loop.RunSeconds(1.2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "the loop found the object off and stopped";
}

// Move, pulse and pop share one transform. The pop may hold back the pulse, which also drives the
// scale, but it must not cancel the move, so tweens can't simply be cleared for the whole object.
TEST_F(ScaleButtonAnimTest, Press_LeavesOtherTweensAndPausesThePulse) {
  auto* go = engine::GameObject::Create("button");
  go->SetActive(false);
  go->AddComponent<ScaleLoopButton>();
  auto* anim = go->AddComponent<ScaleButtonAnim>();
  go->SetActive(true);
  engine::Tweens::MoveX(go->transform(), 2.f, 1.f).SetEase(engine::Ease::Linear);
  loop.RunSeconds(0.1);
  anim->Press();
  // The pulse's next half would pull the scale down while the pop is still playing.
  for (double t = 0; t < 0.38; t += 0.02) {
    loop.RunSeconds(0.02);
    // The limit sits just under 1 to allow for float rounding. A pulse half running towards 0.9
    // would fall clearly below it.
    EXPECT_GE(go->transform().localScale().x, 0.999f) << "at " << t;
  }
  loop.RunSeconds(0.5);
  EXPECT_NEAR(go->transform().position().x, 2.f, 1e-3) << "the move ran to its end";
  loop.RunSeconds(0.5);
  EXPECT_LT(go->transform().localScale().x, 1.f) << "the pulse goes on after the pop";
}

}  // namespace
