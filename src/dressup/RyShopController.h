// The in-match item shop's hub: it listens to the thumbnail taps of both bars and opens or
// closes the buy-or-rent panel of the tapped thumbnail's bar; while it exists the settings
// popup closes the panel of the current phase through it. One per scene. Main thread.
#pragma once
#include "engine/scene/Scene.h"

class RyFashionThumb;
class ShopItemController;

class RyShopController : public engine::Component {
 public:
  static inline engine::Ref<RyShopController> instance;

  // Scene data.
  engine::Ref<ShopItemController> shopDressController;
  engine::Ref<ShopItemController> shopMakeUpController;

  // A worn thumbnail opens its bar's panel for its item; any other tap closes it.
  void OnRyFashonThumbClick(RyFashionThumb* obj);
  // Going to make-up (or opening the settings) while dressing: an unpaid offer comes off.
  void CloseShopDress();
  // A tab change: the dress panel closes, the item stays on.
  void CloseAllShop();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveListeners();
  bool listening_ = false;
};
