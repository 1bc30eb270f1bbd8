// Ad mediation: the SDK that starts the ad networks, keeps a rewarded video loaded and shows
// it, and reports every impression's revenue. Callbacks arrive on the main thread through
// the frame loop, never inside the call that caused them.
// Implementations: DesktopMediation (an overlay with a countdown), FakeMediation (tests).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

struct AdError {
  int code = 0;
  std::string message;
};

struct AdInfo {
  std::string adUnitId;
  std::string adNetwork;
};

struct AdReward {
  std::string name = "Reward";
  int amount = 1;
};

// One impression as the mediation reports it.
struct ImpressionData {
  std::string adNetwork;     // the network that served the ad
  std::string instanceName;  // the network instance
  std::string adUnit;        // the mediation ad-unit name: "rewarded_video", "interstitial", "banner", ...
  std::string adFormat;      // "Rewarded", "Interstitial", ...
  std::string placement;
  std::string country;
  std::optional<double> revenue;  // USD; absent when the network reported none
};

// A rewarded video ad unit. One listener; setting it again replaces it.
class RewardedAd {
 public:
  struct Listener {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> closed;
    std::function<void(const AdReward&, const AdInfo&)> rewarded;
    std::function<void(const AdInfo&)> infoChanged;
  };
  virtual ~RewardedAd() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual void SetListener(Listener listener) = 0;
  // Starts a load; a load while one runs or while ready is ignored.
  virtual void Load() = 0;
  virtual bool IsAdReady() const = 0;
  // Shows the loaded video for the placement; without one, reports displayFailed.
  virtual void ShowAd(const std::string& placement) = 0;
};

class Mediation {
 public:
  struct InitListener {
    std::function<void()> success;
    std::function<void(const AdError&)> failure;
    std::function<void(const ImpressionData&)> impression;  // any ad format
  };
  virtual ~Mediation() = default;
  // Network adapter settings; set before Init.
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void SetInitListener(InitListener listener) = 0;
  // Starts the SDK; the outcome goes to the init listener.
  virtual void Init(const std::string& appKey, const std::string& userId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedPlacementCapped(const std::string& placement) const = 0;
  virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
  // The app was paused (true) or resumed (false).
  virtual void SetPauseGame(bool pause) = 0;
};

}  // namespace sdk
