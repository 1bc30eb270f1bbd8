// Recording fakes of both attribution services for tests. Calls are recorded in order;
// the test fires the service's callbacks when it chooses.
#pragma once
#include <string>
#include <vector>

#include "sdk/attribution/Attribution.h"

namespace sdk {

class FakeAttribution : public Attribution {
 public:
  void Start(AttributionConfig c) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AttributionAdRevenue& revenue) override;

  std::vector<std::string> calls;  // "Start qw8rtz5kpa3m", "TrackEvent tok1 placement=x2_cash", ...
  std::vector<AttributionEvent> events;
  std::vector<AttributionAdRevenue> revenues;
  AttributionConfig config;
  int starts = 0;

  void FireAttributionChanged(const AttributionInfo& info) { if (config.attributionChanged) config.attributionChanged(info); }
  void FireEventTracked(const TrackingResult& r) { if (config.eventTracked) config.eventTracked(r); }
  void FireEventFailed(const TrackingResult& r) { if (config.eventFailed) config.eventFailed(r); }
  void FireSessionTracked(const TrackingResult& r) { if (config.sessionTracked) config.sessionTracked(r); }
  void FireSessionFailed(const TrackingResult& r) { if (config.sessionFailed) config.sessionFailed(r); }
};

class FakeAdRevenueAttribution : public AdRevenueAttribution {
 public:
  void LogAdRevenue(const AdRevenueRecord& record) override { records.push_back(record); }
  std::vector<AdRevenueRecord> records;
};

}  // namespace sdk
