/*
 * Routes thumbnail taps to the dress or make-up panel and offers the settings popup a way to close
 * the current one. Awake claims the static instance and sets the hook, Start registers the
 * listeners, and disabling or destroying the hub takes them back.
 */
#include "dressup/RyShopController.h"

#include "core/EventDispatcher.h"
#include "dressup/RyFashionThumb.h"
#include "dressup/ShopItemController.h"
#include "startup/SettingController.h"

using namespace engine;

void RyShopController::Awake() {
  // A second hub claims nothing, and OnDestroy clears the instance and the hook for their owner
  // alone.
  if (instance) return;
  instance = this;
  // The settings popup closes the panel of the phase it opens in, taking its offer off.
  SettingController::closeShopPanel = [](GameState phase) {
    // Looked up at each call, so the hook holds no pointer to a hub that is gone.
    RyShopController* hub = instance.get();
    ShopItemController* panel =
        hub ? (phase == GameState::Dress ? hub->shopDressController : hub->shopMakeUpController).get() : nullptr;
    if (!panel) return false;
    panel->CloseShopItem(true);
    return true;
  };
}

void RyShopController::Start() {
  EventDispatcher* bus = EventDispatcher::Instance.get();
  if (!bus || listening_) return;
  Ref<RyShopController> self(this);
  for (EventID id : {EventID::OnThumbDressClick, EventID::OnThumbMakeUpClick})
    bus->RegisterListener(id, this, [self](const std::any& p) {
      // ShopItemController posts these events without a thumbnail to reset the bars; the cast then
      // gives null and the post is ignored.
      auto thumb = std::any_cast<RyFashionThumb*>(&p);
      if (self && thumb) self->OnRyFashonThumbClick(*thumb);
    });
  listening_ = true;
}

void RyShopController::RemoveListeners() {
  // OnDisable and OnDestroy both come here; listening_ makes the second call do nothing.
  if (!listening_) return;
  listening_ = false;
  if (EventDispatcher* bus = EventDispatcher::Instance.get())
    for (EventID id : {EventID::OnThumbDressClick, EventID::OnThumbMakeUpClick}) bus->RemoveListener(id, this);
}

void RyShopController::OnDisable() { RemoveListeners(); }

void RyShopController::OnDestroy() {
  RemoveListeners();
  if (instance.get() != this) return;
  instance.reset();
  SettingController::closeShopPanel = {};
}

void RyShopController::OnRyFashonThumbClick(RyFashionThumb* obj) {
  if (!obj) return;
  ShopItemController* panel = (obj->isDressThumb ? shopDressController : shopMakeUpController).get();
  if (!panel) return;
  if (obj->isEquip) panel->CheckItem(obj);
  else panel->CloseShopItem(false);
}

void RyShopController::CloseShopDress() {
  if (ShopItemController* panel = shopDressController.get()) panel->CloseShopItem(true);
}

void RyShopController::CloseAllShop() {
  if (ShopItemController* panel = shopDressController.get()) panel->CloseShopItem(false);
}
