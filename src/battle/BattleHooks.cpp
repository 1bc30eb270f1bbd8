/*
 * Routes the battle's requests to a filled hook first, and otherwise to the game screen, the
 * running match or the rating popup. The screen and the match are looked up again on each call, so
 * nothing here holds on to a scene that has closed. Where a target is missing, the call logs it
 * and returns without an error.
 */
#include "battle/BattleHooks.h"

#include "battle/PanelFinalBattleResult.h"
#include "battle/PanelWaitOpponent.h"
#include "dressup/DressupPopups.h"
#include "dressup/TopicController.h"
#include "dressup/UiGameController.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "services/RateUsPopup.h"

using namespace engine;

namespace battle {
namespace {
constexpr float kCaptureSuccessSeconds = 2;
UiGameController* Screen() { return UiGameController::instane.get(); }
}  // namespace

// The paths without a panel return a finished task, so an awaiting caller goes straight on.
Task<void> ShowPanelWaitOpponent() {
  if (BattleHooks::showPanelWaitOpponent) return BattleHooks::showPanelWaitOpponent();
  UiGameController* screen = Screen();
  if (!screen) {
    Log::Info("Battle: no game screen, no countdown");
    return CompletedTask();
  }
  PanelWaitOpponent* panel = screen->panelWaitOpponent.get();
  if (!panel) {
    Log::Info("Game screen: no wait-for-opponent panel, nothing to show");
    return CompletedTask();
  }
  // The object is switched on before Show starts its work on it.
  panel->gameObject()->SetActive(true);
  return panel->Show();
}

void ShowFinalResult(bool isWin) {
  if (BattleHooks::showFinalResult) return BattleHooks::showFinalResult(isWin);
  UiGameController* screen = Screen();
  if (!screen) {
    Log::Info(std::string("Battle: no game screen for the result (") + (isWin ? "won" : "lost") + ")");
    return;
  }
  PanelFinalBattleResult* panel = screen->panelFinalBattleResult.get();
  if (!panel) {
    Log::Info(std::string("Game screen: no result panel (") + (isWin ? "won" : "lost") + "), nothing to show");
    return;
  }
  panel->gameObject()->SetActive(true);
  // The caller gets no task to await, so the panel's task is handed to Forget with a label.
  Forget(panel->Show(isWin), "result panel");
}

bool RateUsAfterMatch(bool won) {
  if (BattleHooks::rateUsAfterMatch) return BattleHooks::rateUsAfterMatch(won);
  return RateUsPopup::ShowAfterMatch(won);
}

void BackToHome() {
  if (BattleHooks::backToHome) return BattleHooks::backToHome();
  if (TopicController* match = TopicController::instances.get()) return match->BackToHome();
  Log::Info("Battle: no match to go home through");
}

void ShowCaptureSuccess() {
  if (BattleHooks::showCaptureSuccess) return BattleHooks::showCaptureSuccess();
  // The screen may be missing or have no popup set; both end up as null here.
  GameObject* popup = Screen() ? Screen()->puCaptureSuccess.get() : nullptr;
  if (!popup) {
    Log::Info("Battle: no game screen for the photo's success popup");
    return;
  }
  popup->SetActive(true);
  // A note, not a question: it goes by itself.
  Tweens::Kill(popup);
  // The popup can be destroyed with its scene before the delay ends, so the callback tests the
  // reference first.
  Ref<GameObject> ref(popup);
  // Since the earlier delay was killed, a popup shown at 0 s and again at 1.5 s closes at 3.5 s
  // and not at 2 s.
  Tween::DelayedCall(
      kCaptureSuccessSeconds,
      [ref] {
        if (ref) ref->SetActive(false);
      },
      Ref<Object>(popup));
}

void ShowPermission() {
  if (BattleHooks::showPermission) return BattleHooks::showPermission();
  PUPermission* popup = Screen() ? Screen()->pUPermission.get() : nullptr;
  if (!popup) {
    Log::Info("Battle: no game screen for the permission popup");
    return;
  }
  popup->gameObject()->SetActive(true);
}

}  // namespace battle
