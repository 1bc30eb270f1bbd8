// Scene buttons that open the settings and the shop. The shop is the one the content holder
// keeps (reached through HeaderHooks, as the header reaches it): a shop already shown is left
// as it is, and a second shop is never made. The first copy is `instances`. Main thread.
#pragma once
#include "engine/scene/Scene.h"

class UIController : public engine::Component {
 public:
  static inline engine::Ref<UIController> instances;

  void ShowSetting();
  void ShowShop(int type);

 protected:
  void Awake() override {
    if (!instances) instances = this;
  }
};
