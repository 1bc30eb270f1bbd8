// The in-match item shop's hub, as far as the catalogue calls it: a tab change closes the dress
// shop panel. The panels themselves, purchases and rentals come with the in-match shop; until
// then the hub has no panel to close. One per scene. Main thread.
#pragma once
#include "engine/scene/Scene.h"

class RyShopController : public engine::Component {
 public:
  static inline engine::Ref<RyShopController> instance;

  // Closes the dress panel without taking anything off; an open make-up panel stays.
  void CloseAllShop();

 protected:
  void Awake() override;
};
