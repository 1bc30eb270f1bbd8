// Attribution: the install's attribution (network, campaign, device id), named events with
// the service's event tokens and callback parameters, and ad revenue. Started once; its
// callbacks arrive on the main thread through the frame loop.
// AdRevenueAttribution is the second attribution service, which only receives ad revenue.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct AttributionInfo {
  std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel, adid;
};
struct TrackingResult {
  std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
  bool willRetry = false;  // failures only
};

struct AttributionConfig {
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Info, Warn, Error, Suppress };
  std::string appToken;
  Environment environment = Environment::Production;
  LogLevel logLevel = LogLevel::Info;
  std::function<void(const AttributionInfo&)> attributionChanged;
  std::function<void(const TrackingResult&)> eventTracked, eventFailed, sessionTracked, sessionFailed;
};

struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
};

struct AttributionAdRevenue {
  std::string source;  // the service's identifier of the mediation SDK
  double revenue = 0;
  std::string currency = "USD";
  std::string network;
  std::string adUnit;
  std::string placement;
};

class Attribution {
 public:
  // The service's source id for revenue reported by the ad mediation in use.
  static constexpr const char* kAdRevenueSourceMediation = "ironsource_sdk";
  virtual ~Attribution() = default;
  virtual void Start(AttributionConfig config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
};

struct AdRevenueRecord {
  enum class Mediation { IronSource, AppLovinMax, GoogleAdMob, Custom };
  std::string monetizationNetwork;
  Mediation mediationNetwork = Mediation::IronSource;
  std::string currency = "USD";
  double revenue = 0;
  std::map<std::string, std::string> additionalParameters;
};
const char* ToString(AdRevenueRecord::Mediation mediation);

class AdRevenueAttribution {
 public:
  virtual ~AdRevenueAttribution() = default;
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace sdk
