#include "dressup/RyShopController.h"

void RyShopController::Awake() {
  if (!instance) instance = this;
}

void RyShopController::CloseAllShop() {}
