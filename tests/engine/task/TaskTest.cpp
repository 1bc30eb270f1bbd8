/*
 * Checks the coroutine tasks against a loop stepped by hand at 60 virtual frames a second, so
 * expected times are exact frame numbers. A test typically passes a lambda coroutine to Forget,
 * which runs it up to its first wait, then advances the loop and reads the locals the coroutine
 * wrote through pointers. Those locals must outlive the task, which is why they are declared
 * outside the coroutine. The three small helper coroutines supply a delayed result, a delayed
 * write and a delayed exception for the tests to combine.
 */
#include "engine/task/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Task<int> AddLater(int a, int b, int ms) {
  co_await Delay(ms);
  co_return a + b;
}

Task<void> SetAfter(int ms, int* out, int value, CancellationToken token = {}) {
  // A canceled token makes this wait throw, so the write below is skipped and the caller's value
  // stays as it was.
  co_await Delay(ms, token);
  *out = value;
}

Task<int> Throws(int ms) {
  co_await Delay(ms);
  throw std::runtime_error("boom");
  co_return 0;
}

TEST(Task, NothingRunsUntilStarted) {
  Loop loop;
  int ran = 0;
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures live in the closure, a temporary that is gone after this statement. The other
  // coroutine lambdas here follow the same rule.
  auto task = [](int* r) -> Task<void> {
    ++*r;
    co_return;
  }(&ran);
  EXPECT_EQ(ran, 0);
  // Forget runs the body synchronously up to its first suspension; this one has none, so it
  // finishes before Forget returns.
  Forget(std::move(task));
  EXPECT_EQ(ran, 1);
}

TEST(Task, DelayNeverCompletesInTheFrameItStarted) {
  struct Case { int ms; int64_t expectedFrame; };
  // 60 frames a second: frame 1 ends at 1/60 s.
  const Case cases[] = {{0, 1}, {1, 1}, {16, 1}, {17, 2}, {100, 6}, {1000, 60}};
  for (const auto& c : cases) {
    Loop loop;
    int64_t doneAt = -1;
    Forget([](int ms, int64_t* at) -> Task<void> {
      co_await Delay(ms);
      *at = GetTime().frameCount;
    }(c.ms, &doneAt));
    // Even a 0 ms delay suspends, so nothing is written before the first frame runs.
    EXPECT_EQ(doneAt, -1) << "ms=" << c.ms;
    loop.RunUntil([&] { return doneAt >= 0; }, 200);
    EXPECT_EQ(doneAt, c.expectedFrame) << "ms=" << c.ms;
  }
}

TEST(Task, DelayStartedDuringTheTaskStageWaitsForALaterFrame) {
  Loop loop;
  std::vector<int64_t> frames;
  Forget([](std::vector<int64_t>* f) -> Task<void> {
    co_await NextFrame();
    f->push_back(GetTime().frameCount);
    // Starts while frame 1 is already resuming tasks. It must land in frame 2, or a coroutine
    // looping on Delay(0) could keep one frame from ending.
    co_await Delay(0);
    f->push_back(GetTime().frameCount);
  }(&frames));
  loop.RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST(Task, ResultAndExceptionReachTheAwaiterAcrossTwoAwaits) {
  Loop loop;
  int sum = 0;
  std::string caught;
  Forget([](int* s, std::string* c) -> Task<void> {
    *s = co_await AddLater(2, 3, 50);
    try {
      // The exception crosses Throws() and the lambda below before it lands here.
      co_await [](int ms) -> Task<int> { co_return co_await Throws(ms); }(20);
    } catch (const std::runtime_error& e) {
      *c = e.what();
    }
  }(&sum, &caught));
  loop.RunSeconds(1);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(caught, "boom");
}

TEST(Task, ForgetLogsAnUnhandledException) {
  Loop loop;
  std::vector<std::string> lines;
  // The listener holds a reference to the local vector, so it is removed before the ASSERT below,
  // which returns from the test on failure.
  int id = Log::AddListener([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  Forget([]() -> Task<void> {
    co_await Throws(10);
  }(), "boom test");
  loop.RunSeconds(0.5);
  Log::RemoveListener(id);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("boom test"), std::string::npos);
  EXPECT_NE(lines.back().find("boom"), std::string::npos);
}

TEST(Task, CancelBeforeAndDuringAWait) {
  Loop loop;
  {  // before: the wait throws at once and the task does not suspend
    CancellationSource cts;
    cts.Cancel();
    bool canceled = false;
    Forget([](CancellationToken t, bool* c) -> Task<void> {
      try {
        co_await Delay(1000, t);
      } catch (const OperationCanceled&) {
        *c = true;
      }
    }(cts.Token(), &canceled));
    // Checked without running a frame: the catch already ran inside Forget.
    EXPECT_TRUE(canceled);
  }
  {  // during: the wait ends at the next task stage, well before its time
    CancellationSource cts;
    int value = 0;
    bool canceled = false;
    Forget([](CancellationToken t, int* v, bool* c) -> Task<void> {
      try {
        // The exception passes through SetAfter before it is caught here, so its write never
        // happens and value stays 0.
        co_await SetAfter(5000, v, 1, t);
      } catch (const OperationCanceled&) {
        *c = true;
      }
    }(cts.Token(), &value, &canceled));
    loop.RunFrames(10);
    EXPECT_FALSE(canceled);
    // Cancel only marks the request here; the waiting coroutine sees it when the next frame runs.
    cts.Cancel();
    loop.RunFrame();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(value, 0);
  }
}

TEST(Task, LinkedSourceCancelsWithAnyParent) {
  CancellationSource a, b;
  auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
  EXPECT_FALSE(linked.IsCancellationRequested());
  // Cancellation flows from parent to linked source at once, with no loop involved, and does not
  // travel back to the other parent.
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_FALSE(a.IsCancellationRequested());
}

TEST(Task, WhenAllRunsConcurrentlyAndCollectsResults) {
  Loop loop;
  std::vector<int> results;
  int64_t doneFrame = 0;
  Forget([](std::vector<int>* r, int64_t* f) -> Task<void> {
    std::vector<Task<int>> tasks;
    tasks.push_back(AddLater(1, 1, 500));
    // Ends first, at frame 6, yet its result stays second: results follow the order of the input,
    // not of completion.
    tasks.push_back(AddLater(2, 2, 100));
    tasks.push_back(AddLater(3, 3, 500));
    *r = co_await WhenAll(std::move(tasks));
    *f = GetTime().frameCount;
  }(&results, &doneFrame));
  loop.RunSeconds(2);
  EXPECT_EQ(results, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(doneFrame, 30);  // concurrent: 0.5 s, not 1.1 s
}

TEST(Task, WhenAllRethrowsAfterEveryTaskEnded) {
  Loop loop;
  int finished = 0;
  bool caught = false;
  Forget([](int* fin, bool* c) -> Task<void> {
    std::vector<Task<void>> tasks;
    tasks.push_back(SetAfter(300, fin, 1));
    // Fails at 10 ms, but WhenAll holds the exception until the 300 ms task has ended. After 0.1 s
    // nothing is caught yet; by 1.1 s the other task has written its 1.
    tasks.push_back([]() -> Task<void> { co_await Throws(10); }());
    try {
      co_await WhenAll(std::move(tasks));
    } catch (const std::runtime_error&) {
      *c = true;
    }
  }(&finished, &caught));
  loop.RunSeconds(0.1);
  EXPECT_FALSE(caught);
  loop.RunSeconds(1);
  EXPECT_TRUE(caught);
  EXPECT_EQ(finished, 1);
}

TEST(Task, WhenAllOfNothingCompletesAtOnce) {
  Loop loop;
  bool done = false;
  Forget([](bool* d) -> Task<void> {
    // With nothing to wait for there is no suspension, so the flag is set before any frame runs.
    co_await WhenAll(std::vector<Task<void>>{});
    *d = true;
  }(&done));
  EXPECT_TRUE(done);
}

TEST(Task, CompletionSourceResumesItsAwaiter) {
  Loop loop;
  CompletionSource<std::string> source;
  std::string got;
  // The coroutine gets its own copy of the source, and completing the outer one still wakes it:
  // copies share one state.
  Forget([](CompletionSource<std::string> s, std::string* g) -> Task<void> { *g = co_await s.Wait(); }(source, &got));
  EXPECT_EQ(got, "");
  // Resumes the awaiter inside the call, so no frame is needed. Only the first result counts; the
  // second call returns false and changes nothing.
  EXPECT_TRUE(source.SetResult("hello"));
  EXPECT_FALSE(source.SetResult("again"));
  EXPECT_EQ(got, "hello");
}

TEST(Task, PostFromAnotherThreadRunsOnTheMainThreadAtTheTaskStage) {
  Loop loop;
  CompletionSource<int> source;
  int got = 0;
  Forget([](CompletionSource<int> s, int* g) -> Task<void> { *g = co_await s.Wait(); }(source, &got));
  std::thread worker([&loop, source]() mutable { loop.Post([source]() mutable { source.SetResult(7); }); });
  // After the join the callback is certainly queued, so the 0 below shows that it waits for the
  // frame rather than for the thread.
  worker.join();
  EXPECT_EQ(got, 0);
  loop.RunFrame();
  EXPECT_EQ(got, 7);
}

TEST(Task, WaitingRootsAreDestroyedWithTheLoop) {
  // Under ASan/LSan a leak or a late resume here fails the run.
  int value = 0;
  {
    Loop loop;
    Forget(SetAfter(10000, &value, 1));
    Forget([](int* v) -> Task<void> {
      // Lives in the coroutine's own frame and is never completed, so only destroying the loop can
      // end this wait.
      CompletionSource<void> never;
      co_await never.Wait();
      *v = 2;
    }(&value));
    loop.RunFrames(3);
    // Both forgotten tasks are still suspended and held by the scheduler when the loop goes out of
    // scope.
    EXPECT_EQ(loop.scheduler().RootCount(), 2u);
  }
  EXPECT_EQ(value, 0);
}

}  // namespace
