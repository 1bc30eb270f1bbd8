/*
 * Keeps an install's identity in a state file, appends events and ad revenue to the event log, and
 * reports results through callbacks posted to the main loop rather than called in place. Start
 * stores the config whose callbacks the later posts look up. Posted work holds a weak pointer, so
 * the attribution object must be owned by a shared_ptr, and a post that outlives it does nothing.
 */
#include "sdk/attribution/DesktopAttribution.h"

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include <random>

namespace sdk {
namespace Log = engine::Log;

// Custom and a value outside the enum both end at the last return.
const char* ToString(AdRevenueRecord::Mediation m) {
  switch (m) {
    case AdRevenueRecord::Mediation::IronSource: return "ironsource";
    case AdRevenueRecord::Mediation::AppLovinMax: return "applovin_max";
    case AdRevenueRecord::Mediation::GoogleAdMob: return "google_admob";
    case AdRevenueRecord::Mediation::Custom: break;
  }
  return "custom";
}

namespace {
// Draws 32 hex digits of 4 bits each, so an id carries 128 bits.
std::string NewDeviceId() {
  static const char* hex = "0123456789abcdef";
  std::random_device rd;
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  return id;
}
}  // namespace

void DesktopAttribution::Start(AttributionConfig config) {
  if (started_) {
    Log::Warning("Desktop attribution: started twice; the second start is ignored");
    return;
  }
  started_ = true;
  config_ = std::move(config);
  Log::Info("Desktop attribution: start with app token '" + config_.appToken + "'");
  std::string path = ctx_.dataDir + "/" + kStateFile;
  nlohmann::json state = ReadSettingsFile(ctx_.dataDir, kStateFile);
  // An adid that is missing or not a string counts as a first start, so a damaged file leads to a
  // new id and a new attribution.
  bool firstStart = !state.contains("adid") || !state["adid"].is_string();
  if (firstStart) {
    // Replaces the whole state, so the three fields read further down are sure to be strings on a
    // first start.
    state = {{"adid", NewDeviceId()}, {"network", "Organic"}, {"tracker_name", "Organic"}, {"tracker_token", "desktop"}};
    WriteJsonFile(path, state);
  }
  std::weak_ptr<DesktopAttribution> weak = weak_from_this();
  std::string adid = state["adid"].get<std::string>();
  // The callback is looked up when the post runs, not when it is queued. This post goes in ahead
  // of the attribution one.
  PostToMain([weak, adid] {
    auto self = weak.lock();
    if (!self || !self->config_.sessionTracked) return;
    TrackingResult r;
    r.message = "Session tracked (desktop)";
    r.adid = adid;
    r.timestamp = std::to_string(engine::Clock::UnixNow());
    self->config_.sessionTracked(r);
  });
  if (firstStart) {
    AttributionInfo info;
    info.adid = adid;
    info.network = state["network"].get<std::string>();
    info.trackerName = state["tracker_name"].get<std::string>();
    info.trackerToken = state["tracker_token"].get<std::string>();
    PostToMain([weak, info] {
      if (auto self = weak.lock(); self && self->config_.attributionChanged) self->config_.attributionChanged(info);
    });
  }
}

// The event is logged whatever its token; only the posted result depends on it. Before Start the
// config holds no callbacks, so a result that runs then is dropped.
void DesktopAttribution::TrackEvent(const AttributionEvent& event) {
  nlohmann::json params = nlohmann::json::object();
  // A repeated key keeps its last value: a=1 followed by a=2 is logged as a=2.
  for (auto& [k, v] : event.callbackParameters) params[k] = v;
  AppendEvent(ctx_.dataDir, "attribution", "event", {{"token", event.token}, {"callback_params", params}});
  std::weak_ptr<DesktopAttribution> weak = weak_from_this();
  std::string token = event.token;
  PostToMain([weak, token] {
    auto self = weak.lock();
    if (!self) return;
    TrackingResult r;
    r.eventToken = token;
    r.timestamp = std::to_string(engine::Clock::UnixNow());
    // An empty token is the one failure reported here, and willRetry stays false for it.
    if (token.empty()) {
      r.message = "Event token is empty";
      if (self->config_.eventFailed) self->config_.eventFailed(r);
    } else {
      r.message = "Event tracked (desktop)";
      if (self->config_.eventTracked) self->config_.eventTracked(r);
    }
  });
}

void DesktopAttribution::TrackAdRevenue(const AttributionAdRevenue& r) {
  AppendEvent(ctx_.dataDir, "attribution", "ad_revenue",
              {{"source", r.source}, {"revenue", r.revenue}, {"currency", r.currency}, {"network", r.network},
               {"ad_unit", r.adUnit}, {"placement", r.placement}});
}

void DesktopAdRevenueAttribution::LogAdRevenue(const AdRevenueRecord& r) {
  nlohmann::json extra = nlohmann::json::object();
  for (auto& [k, v] : r.additionalParameters) extra[k] = v;
  AppendEvent(ctx_.dataDir, "revenue_attribution", "ad_revenue",
              {{"monetization_network", r.monetizationNetwork}, {"mediation_network", ToString(r.mediationNetwork)},
               {"currency", r.currency}, {"revenue", r.revenue}, {"additional", extra}});
}

}  // namespace sdk
