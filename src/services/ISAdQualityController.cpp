/*
 * Passes ad-quality calls on to the optional service in sdk::Services. Without that service Init
 * logs a warning and LogAdRevenue returns silently, so callers need no check of their own.
 */
#include "services/ISAdQualityController.h"

#include "core/Configs.h"
#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/ads/AdQuality.h"

namespace Log = engine::Log;

void ISAdQualityController::Init() {
  auto& quality = sdk::Services::Get().adQuality;
  if (!quality) {
    Log::Warning("Ad quality: no ad-quality service");
    return;
  }
  sdk::AdQuality::Config config;
  // Both callbacks only log, so they capture nothing and may run at any later time.
  config.initSuccess = [] { Log::Info("Ad quality: init success"); };
  config.initFailed = [](int code, const std::string& message) {
    Log::Warning("Ad quality: init failed " + std::to_string(code) + " " + message);
  };
  quality->Init(Configs::ironsource_app_key, std::move(config));
}

void ISAdQualityController::LogAdRevenue(const std::string& adType, const std::string& placement, double revenue) {
  using Type = sdk::AdQuality::AdType;
  if (adType == "banner") return;
  auto& quality = sdk::Services::Get().adQuality;
  if (!quality) return;
  // The names are matched exactly, case included; any other name is still sent, as Unknown.
  Type type = adType == "interstitial"     ? Type::Interstitial
              : adType == "video"          ? Type::Video
              : adType == "rewarded_video" ? Type::RewardedVideo
              : adType == "rewarded"       ? Type::Rewarded
                                           : Type::Unknown;
  quality->SendCustomMediationRevenue({sdk::AdQuality::MediationNetwork::SelfMediated, type, revenue, placement});
}
