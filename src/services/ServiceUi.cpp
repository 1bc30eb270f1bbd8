/*
 * Ties four prefab addresses to the functions that build those objects in code. It has to run
 * before an address is instantiated, as RateUsPopup::ShowAfterMatch does with its kAddress; the
 * lambdas build nothing until the scene manager calls them.
 */
#include "services/ServiceUi.h"

#include "engine/scene/Scene.h"
#include "services/MoreGameController.h"
#include "services/QWCustomerCare.h"
#include "services/RateUsPopup.h"
#include "services/SimpleNotificationPopup.h"

namespace serviceui {

void RegisterServiceUi() {
  using engine::GameObject;
  using engine::SceneManager;
  SceneManager::RegisterPrefab(RateUsPopup::kAddress, [](GameObject* parent) { return RateUsPopup::Build(parent); });
  SceneManager::RegisterPrefab(kMoreGameAddress, [](GameObject* parent) { return MoreGameController::Build(parent); });
  SceneManager::RegisterPrefab(SimpleNotificationPopup::kAddress,
                               [](GameObject* parent) { return SimpleNotificationPopup::Build(parent); });
  SceneManager::RegisterPrefab(QWCustomerCare::kAddress, [](GameObject* parent) { return QWCustomerCare::Build(parent); });
}

}  // namespace serviceui
