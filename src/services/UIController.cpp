/*
 * Plays the tap sound and passes button presses on to the functions in HeaderHooks, each called
 * only when it is set. When no shop exists, a task makes one from its asset and shows it directly.
 */
#include "services/UIController.h"

#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "services/ShopController.h"

using namespace engine;

void UIController::ShowSetting() {
  look::PlayTap();
  if (HeaderHooks::showSetting) HeaderHooks::showSetting();
  else Log::Warning("UIController: no settings popup in this scene");
}

void UIController::ShowShop(int type) {
  look::PlayTap();
  if (!ShopController::Exists()) {
    Forget(OpenNewShop(type), "UIController.ShowShop");
    return;
  }
  if (HeaderHooks::shopShown && HeaderHooks::shopShown()) return;
  if (HeaderHooks::activateShop) HeaderHooks::activateShop();
  if (HeaderHooks::showShop) HeaderHooks::showShop(type);
}

// Static, with type taken by value, so nothing after the wait depends on the controller whose
// button started it. A failed load is logged and ends the task.
Task<void> UIController::OpenNewShop(int type) {
  auto make = AddressablesManager::InstantiateGameObject(ShopController::kAddress);
  GameObject* made = co_await std::move(make);
  if (!made) {
    Log::Error("UIController: the shop could not be made");
    co_return;
  }
  // Built switched off; switching it on wakes its controller.
  made->SetActive(true);
  if (ShopController* shop = made->GetComponent<ShopController>()) shop->ShowShop(type);
}
