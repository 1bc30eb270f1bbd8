// Where the map reaches the features that are built on it: the city popup and the map HUD,
// the focus button, the profile's avatar chooser and header badge, the profile popup, the
// more-games popup and the daily bonus panel.
// Each hook is filled by the feature that owns the behaviour, like CoreHooks; an empty hook
// skips its step, or takes the answer noted. Main thread.
#pragma once
#include <functional>

#include "engine/math/Math.h"

class CityPoint;
namespace engine { class GameObject; }

struct MapHooks {
  // The city popup. showContentBox fills and opens a free popup for the marker; the popup sets
  // the marker's cityContent while it shows and clears it when it has closed.
  static inline std::function<void(CityPoint* marker)> showContentBox;
  // Closes every open popup except keep's (keep may be null: all of them).
  static inline std::function<void(CityPoint* keep)> hideOtherContentBox;
  // Closes the marker's popup at once, with no sound and no unfocus: the marker is going back to
  // the pool and will show another city. The map clears cityContent itself afterwards.
  static inline std::function<void(CityPoint* marker)> closeContentBox;

  // The HUD's effects (world points) and the out-of-levels button and panel.
  static inline std::function<void(engine::Vec2 point)> showNewCityOpenEffect;
  static inline std::function<void(engine::Vec2 point)> showFinishCityVFX;
  static inline std::function<void()> showLevelCommingSoon;
  static inline std::function<void()> showPanelLevelComingSoon;

  // The focus button shown as focused (the current city's popup opened).
  static inline std::function<void()> setFocused;
  // The avatar chooser has its data; the cloud opens only then. Empty: ready.
  static inline std::function<bool()> profileChooserReady;
  // The header badge shows the saved level again.
  static inline std::function<void()> updateHeaderLevel;

  // Builds the HUD (popups, buttons, bottom bar, level page, battle intro) into the map scene,
  // last of the scene's objects. Empty: a map without a HUD.
  static inline std::function<void()> buildHud;
  // The profile popup: switched on and shown (the HUD reports the tap). Empty: no profile yet.
  static inline std::function<void()> openUserProfile;
  // The more-games popup (MoreGameController::OnClickMoreGame). Empty: no such popup yet.
  static inline std::function<void()> openMoreGames;

  // The daily bonus panel exists: its claim starts the tutorial's map step. Empty: no panel.
  static inline std::function<bool()> dailyBonusPanelExists;
  // The panel exists and is not claimed yet: the camera's focus waits for the claim. Empty: no.
  static inline std::function<bool()> dailyBonusWaiting;

  // The likes piles over the map's cities, starOf giving a city's stars. Empty: no piles.
  static inline std::function<void(std::function<int(int index)> starOf)> buildLikes;
  // Adds the daily spin's lock and red dot to the HUD's spin button. Empty: a plain button.
  static inline std::function<void(engine::GameObject* button)> attachSpinButton;

  static void Reset() {
    showContentBox = {};
    hideOtherContentBox = {};
    closeContentBox = {};
    showNewCityOpenEffect = {};
    showFinishCityVFX = {};
    showLevelCommingSoon = {};
    showPanelLevelComingSoon = {};
    setFocused = {};
    profileChooserReady = {};
    updateHeaderLevel = {};
    buildHud = {};
    openUserProfile = {};
    openMoreGames = {};
    dailyBonusPanelExists = {};
    dailyBonusWaiting = {};
    buildLikes = {};
    attachSpinButton = {};
  }
};
