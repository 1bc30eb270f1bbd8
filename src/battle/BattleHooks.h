// What the battle asks of the "Game" screen and of the match, in one place: the countdown
// panel, the result panel, the rating request, the photo popups and the way home. Each call goes
// to the scene's own screen and match; a test may answer in their place by filling a hook.
// A call with neither a hook nor a screen is logged and does nothing. The map fills the last two
// while its HUD exists: the battle intro names the city whose popup is open and clears the map
// away behind itself. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/task/Task.h"

struct BattleHooks {
  static inline std::function<engine::Task<void>()> showPanelWaitOpponent;
  static inline std::function<void(bool isWin)> showFinalResult;
  static inline std::function<bool(bool won)> rateUsAfterMatch;
  static inline std::function<void()> backToHome;
  static inline std::function<void()> showCaptureSuccess;
  static inline std::function<void()> showPermission;
  // The order number and the name of the city whose popup is open (none while none is).
  static inline std::function<std::optional<std::pair<int, std::string>>()> currentCityTitle;
  static inline std::function<void()> destroyMapScene;
  static void Reset() {
    showPanelWaitOpponent = {};
    showFinalResult = {};
    rateUsAfterMatch = {};
    backToHome = {};
    showCaptureSuccess = {};
    showPermission = {};
    currentCityTitle = {};
    destroyMapScene = {};
  }
};

namespace battle {
// The game screen's countdown panel opens; awaited.
engine::Task<void> ShowPanelWaitOpponent();
// The game screen's result panel opens.
void ShowFinalResult(bool isWin);
// RateUsPopup::ShowAfterMatch: the rating request after a match (once per install, after an
// early win); true when it opened.
bool RateUsAfterMatch(bool won);
// TopicController::BackToHome.
void BackToHome();
// The game screen's puCaptureSuccess and pUPermission popups.
void ShowCaptureSuccess();
void ShowPermission();
}  // namespace battle
