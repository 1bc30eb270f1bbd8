// Product analytics and the social network's app events, as the game hands them over:
// an event is a name and a few typed parameters, sent and forgotten (nothing comes back).
// Implementations: DesktopAnalytics (events.jsonl in the data folder) and the recording fakes.
// Main thread; implementations may be called from any thread and must not block for long.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using EventValue = std::variant<std::string, int64_t, double>;

struct EventParam {
  std::string name;
  EventValue value;
  bool operator==(const EventParam&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<EventParam> params;
  bool operator==(const AnalyticsEvent&) const = default;
  // The parameter of that name, or null.
  const EventValue* Find(std::string_view param) const;
};

// The analytics service (product events).
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

// The social network's app events, with its own start-up.
class SocialEvents {
 public:
  virtual ~SocialEvents() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the SDK; onDone runs on the main thread once it has started.
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const AnalyticsEvent& event, std::optional<double> valueToSum = std::nullopt) = 0;
};

}  // namespace sdk
