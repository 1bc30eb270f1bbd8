// The ad-quality monitor: started with the mediation's app key, then told about each
// impression's revenue. The game waits for nothing from it.
#pragma once
#include <functional>
#include <string>

namespace sdk {

class AdQuality {
 public:
  enum class AdType { Interstitial, Video, RewardedVideo, Rewarded, Banner, Unknown };
  enum class MediationNetwork { SelfMediated, LevelPlay, Other };
  struct Config {
    std::function<void()> initSuccess;
    std::function<void(int code, const std::string& message)> initFailed;
  };
  struct MediationRevenue {
    MediationNetwork mediationNetwork = MediationNetwork::SelfMediated;
    AdType adType = AdType::Unknown;
    double revenue = 0;  // USD
    std::string placement;
  };
  virtual ~AdQuality() = default;
  virtual void Init(const std::string& appKey, Config config) = 0;
  virtual void SendCustomMediationRevenue(const MediationRevenue& revenue) = 0;
};

const char* ToString(AdQuality::AdType type);

}  // namespace sdk
