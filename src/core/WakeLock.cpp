/*
 * Start records in held_ whether the lock was obtained, and OnDestroy releases only in that case,
 * so a missing service or refused lock is never followed by a release.
 */
#include "core/WakeLock.h"

#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"

void WakeLock::Start() {
  auto& device = sdk::Services::Get().device;
  if (!device) {
    engine::Log::Warning("WakeLock: no power service");
    return;
  }
  held_ = device->AcquireWakeLock(kTag);
  if (!held_) engine::Log::Warning("WakeLock: the wake lock could not be obtained");
}

void WakeLock::OnDestroy() {
  if (!held_) return;
  held_ = false;
  if (auto& device = sdk::Services::Get().device) device->ReleaseWakeLock();
}
