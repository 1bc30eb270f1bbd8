// The desktop stand-ins of analytics and the social app events: every event becomes one line
// of events.jsonl in the data folder (sdk::AppendEvent), named by its service:
//   {"service":"analytics","name":"shop_visit","params":{},"timestamp":1700000000}
// A social event's value to sum travels as the parameter "valueToSum".
#pragma once
#include <memory>
#include <string>

#include "sdk/analytics/Analytics.h"

namespace sdk {

class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  void LogEvent(const AnalyticsEvent& event) override;

 private:
  std::string dataDir_;
};

class DesktopSocialEvents : public SocialEvents {
 public:
  explicit DesktopSocialEvents(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  bool IsInitialized() const override { return initialized_; }
  // Starts at once.
  void Initialize(std::function<void()> onDone) override;
  void ActivateApp() override;
  void LogAppEvent(const AnalyticsEvent& event, std::optional<double> valueToSum) override;

 private:
  std::string dataDir_;
  bool initialized_ = false;
};

// Installs both stand-ins into sdk::Services, writing to dataDir/events.jsonl.
void InstallDesktopAnalytics(const std::string& dataDir);

}  // namespace sdk
