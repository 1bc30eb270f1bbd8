#include "services/NotificationController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/notifications/Notifications.h"

using namespace engine;

void NotificationController::ScheduleOnce() {
  Prefs& prefs = Prefs::Get();
  if (prefs.HasKey(kScheduledKey)) return;
  auto service = sdk::Services::Get().notifications;
  if (!service) {
    // Nothing can be scheduled: leave the key unset so a start with the service schedules them.
    Log::Warning("Notifications: no notification service; reminders not scheduled");
    return;
  }
  // A scene that shortened one list must not read past the end of the other.
  size_t count = std::min(notifications.size(), daySendLocalNoti.size());
  if (count != notifications.size() || count != daySendLocalNoti.size())
    Log::Warning("Notifications: " + std::to_string(notifications.size()) + " texts and " +
                 std::to_string(daySendLocalNoti.size()) + " days; scheduling " + std::to_string(count));

  // Asked without waiting for the answer: the platform decides whether the reminders show.
  if (!service->HasPermission(sdk::Notifications::kPostPermission))
    service->RequestPermission(sdk::Notifications::kPostPermission);
  // One change of the schedule: the channels and every reminder are written together.
  service->Batch([&] {
    for (size_t i = 0; i < count; ++i)
      service->RegisterChannel({channel_id + std::to_string(i), "Default Channel",
                                sdk::NotificationChannel::Importance::High, "Generic notifications"});
    prefs.SetInt(kScheduledKey, 1);
    int64_t now = Clock::LocalSeconds();
    for (size_t i = 0; i < count; ++i) {
      sdk::ScheduledNotification n;
      n.title = kProductName;
      n.text = notifications[i];
      n.fireTimeLocal = now + int64_t(daySendLocalNoti[i]) * 86400;
      n.smallIcon = kSmallIcon;
      n.largeIcon = kLargeIcon;
      service->Schedule(n, channel_id + std::to_string(i));
    }
  });
}
