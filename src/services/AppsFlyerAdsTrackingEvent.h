// Ad revenue to the second attribution service, one record per impression.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "sdk/attribution/Attribution.h"

class AppsFlyerAdsTrackingEvent : public engine::Component {
 public:
  static inline engine::Ref<AppsFlyerAdsTrackingEvent> Instance;
  static void Logevent(const std::string& network, double event_revenue, const std::string& adType,
                       const std::string& placement, sdk::AdRevenueRecord::Mediation mediation);

 protected:
  void Awake() override {
    if (!Instance) Instance = this;
  }
};
