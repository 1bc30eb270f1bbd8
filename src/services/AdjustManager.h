// The game's side of the attribution service: started as soon as its object is created (not
// waiting for consent or remote configuration), keeps the install's attribution in the
// key-value store, sends a few named events with the tokens of its table when
// Configs::isPushAdjust allows it, and reports ad revenue always.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"

namespace sdk {
struct AttributionInfo;
struct TrackingResult;
}  // namespace sdk

enum class AdjustEventName {
  ad_reward_impression = 0,
  change_topic = 1,
  first_open = 2,
  in_app_purchase = 3,
  inter_ad_impression = 4,
  normal_buy_item_ad = 5,
  normal_buy_item_cash = 6,
  session_start = 7,
};

struct AdjustCustomEvent {
  AdjustEventName adjustEventName = AdjustEventName::ad_reward_impression;
  std::string token;
};

class AdjustManager : public engine::Component {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  static inline engine::Ref<AdjustManager> instance;

  std::string AppToken = "qw8rtz5kpa3m";
  std::string CampaignID = "RY58";
  std::vector<AdjustCustomEvent> QWAdjustEvent = DefaultEventTable();
  bool IsPushFirstOpenEvent = false;

  // The persistent "Adjust" object; made once, survives scene loads.
  static AdjustManager* EnsureCreated();
  // The event tokens this game registered with the service.
  static std::vector<AdjustCustomEvent> DefaultEventTable();

  static std::string user_id();
  static std::string media_source();

  void PushEvent_Session_Start();
  void PushEvent_In_app_purchase(const std::string& product_id, const std::string& price, const std::string& quantity,
                                 const std::string& currency);
  void PushEvent_Ad_reward_impression(const std::string& placement);
  void PushEvent_Normal_buy_item_cash(const std::string& topic_value, const std::string& item);
  void PushEvent_Normal_buy_item_ad(const std::string& topic_value, const std::string& item);
  void PushEvent_Change_topic(const std::string& topic_value);
  // Nothing unless Configs::isPushAdjust; the token of the last table entry with that name, else "".
  void PushEvent(AdjustEventName name, const Parameters& parameters = {});
  // Ad revenue, regardless of Configs::isPushAdjust. country is not used.
  static void OnImpression(const std::string& network, double revenue, const std::string& ad_type,
                           const std::string& country, const std::string& placement);

  void AttributionChangedCallback(const sdk::AttributionInfo& attribution);
  static void EventSuccessCallback(const sdk::TrackingResult& r);
  static void EventFailureCallback(const sdk::TrackingResult& r);
  static void SessionSuccessCallback(const sdk::TrackingResult& r);
  static void SessionFailureCallback(const sdk::TrackingResult& r);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartSdk();
};
