// Scene buttons that open the settings and the shop, for screens without the currency header.
// The shop is the one the content holder keeps: one already there is switched on and shown
// (one already shown is left as it is); only where none exists is the "Shop" asset made, and
// then it is shown once it is there. The first copy is `instances`. Main thread.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class UIController : public engine::Component {
 public:
  static inline engine::Ref<UIController> instances;

  void ShowSetting();
  void ShowShop(int type);

 protected:
  void Awake() override {
    if (!instances) instances = this;
  }

 private:
  static engine::Task<void> OpenNewShop(int type);
};
