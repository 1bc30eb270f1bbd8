// The game's side of the ad mediation: starts the SDK, keeps one rewarded video loaded, shows
// it for a screen and tells that screen whether the player earned the reward or closed the
// video, and reports every impression's revenue (analytics, both attribution services, the
// ad-quality monitor, the social SDK). It also counts rewarded displays on the first day.
// No interstitials or banners are shown: ShowAdsFull completes at once.
// One controller lives for the whole run (EnsureCreated); callbacks run on the main thread
// and never reach a destroyed controller or a destroyed owner screen.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DynamicLoading.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace sdk {
class RewardedAd;
struct ImpressionData;
}  // namespace sdk

class IronSourceController : public DynamicLoading {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kDay0RewardImpsKey = "DAY_0_REWARD_IMPS";
  static constexpr const char* kTroasCacheKey = "TroasCache";
  static constexpr double kEscapeSeconds = 5.0;

  static inline engine::Ref<IronSourceController> instances;

  // The persistent object that carries this controller, the ad-quality and the ad-revenue
  // attribution components; made once, survives scene loads.
  static IronSourceController* EnsureCreated();

  engine::Ref<engine::GameObject> btnCloseRewardAds;
  engine::Ref<engine::GameObject> btnCloseAdFull;
  bool isIronSourecInitialized = false;
  std::shared_ptr<sdk::RewardedAd> RewardedAd;
  int retryAttemptReward = 0;
  bool iswatchCompeleAds = false;
  bool isCheckRewardedEvent = false;
  // The per-show handlers of the current show (empty between shows).
  Callback showReward;
  Callback currentOnAdRewardedEvent;

  // Starts the mediation SDK; completes without waiting for its answer.
  engine::Task<void> InitIronSource();
  // Shows a rewarded video when one is ready and the placement is not capped; otherwise
  // nothing is shown and neither callback runs. When owner is given, the callbacks are
  // skipped once the owner has been destroyed.
  void ShowReward(std::string adsRewardPlacementId, Callback showRewardDone, Callback closeEvent,
                  engine::Ref<engine::Object> owner = nullptr);
  bool IsRewardReady() const;
  // Completes at once, before returning; then stops this controller's routines.
  void ShowAdsFull(const std::string& placementId, const Callback& showAdsDone);
  bool canShowAdFull(const std::string& placementName) const { (void)placementName; return false; }
  void RequestBanner();
  void RequestInterstitial() {}
  void ShowBannerAd() {}
  // Escape: hides both escape buttons and the waiting overlay and unmutes.
  void CloseErrorAdFull();
  // Creates the rewarded object anew (with its permanent handlers) and loads it.
  void RequestRewarded();
  void OnApplicationPause(bool pause);

  // The seconds the next retry waits after `attempt` consecutive failed loads (1-based).
  static double RetryDelaySeconds(int attempt);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Show;
  void CreateRewarded();
  void LoadIfNotReady();
  void OnDisplayed();
  void OnDisplayFailed();
  void OnClosed();
  void OnRewarded();
  void CountFirstDayDisplay();
  void SetEscapeButtons(bool showReward, bool showFull);
  static void OnImpression(const sdk::ImpressionData& data);
  static engine::Task<void> EscapeRoutine(engine::Ref<IronSourceController> self);
  static engine::Task<void> RetryLoad(engine::Ref<IronSourceController> self, double seconds,
                                      std::shared_ptr<sdk::RewardedAd> ad);

  std::shared_ptr<Show> show_;  // the show whose per-show handlers are attached
  bool muted_ = false;          // this controller muted the sound and raised the overlay
};
