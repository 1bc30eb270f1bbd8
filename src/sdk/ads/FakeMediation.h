// Scripted fakes of the ad mediation and the ad-quality monitor for tests. Every call is
// recorded in order in `calls`; nothing is delivered until the test fires it, so a test
// chooses each outcome and the moment it arrives. Fire* run the listeners right away (the
// test plays the frame loop).
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/ads/AdQuality.h"
#include "sdk/ads/Mediation.h"

namespace sdk {

class FakeRewardedAd : public RewardedAd {
 public:
  FakeRewardedAd(std::string adUnitId, std::vector<std::string>* calls) : adUnitId_(std::move(adUnitId)), calls_(calls) {}
  const std::string& adUnitId() const override { return adUnitId_; }
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Load() override;
  bool IsAdReady() const override { return ready; }
  void ShowAd(const std::string& placement) override;

  // What the test sets: whether a video is loaded.
  bool ready = false;
  int loadCalls = 0;
  std::vector<std::string> shownPlacements;

  // Outcomes, delivered now.
  void FireLoaded();
  void FireLoadFailed(AdError error = {509, "No fill"});
  void FireDisplayed();
  void FireDisplayFailed(AdError error = {510, "Display failed"});
  void FireClosed();
  void FireRewarded();
  const Listener& listener() const { return listener_; }

 private:
  AdInfo Info() const { return AdInfo{adUnitId_, "fake_network"}; }
  std::string adUnitId_;
  std::vector<std::string>* calls_;
  Listener listener_;
};

class FakeMediation : public Mediation {
 public:
  void SetMetaData(const std::string& key, const std::string& value) override;
  void SetInitListener(InitListener listener) override;
  void Init(const std::string& appKey, const std::string& userId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedPlacementCapped(const std::string& placement) const override;
  bool IsInterstitialPlacementCapped(const std::string& placement) const override;
  void SetPauseGame(bool pause) override;

  std::vector<std::string> calls;                       // "Init 8c0d41fa2", "ShowAd x2_cash", ...
  std::vector<std::pair<std::string, std::string>> metaData;  // in the order set
  std::set<std::string> cappedPlacements;               // what the test sets
  std::shared_ptr<FakeRewardedAd> rewarded;             // the last unit created
  // Set to make the next Init (or any call) throw, as an SDK that is missing would.
  bool throwOnInit = false;

  void FireInitSuccess();
  void FireInitFailure(AdError error = {508, "init failed"});
  void FireImpression(const ImpressionData& data);

 private:
  InitListener listener_;
};

class FakeAdQuality : public AdQuality {
 public:
  void Init(const std::string& appKey, Config config) override;
  void SendCustomMediationRevenue(const MediationRevenue& revenue) override;
  std::vector<std::string> calls;
  std::vector<MediationRevenue> revenues;
  Config config;
};

}  // namespace sdk
