/*
 * Appends a text line for each call to one shared list, which shows the order across kinds of
 * call, and keeps the full events and revenues in lists of their own.
 */
#include "sdk/attribution/FakeAttribution.h"

#include "engine/json/Json.h"

namespace sdk {

void FakeAttribution::Start(AttributionConfig c) {
  ++starts;
  // Must come before the move below, which takes the token out of c.
  calls.push_back("Start " + c.appToken);
  config = std::move(c);
}
void FakeAttribution::TrackEvent(const AttributionEvent& event) {
  std::string line = "TrackEvent " + event.token;
  for (auto& [k, v] : event.callbackParameters) line += " " + k + "=" + v;
  calls.push_back(line);
  events.push_back(event);
}
void FakeAttribution::TrackAdRevenue(const AttributionAdRevenue& r) {
  calls.push_back("TrackAdRevenue " + r.source + " " + engine::json::FormatNumber(r.revenue) + " " + r.currency + " " +
                  r.network + " " + r.adUnit + " " + r.placement);
  revenues.push_back(r);
}

}  // namespace sdk
