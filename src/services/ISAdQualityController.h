// The game's side of the ad-quality monitor: started with the mediation's app key (nothing
// waits for it) and told each impression's revenue.
#pragma once
#include <string>

#include "engine/scene/Scene.h"

class ISAdQualityController : public engine::Component {
 public:
  static inline engine::Ref<ISAdQualityController> instance;
  static void Init();
  // adType is the mediation ad-unit name; "banner" revenue is not reported (no banners are shown).
  static void LogAdRevenue(const std::string& adType, const std::string& placement, double revenue);

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
