// The desktop stand-in of the ad mediation: fills after a short load, shows a placeholder
// "video" that counts down, pays when it completes and can be closed early. Settings
// (ads.json in the data folder, or --ads-* flags) choose fill, no fill, display failure,
// failed start and capped placements, so every path of the game can be seen on a desktop.
// Headless it closes by itself once the video has completed (on the frame clock).
// Impressions go to the init listener and as "ad_revenue_paid" lines to events.jsonl.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sdk/Desktop.h"
#include "sdk/ads/AdQuality.h"
#include "sdk/ads/Mediation.h"

namespace sdk {

struct DesktopAdSettings {
  enum class Fill { Fill, NoFill, DisplayFailure };
  Fill fill = Fill::Fill;
  bool initFails = false;
  std::set<std::string> cappedPlacements;
  double loadSeconds = 0.5;
  double videoSeconds = 5;
  double revenue = 0.0125;  // USD per impression
  std::string network = "desktop_test_network";

  // ads.json keys: "fill" ("fill", "no_fill", "display_failure"), "init" ("ok", "fail"),
  // "capped" (list of placements), "load_seconds", "video_seconds", "revenue".
  // Flags override the file: ads-fill, ads-init, ads-capped (comma list), ads-video-seconds.
  // Unknown values are logged and leave the default.
  static DesktopAdSettings Read(const std::string& dataDir, const std::map<std::string, std::string>& flags);
};

// What the player sees while a video plays. The mediation drives it; the presenter reports
// the player's close through the callback given to Open.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void Open(const std::string& placement, double seconds, std::function<void()> onPlayerClose) = 0;
  // Seconds left; completed once the reward has been earned.
  virtual void SetRemaining(double seconds, bool completed) = 0;
  virtual void Close() = 0;
};

class DesktopMediation : public Mediation, public std::enable_shared_from_this<DesktopMediation> {
 public:
  DesktopMediation(DesktopContext ctx, DesktopAdSettings settings);
  ~DesktopMediation() override;

  void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
  const DesktopAdSettings& settings() const { return settings_; }

  void SetMetaData(const std::string& key, const std::string& value) override;
  void SetInitListener(InitListener listener) override { initListener_ = std::move(listener); }
  void Init(const std::string& appKey, const std::string& userId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedPlacementCapped(const std::string& placement) const override;
  bool IsInterstitialPlacementCapped(const std::string& placement) const override;
  void SetPauseGame(bool pause) override;

  const std::map<std::string, std::string>& metaData() const { return metaData_; }

 private:
  friend class DesktopRewardedAd;
  void ReportImpression(const std::string& adUnitId, const std::string& placement);

  DesktopContext ctx_;
  DesktopAdSettings settings_;
  std::shared_ptr<AdPresenter> presenter_;
  InitListener initListener_;
  std::map<std::string, std::string> metaData_;
  bool started_ = false;
};

// The ad-quality stand-in: revenue records as "ad_quality_revenue" lines in events.jsonl.
class DesktopAdQuality : public AdQuality {
 public:
  explicit DesktopAdQuality(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  void Init(const std::string& appKey, Config config) override;
  void SendCustomMediationRevenue(const MediationRevenue& revenue) override;

 private:
  DesktopContext ctx_;
};

}  // namespace sdk
