#include "battle/BattleHooks.h"

#include "engine/log/Log.h"

using namespace engine;

namespace battle {

Task<void> ShowPanelWaitOpponent() {
  if (BattleHooks::showPanelWaitOpponent) return BattleHooks::showPanelWaitOpponent();
  Log::Info("Battle: no game screen, no countdown");
  return CompletedTask();
}

void ShowFinalResult(bool isWin) {
  if (BattleHooks::showFinalResult) return BattleHooks::showFinalResult(isWin);
  Log::Info(std::string("Battle: no game screen for the result (") + (isWin ? "won" : "lost") + ")");
}

void ShowRateUs() {
  if (BattleHooks::showRateUs) return BattleHooks::showRateUs();
  Log::Info("Battle: no game screen for the rating popup");
}

void BackToHome() {
  if (BattleHooks::backToHome) return BattleHooks::backToHome();
  Log::Info("Battle: no match to go home through");
}

void ShowCaptureSuccess() {
  if (BattleHooks::showCaptureSuccess) return BattleHooks::showCaptureSuccess();
  Log::Info("Battle: no game screen for the photo's success popup");
}

void ShowPermission() {
  if (BattleHooks::showPermission) return BattleHooks::showPermission();
  Log::Info("Battle: no game screen for the permission popup");
}

}  // namespace battle
