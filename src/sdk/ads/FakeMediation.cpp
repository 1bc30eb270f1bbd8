/*
 * Records what is asked of the ad services and lets a test play the SDK's answers. Calls from the
 * code under test append a line to a log and change little else; the Fire methods then run the
 * stored listener callbacks at once, skipping those that aren't set. A unit writes to its
 * mediation's log, so the calls to both stay in one order.
 */
#include "sdk/ads/FakeMediation.h"

#include <stdexcept>

#include "engine/json/Json.h"

namespace sdk {

void FakeRewardedAd::Load() {
  ++loadCalls;
  calls_->push_back("Load " + adUnitId_);
}
void FakeRewardedAd::ShowAd(const std::string& placement) {
  calls_->push_back("ShowAd " + placement);
  shownPlacements.push_back(placement);
  // Used up even though no outcome is reported; the test fires that itself.
  ready = false;
}
void FakeRewardedAd::FireLoaded() {
  // Set first, so a loaded handler that checks IsAdReady sees true.
  ready = true;
  if (listener_.loaded) listener_.loaded(Info());
}
void FakeRewardedAd::FireLoadFailed(AdError error) {
  ready = false;
  if (listener_.loadFailed) listener_.loadFailed(error);
}
void FakeRewardedAd::FireDisplayed() {
  if (listener_.displayed) listener_.displayed(Info());
}
void FakeRewardedAd::FireDisplayFailed(AdError error) {
  if (listener_.displayFailed) listener_.displayFailed(error, Info());
}
void FakeRewardedAd::FireClosed() {
  if (listener_.closed) listener_.closed(Info());
}
void FakeRewardedAd::FireRewarded() {
  if (listener_.rewarded) listener_.rewarded(AdReward{}, Info());
}

void FakeMediation::SetMetaData(const std::string& key, const std::string& value) {
  calls.push_back("SetMetaData " + key + "=" + value);
  // Unlike a map, this keeps repeated keys.
  metaData.emplace_back(key, value);
}
void FakeMediation::SetInitListener(InitListener listener) {
  calls.push_back("SetInitListener");
  listener_ = std::move(listener);
}
void FakeMediation::Init(const std::string& appKey, const std::string& userId) {
  calls.push_back("Init " + appKey + (userId.empty() ? "" : " " + userId));
  // The call is recorded before the throw, so a test can still see that it was tried.
  if (throwOnInit) throw std::runtime_error("mediation SDK missing");
}
std::shared_ptr<RewardedAd> FakeMediation::CreateRewardedAd(const std::string& adUnitId) {
  calls.push_back("CreateRewardedAd " + adUnitId);
  // The unit keeps a raw pointer to calls, so Load and ShowAd must not be called on it once this
  // mediation is gone.
  rewarded = std::make_shared<FakeRewardedAd>(adUnitId, &calls);
  return rewarded;
}
bool FakeMediation::IsRewardedPlacementCapped(const std::string& placement) const {
  return cappedPlacements.count(placement) > 0;
}
bool FakeMediation::IsInterstitialPlacementCapped(const std::string& placement) const {
  return cappedPlacements.count(placement) > 0;
}
void FakeMediation::SetPauseGame(bool pause) { calls.push_back(std::string("SetPauseGame ") + (pause ? "true" : "false")); }
void FakeMediation::FireInitSuccess() {
  if (listener_.success) listener_.success();
}
void FakeMediation::FireInitFailure(AdError error) {
  if (listener_.failure) listener_.failure(error);
}
void FakeMediation::FireImpression(const ImpressionData& data) {
  if (listener_.impression) listener_.impression(data);
}

void FakeAdQuality::Init(const std::string& appKey, Config c) {
  calls.push_back("Init " + appKey);
  // Kept without calling anything; a test runs initSuccess or initFailed through config.
  config = std::move(c);
}
void FakeAdQuality::SendCustomMediationRevenue(const MediationRevenue& revenue) {
  calls.push_back(std::string("SendCustomMediationRevenue ") + ToString(revenue.adType) + " " +
                  engine::json::FormatNumber(revenue.revenue) + " " + revenue.placement);
  revenues.push_back(revenue);
}

}  // namespace sdk
