// The reminders: on the first run of an install, seven local notifications are scheduled to
// bring the player back over the next two weeks (days 1 to 6 and 13), each on its own channel.
// The key "AddNotification_2" marks an install whose reminders are scheduled; a later start
// asks, registers and schedules nothing, and nothing renews or cancels them. Main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class NotificationController : public engine::Component {
 public:
  static constexpr const char* kScheduledKey = "AddNotification_2";
  static constexpr const char* kProductName = "Bouquet";
  static constexpr const char* kSmallIcon = "small_icon_id";
  static constexpr const char* kLargeIcon = "large_icon_id";

  // Channel ids are channel_id + the message's index: "10000" to "10006".
  std::string channel_id = "1000";
  // In sending order; the scene may replace them.
  std::vector<std::string> notifications = {
      "OMG!😯 Collect LIKES from your design now!✨",
      "Dress, shoes, styling, makeup - all you need for a perfect look!💋",
      "Look! There is new bonus set of clothes!👚 👖",
      "Find the best hairstyle for a supermodel!💇 ✨",
      "Can you make perfect outfit with new bonus items?💎 💕",
      "Check our reward today! 😉",
      "Comeback! Our weddings need you!",
  };
  // Days after scheduling at which each message fires.
  std::vector<int> daySendLocalNoti = {1, 2, 3, 4, 5, 6, 13};

  // What Start runs: schedules the reminders unless this install has them.
  void ScheduleOnce();

 protected:
  void Start() override { ScheduleOnce(); }
};
