/*
 * Connects the live popups and the likes scene to the map through registered builders and hook
 * functions, and passes a stored gain on to the currency display at most once per Set.
 */
#include "live/LiveUi.h"

#include "core/Currency.h"
#include "live/DailyMissionController.h"
#include "live/ReactController.h"
#include "live/SpinWheelController.h"
#include "map/MapHooks.h"
#include "map/MapUi.h"

using namespace engine;

namespace live {

void RegisterLiveUi() {
  SceneManager::RegisterPrefab(kDailyMissionAddress, [](GameObject* parent) { return DailyMissionController::Build(parent); });
  SceneManager::RegisterPrefab(kDailyMissionCardAddress,
                               [](GameObject* parent) { return DailyMissionController::BuildCard(parent); });
  SceneManager::RegisterPrefab(kDailySpinAddress, [](GameObject* parent) { return SpinWheelController::Build(parent); });
  MapHooks::buildLikes = [](std::function<int(int)> starOf) {
    // Build has switched the controller on before starOf is set, so the piles, which need it, are
    // made only in Start.
    ReactController::Build(nullptr)->GetComponent<ReactController>()->starOf = std::move(starOf);
  };
  MapHooks::attachSpinButton = [](GameObject* button) { ButtonShowDailySpin::Attach(button); };
  DailyMissionController::hideMissionRedot = [] { mapui::HideMissionRedot(); };
  DailyMissionController::checkMissionRedot = [] { mapui::CheckMissionRedot(); };
}

void PendingGain::Set(int value, std::string type) {
  value_ = value > 0 ? value : 0;
  type_ = std::move(type);
}

void PendingGain::Land() {
  if (value_ <= 0) return;
  int value = value_;
  // Cleared before the call, so a second Land, even one from inside RunCurrency, finds nothing to
  // count.
  value_ = 0;
  Currency::RunCurrency(value, type_, 0.75f);
}

}  // namespace live
