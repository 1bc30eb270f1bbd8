/*
 * Plays the "selection" haptic when a haptics service exists; the key's presence alone silences
 * it, whatever value is stored.
 */
#include "core/VibrationController.h"

#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/device/Haptics.h"

void VibrationController::Awake() {
  // Later copies stay but are not used.
  if (!instances) instances = this;
}

void VibrationController::Haptic() {
  if (engine::Prefs::Get().HasKey(kVibrationOffKey)) return;
  if (auto& haptics = sdk::Services::Get().haptics) haptics->Play("selection");
}
