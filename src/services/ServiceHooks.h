// Where the ad, purchase and daily bonus code reaches features of other subsystems that it does
// not own: the temporary mute of music and effects, the waiting overlay, and the map's camera
// and tutorial step that the daily bonus starts after its claim. Each hook is filled by the
// feature that owns it (SoundController::MuteBGSound, LoadingController::ShowWaiting and
// HideWaiting, CameraController::FocusCurrentCity, TutorialController::RunMapTutorial); an
// empty hook means that feature is not there and the call does nothing.
#pragma once
#include <functional>
#include <string>

struct ServiceHooks {
  static inline std::function<void(bool mute)> muteBGSound;
  static inline std::function<void(const std::string& title)> showWaiting;
  static inline std::function<void()> hideWaiting;
  static inline std::function<void()> focusCurrentCity;
  static inline std::function<void()> runMapTutorial;
  // RateUsPopup::CloseAll, for the store-page opener.
  static inline std::function<void()> closeRateUs;

  static void MuteBGSound(bool mute) { if (muteBGSound) muteBGSound(mute); }
  static void ShowWaiting(const std::string& title = {}) { if (showWaiting) showWaiting(title); }
  static void HideWaiting() { if (hideWaiting) hideWaiting(); }
  static void FocusCurrentCity() { if (focusCurrentCity) focusCurrentCity(); }
  static void RunMapTutorial() { if (runMapTutorial) runMapTutorial(); }
  static void CloseRateUs() { if (closeRateUs) closeRateUs(); }
  static void Reset() {
    muteBGSound = {};
    showWaiting = {};
    hideWaiting = {};
    focusCurrentCity = {};
    runMapTutorial = {};
    closeRateUs = {};
  }
};
