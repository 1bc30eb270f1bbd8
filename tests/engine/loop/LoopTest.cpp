/*
 * Steps a Loop frame by frame to check stage order, its virtual time and its pacing during I/O,
 * then checks the settable Clock and its calendar dates. Clock is shared by the whole process, so
 * the tests that set it give it back with UseSystem.
 */
#include "engine/loop/Loop.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

TEST(Loop, FrameStagesRunInOrder) {
  Loop loop;
  std::vector<std::string> order;
  // Writes to the same list as the hooks, so a single list shows how components, tasks and hooks
  // interleave.
  struct U : Component {
    std::vector<std::string>* o;
    explicit U(std::vector<std::string>* v) : o(v) {}
    void Update() override { o->push_back("update"); }
    void FixedUpdate() override { o->push_back("fixed-component"); }
  };
  GameObject::Create("u")->AddComponent<U>(&order);
  loop.AddHook(Stage::Input, [&] { order.push_back("input"); });
  loop.AddHook(Stage::Tweens, [&] { order.push_back("tweens"); });
  loop.AddHook(Stage::Fixed, [&] { order.push_back("fixed"); });
  loop.AddHook(Stage::Render, [&] { order.push_back("render"); });
  // The lambda takes the list as a parameter instead of capturing it. Parameters are copied into
  // the coroutine's frame, while the temporary lambda is gone by the time the task resumes.
  Forget([](std::vector<std::string>* o) -> Task<void> {
    co_await NextFrame();
    o->push_back("task");
  }(&order));
  loop.RunFrame();
  // No fixed step yet: one frame is 1/60 s, about 0.0167 s, which is less than 0.02 s.
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "task", "tweens", "render"}));
  order.clear();
  loop.RunFrame();  // 2/60 s: one fixed step of 0.02 s is due
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "tweens", "fixed-component", "fixed", "render"}));
}

TEST(Loop, VirtualTimeAdvancesAFixedStepWithoutDrift) {
  Loop loop;
  loop.RunFrames(600);
  EXPECT_EQ(loop.time().frameCount, 600);
  EXPECT_DOUBLE_EQ(loop.time().time, 10.0);
  EXPECT_NEAR(loop.time().deltaTime, 1.0 / 60, 1e-12);
  EXPECT_LT(loop.time().realtimeSinceStartup, 5.0);  // no sleeping
  // Fixed time may trail by up to one step of 0.02 s, hence the slightly larger tolerance.
  EXPECT_NEAR(loop.time().fixedTime, 10.0, 0.021);
}

TEST(Loop, FramesWaitForTheWallClockWhileIoIsPending) {
  Loop loop;
  loop.BeginIo();
  auto start = std::chrono::steady_clock::now();
  loop.RunFrames(12);  // 0.2 s of frame time
  loop.EndIo();
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The bound sits below 0.2 s to leave room for timer slack.
  EXPECT_GE(elapsed, 0.15);
}

TEST(Clock, SetByHandAndAdvanced) {
  Clock::Set(1'700'000'000, 7 * 3600);
  EXPECT_EQ(Clock::UnixNow(), 1'700'000'000);
  EXPECT_EQ(Clock::LocalSeconds(), 1'700'000'000 + 7 * 3600);
  Clock::Advance(86400);
  EXPECT_EQ(Clock::UnixNow(), 1'700'086'400);
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsSet());
}

// The second before 1970 must round down to the previous day; plain integer division of -1 by
// 86400 would give day 0. The year 2000 is a leap year because it divides by 400.
TEST(Clock, LocalDateAroundMidnightAndLeapDays) {
  struct Case { int64_t local; LocalDate date; };
  const Case cases[] = {
      {0, {1970, 1, 1}},
      {86399, {1970, 1, 1}},
      {86400, {1970, 1, 2}},
      {951782400, {2000, 2, 29}},   // 2000-02-29 00:00
      {1709251199, {2024, 2, 29}},  // 2024-02-29 23:59:59
      {1709251200, {2024, 3, 1}},
      {-1, {1969, 12, 31}},
  };
  for (const auto& c : cases) EXPECT_EQ(Clock::DateOfLocalSeconds(c.local), c.date) << c.local;
  // The local date follows the offset, not UTC.
  Clock::Set(1709251200 - 3600, 2 * 3600);  // 23:00 UTC on the 29th is 01:00 on the 1st at UTC+2
  EXPECT_EQ(Clock::Today(), (LocalDate{2024, 3, 1}));
  Clock::UseSystem();
}

}  // namespace
