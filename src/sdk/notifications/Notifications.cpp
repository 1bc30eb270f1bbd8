/*
 * Keeps notification channels and scheduled notifications in one JSON file. Each change loads the
 * document with File, edits it in place and ends with Changed, which writes it. Inside Batch the
 * loaded document stays in memory and is written once, when the outermost batch ends.
 */
#include "sdk/notifications/Notifications.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace sdk {

std::string FormatLocalSeconds(int64_t s) {
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  // Days were rounded down, so the remainder is never negative: s = -1 gives day -1 and 86399,
  // which is 23:59:59.
  int64_t rem = s - days * 86400;
  // Counts days from 1 March of year 0, which puts the leap day at the end of each counted year.
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. For s = 0, doy is 306, so mp is 10, d is 1 and m is 1; the year
  // then steps from 1969 to 1970.
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m, (long long)d,
                (long long)(rem / 3600), (long long)(rem / 60 % 60), (long long)(rem % 60));
  return buf;
}

namespace {
const char* ImportanceName(NotificationChannel::Importance i) {
  switch (i) {
    case NotificationChannel::Importance::None: return "none";
    case NotificationChannel::Importance::Low: return "low";
    case NotificationChannel::Importance::Default: return "default";
    case NotificationChannel::Importance::High: return "high";
  }
  return "default";
}
}  // namespace

bool DesktopNotifications::HasPermission(const std::string&) const { return true; }

void DesktopNotifications::RequestPermission(const std::string& permission) {
  engine::Log::Info("Desktop notifications: " + permission + " is granted on the desktop");
}

nlohmann::json& DesktopNotifications::File() {
  if (!batch_) batch_ = ReadSettingsFile(ctx_.dataDir, kFile);
  return *batch_;
}

// Call File first, since batch_ must hold a value here. Outside a batch the reset destroys the
// document, so references obtained from File must not be used afterwards.
void DesktopNotifications::Changed() {
  if (depth_ > 0) return;
  WriteJsonFile(ctx_.dataDir + "/" + kFile, *batch_);
  batch_.reset();
}

void DesktopNotifications::Batch(const std::function<void()>& calls) {
  struct Depth {
    DesktopNotifications* self;
    // Nested batches only lower the depth, and a batch that never called File writes nothing.
    ~Depth() {
      // Written even when a call threw: what was scheduled before it stays scheduled.
      if (--self->depth_ == 0 && self->batch_) self->Changed();
    }
  } depth{this};
  ++depth_;
  calls();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& c) {
  nlohmann::json& file = File();
  auto& channels = file["channels"];
  // A missing key arrives as null and is replaced by an empty object. Registering an existing id
  // overwrites its entry.
  if (!channels.is_object()) channels = nlohmann::json::object();
  channels[c.id] = {{"name", c.name}, {"importance", ImportanceName(c.importance)}, {"description", c.description}};
  Changed();
}

int DesktopNotifications::Schedule(const ScheduledNotification& n, const std::string& channelId) {
  nlohmann::json& file = File();
  auto& list = file["scheduled"];
  if (!list.is_array()) list = nlohmann::json::array();
  // Ids start at 1 and follow the list length: with two stored entries the next is 3. They stay
  // unique because entries are only appended here.
  int id = int(list.size()) + 1;
  list.push_back({{"id", id},
                  {"channel", channelId},
                  {"title", n.title},
                  {"text", n.text},
                  {"fire_time_local", FormatLocalSeconds(n.fireTimeLocal)},
                  {"fire_time_local_seconds", n.fireTimeLocal},
                  {"small_icon", n.smallIcon},
                  {"large_icon", n.largeIcon}});
  Changed();
  return id;
}

}  // namespace sdk
