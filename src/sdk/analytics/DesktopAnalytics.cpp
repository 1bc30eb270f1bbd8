/*
 * Turns each event into a JSON object of its parameters and appends it to the event log under its
 * service's name, while the install function shares one object per service through Services.
 */
#include "sdk/analytics/DesktopAnalytics.h"

#include "sdk/Desktop.h"
#include "sdk/Services.h"

namespace sdk {

// With a repeated name the first match wins; the pointer reaches into params, so it lasts only
// while the event is left unchanged.
const EventValue* AnalyticsEvent::Find(std::string_view param) const {
  for (auto& p : params)
    if (p.name == param) return &p.value;
  return nullptr;
}

namespace {
nlohmann::json ParamsOf(const AnalyticsEvent& event) {
  nlohmann::json params = nlohmann::json::object();
  // The visit keeps each value's own type, so an int64_t 3 is stored as the number 3, not as text.
  for (auto& p : event.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  return params;
}
}  // namespace

void DesktopAnalytics::LogEvent(const AnalyticsEvent& event) {
  AppendEvent(dataDir_, "analytics", event.name, ParamsOf(event));
}

void DesktopSocialEvents::Initialize(std::function<void()> onDone) {
  initialized_ = true;
  if (onDone) onDone();
}

void DesktopSocialEvents::ActivateApp() { AppendEvent(dataDir_, "social", "fb_mobile_activate_app"); }

void DesktopSocialEvents::LogAppEvent(const AnalyticsEvent& event, std::optional<double> valueToSum) {
  nlohmann::json params = ParamsOf(event);
  // Set last, so it replaces an event parameter of the same name.
  if (valueToSum) params["valueToSum"] = *valueToSum;
  AppendEvent(dataDir_, "social", event.name, params);
}

void InstallDesktopAnalytics(const std::string& dataDir) {
  Services::Get().analytics = std::make_shared<DesktopAnalytics>(dataDir);
  Services::Get().social = std::make_shared<DesktopSocialEvents>(dataDir);
}

}  // namespace sdk
