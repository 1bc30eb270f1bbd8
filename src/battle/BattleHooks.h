// What the battle asks of the "Game" screen and of the match, in one place: the countdown
// panel, the result panel, the rating request, the photo popups and the way home. Each call goes
// to the scene's own screen and match; a test may answer in their place by filling a hook.
// A call with neither a hook nor a screen is logged and does nothing. Main thread.
#pragma once
#include <functional>

#include "engine/task/Task.h"

struct BattleHooks {
  static inline std::function<engine::Task<void>()> showPanelWaitOpponent;
  static inline std::function<void(bool isWin)> showFinalResult;
  static inline std::function<bool(bool won)> rateUsAfterMatch;
  static inline std::function<void()> backToHome;
  static inline std::function<void()> showCaptureSuccess;
  static inline std::function<void()> showPermission;
  static void Reset() {
    showPanelWaitOpponent = {};
    showFinalResult = {};
    rateUsAfterMatch = {};
    backToHome = {};
    showCaptureSuccess = {};
    showPermission = {};
  }
};

namespace battle {
// UiGameController::ShowPanelWaitOpponent: the countdown, awaited.
engine::Task<void> ShowPanelWaitOpponent();
// UiGameController::ShowFinalResult: the result panel opens.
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
