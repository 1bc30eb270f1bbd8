// The wake lock is held from start to destruction; a lock that cannot be had is logged.
#include <gtest/gtest.h>

#include "core/CoreTestKit.h"
#include "core/WakeLock.h"
#include "sdk/device/Device.h"

namespace {

class WakeLockTest : public CoreTest {};

TEST_F(WakeLockTest, HeldFromStartToDestruction_OrLoggedWhenRefused) {
  struct Case { bool available; std::vector<std::string> calls; bool warned; };
  // A granted lock is asked for once and released once, on destruction. A refused one is also
  // asked for only once, and no release may follow, because nothing was held.
  for (const Case& c : {Case{true, {"AcquireWakeLock MyWakeLockTag", "ReleaseWakeLock"}, false},
                        Case{false, {"AcquireWakeLock MyWakeLockTag"}, true}}) {
    SCOPED_TRACE(c.available ? "available" : "refused");
    // Both cases share the log; emptied here, a warning found below belongs to the current case.
    lines.clear();
    auto device = std::make_shared<sdk::FakeDevice>();
    device->wakeLockAvailable = c.available;
    sdk::Services::Get().device = device;
    auto* go = engine::GameObject::Create("WakeLock");
    auto* lock = go->AddComponent<WakeLock>();
    loop.RunFrame();
    EXPECT_EQ(lock->held(), c.available);
    engine::Destroy(go);
    loop.RunFrame();
    EXPECT_EQ(device->calls, c.calls);
    EXPECT_EQ(Logged("could not be obtained"), c.warned);
  }
}

}  // namespace
