/*
 * Checks how a Loop paces its frames around work done off the main thread: a frame waits for the
 * wall clock while some operation is still working, and stops waiting once they have all ended.
 * StartWork launches an operation and adds 1 to a counter when its result is back.
 */
#include "engine/net/IoWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Work that ends when the test lets it.
struct Latch {
  // Atomic because the test thread sets it while a worker polls it.
  std::atomic<bool> open{false};
  void Wait() const {
    while (!open) std::this_thread::sleep_for(1ms);
  }
};

void StartWork(std::shared_ptr<Latch> latch, int* finished) {
  std::function<int(const std::atomic<bool>&)> work = [latch](const std::atomic<bool>&) {
    // Without a latch the work ends at once.
    if (latch) latch->Wait();
    return 1;
  };
  Forget([](std::function<int(const std::atomic<bool>&)> w, int* n) -> Task<void> {
    auto op = io::OffMainThread<int>(std::move(w), CancellationToken{}, 0);
    *n += co_await std::move(op);
  }(std::move(work), finished));
}

// Five-second frames make the difference plain without depending on the machine's speed.
TEST(IoWork, AFrameStartsAtOnceWhenEveryPendingOperationHasEnded) {
  Loop loop(Loop::Options{true, 5.0});
  int finished = 0;
  StartWork(nullptr, &finished);
  StartWork(nullptr, &finished);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(loop.RunUntil([&] { return finished == 2; }, 10));
  // Half the length of a single frame, so even one frame waited out in full would fail.
  EXPECT_LT(Seconds(start), 2.5) << "the frames did not wait out the wall clock";
  EXPECT_EQ(loop.PendingIo(), 0);
}

TEST(IoWork, AFrameStillWaitsForTheWallClockWhileAnyOperationIsAtWork) {
  Loop loop(Loop::Options{true, 0.3});
  int finished = 0;
  auto latch = std::make_shared<Latch>();
  StartWork(nullptr, &finished);
  // One operation ends at once and the other is held, so the frame must go by the one still
  // working.
  StartWork(latch, &finished);
  auto start = std::chrono::steady_clock::now();
  loop.RunFrame();
  EXPECT_GE(Seconds(start), 0.25);
  // Has to come before RunUntil, or the second operation would never end.
  latch->open = true;
  ASSERT_TRUE(loop.RunUntil([&] { return finished == 2; }, 100));
}

}  // namespace
