// Test fakes of analytics and the social app events: they keep every event in order.
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace sdk {

class RecordingAnalytics : public Analytics {
 public:
  void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
  std::vector<AnalyticsEvent> events;
};

class RecordingSocialEvents : public SocialEvents {
 public:
  struct Sent {
    AnalyticsEvent event;
    std::optional<double> valueToSum;
  };
  bool IsInitialized() const override { return initialized; }
  // Finishes at once unless the test holds the start back (holdInitialize), then FinishInitialize.
  void Initialize(std::function<void()> onDone) override {
    ++initializeCalls;
    pending = std::move(onDone);
    if (!holdInitialize) FinishInitialize();
  }
  void FinishInitialize() {
    initialized = true;
    if (auto done = std::move(pending)) done();
  }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(const AnalyticsEvent& event, std::optional<double> valueToSum) override {
    sent.push_back({event, valueToSum});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& s : sent) out.push_back(s.event.name);
    return out;
  }

  bool initialized = false;
  bool holdInitialize = false;
  int initializeCalls = 0;
  int activations = 0;
  std::function<void()> pending;
  std::vector<Sent> sent;
};

}  // namespace sdk
