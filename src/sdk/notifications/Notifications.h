// Local notifications: runtime permission, channels and scheduled notifications. Fire times
// are local wall-clock seconds (seconds from 1970-01-01 00:00 to the local time).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Desktop.h"

namespace sdk {

struct NotificationChannel {
  enum class Importance { None, Low, Default, High };
  std::string id;
  std::string name;
  Importance importance = Importance::Default;
  std::string description;
};

struct ScheduledNotification {
  std::string title;
  std::string text;
  int64_t fireTimeLocal = 0;
  std::string smallIcon;
  std::string largeIcon;
};

class Notifications {
 public:
  static constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";
  virtual ~Notifications() = default;
  virtual bool HasPermission(const std::string& permission) const = 0;
  // Asks the player; the answer is the platform's business.
  virtual void RequestPermission(const std::string& permission) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the notification's id.
  virtual int Schedule(const ScheduledNotification& notification, const std::string& channelId) = 0;
  // Runs calls (the operations above) as one change of the schedule: a service that keeps the
  // schedule in a file writes it once, at the end.
  virtual void Batch(const std::function<void()>& calls) { calls(); }
};

// Desktop: channels and notifications are kept in notifications.json in the data folder,
// each with its fire time as local "YYYY-MM-DD HH:MM:SS"; the permission is granted.
class DesktopNotifications : public Notifications {
 public:
  static constexpr const char* kFile = "notifications.json";
  explicit DesktopNotifications(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  bool HasPermission(const std::string& permission) const override;
  void RequestPermission(const std::string& permission) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const ScheduledNotification& notification, const std::string& channelId) override;
  void Batch(const std::function<void()>& calls) override;

 private:
  nlohmann::json& File();
  void Changed();
  DesktopContext ctx_;
  // The file's contents while a batch runs; written when the outermost batch ends.
  std::optional<nlohmann::json> batch_;
  int depth_ = 0;
};

// Fake: records calls; the test sets whether the permission is granted.
class FakeNotifications : public Notifications {
 public:
  bool HasPermission(const std::string&) const override { return granted; }
  void RequestPermission(const std::string& permission) override { calls.push_back("RequestPermission " + permission); }
  void RegisterChannel(const NotificationChannel& channel) override {
    calls.push_back("RegisterChannel " + channel.id);
    channels.push_back(channel);
  }
  int Schedule(const ScheduledNotification& n, const std::string& channelId) override {
    calls.push_back("Schedule " + channelId);
    scheduled.push_back({n, channelId});
    return int(scheduled.size());
  }
  struct Entry {
    ScheduledNotification notification;
    std::string channelId;
  };
  bool granted = false;
  std::vector<std::string> calls;
  std::vector<NotificationChannel> channels;
  std::vector<Entry> scheduled;
};

// "YYYY-MM-DD HH:MM:SS" of local wall-clock seconds.
std::string FormatLocalSeconds(int64_t localSeconds);

}  // namespace sdk
