// Desktop attribution: events and ad revenue become lines of events.jsonl. The first start of
// an install is attributed as organic with a device id made once and kept in attribution.json
// in the data folder; later starts keep that attribution and report no change, like the
// service. Each start reports a tracked session; each event a tracked event.
#pragma once
#include <memory>
#include <string>

#include "sdk/Desktop.h"
#include "sdk/attribution/Attribution.h"

namespace sdk {

class DesktopAttribution : public Attribution, public std::enable_shared_from_this<DesktopAttribution> {
 public:
  static constexpr const char* kStateFile = "attribution.json";
  explicit DesktopAttribution(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  void Start(AttributionConfig config) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AttributionAdRevenue& revenue) override;

 private:
  DesktopContext ctx_;
  AttributionConfig config_;
  bool started_ = false;
};

class DesktopAdRevenueAttribution : public AdRevenueAttribution {
 public:
  explicit DesktopAdRevenueAttribution(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  void LogAdRevenue(const AdRevenueRecord& record) override;

 private:
  DesktopContext ctx_;
};

}  // namespace sdk
