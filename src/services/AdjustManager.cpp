/*
 * Starts the attribution service from Awake and passes game events and ad revenue on to it. Named
 * events go through PushEvent, which checks the switch and looks up the token, while OnImpression
 * bypasses both. The service's answers come back through callbacks registered in StartSdk, and the
 * attribution answer stores the values that user_id and media_source read. Without a service,
 * sends return quietly.
 */
#include "services/AdjustManager.h"

#include "core/Configs.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/attribution/Attribution.h"

namespace Log = engine::Log;

// Returns the existing manager or builds its object. The instance reference is not assigned here
// but in Awake, so a later call finds the manager once Awake has run.
AdjustManager* AdjustManager::EnsureCreated() {
  if (instance) return instance.get();
  auto* go = engine::GameObject::Create("Adjust");
  auto* manager = go->AddComponent<AdjustManager>();
  engine::DontDestroyOnLoad(go);
  return manager;
}

std::vector<AdjustCustomEvent> AdjustManager::DefaultEventTable() {
  return {
      {AdjustEventName::ad_reward_impression, "k3x9pa"}, {AdjustEventName::change_topic, "m2q7vd"},
      {AdjustEventName::first_open, "r8t4wn"},           {AdjustEventName::in_app_purchase, "c5j1hz"},
      {AdjustEventName::inter_ad_impression, "f6y2ub"},  {AdjustEventName::normal_buy_item_ad, "p9d3se"},
      {AdjustEventName::normal_buy_item_cash, "w4n8ga"}, {AdjustEventName::session_start, "b7h5qk"},
  };
}

// Both getters read the preferences, not the service, so they work without a manager and return
// what AttributionChangedCallback stored last.
std::string AdjustManager::user_id() { return engine::Prefs::Get().GetString("User_id"); }
std::string AdjustManager::media_source() { return engine::Prefs::Get().GetString("media_source"); }

void AdjustManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
  } else {
    instance = this;
  }
  StartSdk();
}

// Hands the service its settings and callbacks. Awake is the only caller, so when no service is
// present at that moment there is no later retry.
void AdjustManager::StartSdk() {
  auto& attribution = sdk::Services::Get().attribution;
  if (!attribution) {
    Log::Warning("Adjust: no attribution service");
    return;
  }
  // The service can hold the callback longer than this component lives, so the callback captures a
  // Ref and checks it before use. The other four call static functions and need no such guard.
  engine::Ref<AdjustManager> self(this);
  sdk::AttributionConfig config;
  config.appToken = AppToken;
  config.environment = sdk::AttributionConfig::Environment::Production;
  config.logLevel = sdk::AttributionConfig::LogLevel::Verbose;
  config.attributionChanged = [self](const sdk::AttributionInfo& info) {
    if (self) self->AttributionChangedCallback(info);
  };
  config.eventTracked = [](const sdk::TrackingResult& r) { EventSuccessCallback(r); };
  config.eventFailed = [](const sdk::TrackingResult& r) { EventFailureCallback(r); };
  config.sessionTracked = [](const sdk::TrackingResult& r) { SessionSuccessCallback(r); };
  config.sessionFailed = [](const sdk::TrackingResult& r) { SessionFailureCallback(r); };
  attribution->Start(std::move(config));
}

// Sends the session event unless the attribution callback has already run, because that callback
// sends one itself and sets the flag.
void AdjustManager::Start() {
  if (!IsPushFirstOpenEvent) PushEvent_Session_Start();
}

// Sends one event, with its parameters attached as callback parameters in the given order. When
// the switch is off or no service is present the event is dropped, not queued.
void AdjustManager::PushEvent(AdjustEventName name, const Parameters& parameters) {
  if (!Configs::isPushAdjust) return;
  auto& attribution = sdk::Services::Get().attribution;
  if (!attribution) return;
  sdk::AttributionEvent event;
  for (auto& e : QWAdjustEvent)
    if (e.adjustEventName == name) event.token = e.token;  // the later entry wins
  for (auto& [key, value] : parameters) {
    event.callbackParameters.emplace_back(key, value);
    Log::Info("Parameter - Key: " + key + ", Value: " + value);
  }
  attribution->TrackEvent(event);
}

void AdjustManager::PushEvent_Session_Start() {
  Log::Info("Push Event: ");
  PushEvent(AdjustEventName::session_start);
}

// Takes every value as text, so the caller formats numbers first; the shop passes quantity "1" and
// currency "USD".
void AdjustManager::PushEvent_In_app_purchase(const std::string& product_id, const std::string& price,
                                              const std::string& quantity, const std::string& currency) {
  PushEvent(AdjustEventName::in_app_purchase,
            {{"product_id", product_id}, {"price", price}, {"quantity", quantity}, {"currency", currency}});
}

void AdjustManager::PushEvent_Ad_reward_impression(const std::string& placement) {
  PushEvent(AdjustEventName::ad_reward_impression, {{"placement", placement}});
}

void AdjustManager::PushEvent_Normal_buy_item_cash(const std::string& topic_value, const std::string& item) {
  PushEvent(AdjustEventName::normal_buy_item_cash, {{"topic_value", topic_value}, {"item", item}});
}

void AdjustManager::PushEvent_Normal_buy_item_ad(const std::string& topic_value, const std::string& item) {
  PushEvent(AdjustEventName::normal_buy_item_ad, {{"topic_value", topic_value}, {"item", item}});
}

void AdjustManager::PushEvent_Change_topic(const std::string& topic_value) {
  PushEvent(AdjustEventName::change_topic, {{"topic_value", topic_value}});
}

// Reads no instance state, so it works before a manager exists, provided the service does. The
// revenue is passed on unscaled and labelled USD, so callers must supply dollars.
void AdjustManager::OnImpression(const std::string& network, double revenue, const std::string& ad_type,
                                 const std::string& /*country*/, const std::string& placement) {
  auto& attribution = sdk::Services::Get().attribution;
  if (!attribution) return;
  sdk::AttributionAdRevenue r;
  r.source = sdk::Attribution::kAdRevenueSourceMediation;
  r.revenue = revenue;
  r.currency = "USD";
  r.network = network;
  r.adUnit = ad_type;
  r.placement = placement;
  attribution->TrackAdRevenue(r);
}

namespace {
// Leaves out a missing field entirely, while a present but empty one still logs its bare label.
void LogField(const char* label, const std::optional<std::string>& value) {
  if (value) Log::Info(label + *value);
}
}  // namespace

void AdjustManager::AttributionChangedCallback(const sdk::AttributionInfo& a) {
  Log::Info("Adjust Attribution changed!");
  LogField("Tracker name: ", a.trackerName);
  LogField("Tracker token: ", a.trackerToken);
  LogField("Network: ", a.network);
  LogField("Campaign: ", a.campaign);
  LogField("Adgroup: ", a.adgroup);
  LogField("Creative: ", a.creative);
  LogField("Click label: ", a.clickLabel);
  LogField("ADID: ", a.adid);
  auto& prefs = engine::Prefs::Get();
  // An absent field becomes an empty string here and overwrites whatever an earlier answer left in
  // the store.
  prefs.SetString("User_id", a.adid.value_or(""));
  prefs.SetString("media_source", a.network.value_or(""));
  PushEvent(AdjustEventName::first_open);
  PushEvent_Session_Start();
  IsPushFirstOpenEvent = true;
}

namespace {
// The flag is true for event results; session results are logged without the token and callback id
// lines.
void LogResult(const sdk::TrackingResult& r, bool event) {
  LogField("Message: ", r.message);
  LogField("Timestamp: ", r.timestamp);
  LogField("Adid: ", r.adid);
  if (event) {
    LogField("EventToken: ", r.eventToken);
    LogField("CallbackId: ", r.callbackId);
  }
  LogField("JsonResponse: ", r.jsonResponse);
}
}  // namespace

void AdjustManager::EventSuccessCallback(const sdk::TrackingResult& r) {
  Log::Info("Adjust Event tracked successfully!");
  LogResult(r, true);
}
void AdjustManager::EventFailureCallback(const sdk::TrackingResult& r) {
  Log::Info("Adjust Event tracking failed!");
  LogResult(r, true);
  Log::Info(std::string("WillRetry: ") + (r.willRetry ? "True" : "False"));
}
void AdjustManager::SessionSuccessCallback(const sdk::TrackingResult& r) {
  Log::Info("Adjust Session tracked successfully!");
  LogResult(r, false);
}
void AdjustManager::SessionFailureCallback(const sdk::TrackingResult& r) {
  Log::Info("Adjust Session tracking failed!");
  LogResult(r, false);
  Log::Info(std::string("WillRetry: ") + (r.willRetry ? "True" : "False"));
}
