// Where the ad and purchase code reaches features of other subsystems that it does not own:
// the temporary mute of music and effects and the waiting overlay. Each hook is filled by the
// feature that owns it (SoundController::MuteBGSound, LoadingController::ShowWaiting and
// HideWaiting); an empty hook means that feature is not there and the call does nothing.
#pragma once
#include <functional>
#include <string>

struct ServiceHooks {
  static inline std::function<void(bool mute)> muteBGSound;
  static inline std::function<void(const std::string& title)> showWaiting;
  static inline std::function<void()> hideWaiting;
  // RateUsPopup::CloseAll, for the store-page opener.
  static inline std::function<void()> closeRateUs;

  static void MuteBGSound(bool mute) { if (muteBGSound) muteBGSound(mute); }
  static void ShowWaiting(const std::string& title = {}) { if (showWaiting) showWaiting(title); }
  static void HideWaiting() { if (hideWaiting) hideWaiting(); }
  static void CloseRateUs() { if (closeRateUs) closeRateUs(); }
  static void Reset() {
    muteBGSound = {};
    showWaiting = {};
    hideWaiting = {};
    closeRateUs = {};
  }
};
