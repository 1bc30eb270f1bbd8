// Where the ad, purchase and daily bonus code reaches features of other subsystems that it does
// not own: the waiting overlay, the remote shop catalogue, the first-play tutorial's overlay, and
// the map's camera and tutorial step that the daily bonus starts after its claim. Each hook is
// filled by the feature that owns it (LoadingController::ShowWaiting and HideWaiting,
// FirebaseController's catalogue, TutorialController, CameraController::FocusCurrentCity,
// TutorialController::RunMapTutorial); an empty hook means that feature is not there and the
// call does nothing. The mute of music and effects goes to the sound player unless a test fills it.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/SoundController.h"

struct ServiceHooks {
  static inline std::function<void(bool mute)> muteBGSound;
  static inline std::function<void(const std::string& title)> showWaiting;
  static inline std::function<void()> hideWaiting;
  static inline std::function<void()> focusCurrentCity;
  static inline std::function<void()> runMapTutorial;
  // RateUsPopup::CloseAll, for the store-page opener.
  static inline std::function<void()> closeRateUs;
  // The shop catalogue from the remote configuration. Empty, or nullopt: no remote catalogue.
  static inline std::function<std::optional<std::string>()> remoteShopData;
  // Destroys the first-play tutorial's overlay; true when there was one. Empty: no tutorial.
  static inline std::function<bool()> dropTutorialOverlay;

  static void MuteBGSound(bool mute) {
    if (muteBGSound) muteBGSound(mute);
    else if (SoundController::instance) SoundController::instance->MuteBGSound(mute);
  }
  static void ShowWaiting(const std::string& title = {}) { if (showWaiting) showWaiting(title); }
  static void HideWaiting() { if (hideWaiting) hideWaiting(); }
  static void FocusCurrentCity() { if (focusCurrentCity) focusCurrentCity(); }
  static void RunMapTutorial() { if (runMapTutorial) runMapTutorial(); }
  static void CloseRateUs() { if (closeRateUs) closeRateUs(); }
  static std::optional<std::string> RemoteShopData() {
    return remoteShopData ? remoteShopData() : std::nullopt;
  }
  static bool DropTutorialOverlay() { return dropTutorialOverlay && dropTutorialOverlay(); }
  static void Reset() {
    muteBGSound = {};
    showWaiting = {};
    hideWaiting = {};
    focusCurrentCity = {};
    runMapTutorial = {};
    closeRateUs = {};
    remoteShopData = {};
    dropTutorialOverlay = {};
  }
};
