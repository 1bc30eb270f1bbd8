// The reminders: seven notifications on their own channels, scheduled once per install.
#include "services/NotificationController.h"

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "engine/prefs/Prefs.h"
#include "sdk/notifications/Notifications.h"

namespace {

// Also notes whether the install was marked when each reminder was handed over.
class MarkingNotifications : public sdk::FakeNotifications {
 public:
  int Schedule(const sdk::ScheduledNotification& n, const std::string& channelId) override {
    // The key is read before the call is passed on, so each flag records the store as it was when
    // that reminder arrived. Checking only at the end could not show the order.
    markedAtSchedule.push_back(engine::Prefs::Get().HasKey(NotificationController::kScheduledKey));
    return FakeNotifications::Schedule(n, channelId);
  }
  std::vector<bool> markedAtSchedule;
};

// The fake service replaces the one in Services before Start() creates the controller, so the
// controller's calls are recorded here.
class ReminderTest : public ServicesTest {
 protected:
  ReminderTest() { sdk::Services::Get().notifications = service = std::make_shared<MarkingNotifications>(); }
  // The controller does its work during the frame, not inside AddComponent. The test of unequal
  // lengths relies on this gap to change a field first.
  void Start() {
    engine::GameObject::Create("StartServices")->AddComponent<NotificationController>();
    loop.RunFrame();
  }
  std::shared_ptr<MarkingNotifications> service;
};

TEST_F(ReminderTest, FirstStart_SchedulesSevenRemindersOnTheirDaysAtTheSameHour) {
  // 20:00 local time on 2024-03-10, two hours east of UTC.
  engine::Clock::Set(1710072000 + 6 * 3600, 2 * 3600);
  // 1710072000 is noon UTC on that day; six hours more make 18:00, and the two-hour offset makes
  // 20:00. The assertion below stops the test if this starting point is wrong, since the expected
  // days are counted from it.
  int64_t now = engine::Clock::LocalSeconds();
  ASSERT_EQ(sdk::FormatLocalSeconds(now), "2024-03-10 20:00:00");
  Start();
  const char* texts[] = {
      "OMG!😯 Collect LIKES from your design now!✨",
      "Dress, shoes, styling, makeup - all you need for a perfect look!💋",
      "Look! There is new bonus set of clothes!👚 👖",
      "Find the best hairstyle for a supermodel!💇 ✨",
      "Can you make perfect outfit with new bonus items?💎 💕",
      "Check our reward today! 😉",
      "Comeback! Our weddings need you!",
  };
  // Counted from 10 March, these are 1 to 6 days ahead and then 13, so the last reminder comes a
  // week after the sixth.
  const char* days[] = {"2024-03-11", "2024-03-12", "2024-03-13", "2024-03-14", "2024-03-15", "2024-03-16", "2024-03-23"};
  ASSERT_EQ(service->scheduled.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const auto& e = service->scheduled[i];
    // The index is appended to the text "1000", giving channels "10000" to "10006", one for each
    // reminder.
    EXPECT_EQ(e.channelId, "1000" + std::to_string(i));
    EXPECT_EQ(e.notification.text, texts[i]);
    EXPECT_EQ(e.notification.title, "Bouquet");
    // Whole days are added to the starting time, so the hour stays at 20:00 on each date.
    EXPECT_EQ(sdk::FormatLocalSeconds(e.notification.fireTimeLocal), std::string(days[i]) + " 20:00:00");
    EXPECT_EQ(e.notification.smallIcon, "small_icon_id");
    EXPECT_EQ(e.notification.largeIcon, "large_icon_id");
  }
  ASSERT_EQ(service->channels.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(service->channels[i].id, "1000" + std::to_string(i));
    EXPECT_EQ(service->channels[i].name, "Default Channel");
    EXPECT_EQ(service->channels[i].importance, sdk::NotificationChannel::Importance::High);
    EXPECT_EQ(service->channels[i].description, "Generic notifications");
  }
  // The install is marked before the first reminder is handed over.
  EXPECT_EQ(service->markedAtSchedule, std::vector<bool>(7, true));
  EXPECT_EQ(engine::Prefs::Get().GetInt(NotificationController::kScheduledKey, 0), 1);
}

TEST_F(ReminderTest, ThePermissionIsAskedOnlyWhenMissing_BeforeTheChannels) {
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    // Without this the second round would find the install already marked and make no calls.
    engine::Prefs::Get().DeleteKey(NotificationController::kScheduledKey);
    // Only this round's calls may remain, because the check below reads the first entry as the
    // first thing the controller did.
    service->calls.clear();
    service->granted = granted;
    Start();
    ASSERT_FALSE(service->calls.empty());
    bool asked = service->calls.front() == std::string("RequestPermission ") + sdk::Notifications::kPostPermission;
    EXPECT_EQ(asked, !granted);
    // A permission request takes index 0 and moves the first channel to index 1. When the
    // permission is already granted, the channel itself is at index 0.
    EXPECT_EQ(service->calls[asked ? 1 : 0], "RegisterChannel 10000");
  }
}

TEST_F(ReminderTest, ASecondStart_AsksRegistersAndSchedulesNothing) {
  Start();
  // The mark has to survive the restarted store; the empty call list below then covers the
  // permission request as well as channels and reminders.
  RestartStore();
  service->calls.clear();
  Start();
  EXPECT_TRUE(service->calls.empty());
  // A cleared store (a reinstall) schedules the set again.
  engine::Prefs::Get().DeleteAll();
  Start();
  // Clearing calls did not clear scheduled, so the seven from the first start are still there: 7 +
  // 7 = 14.
  EXPECT_EQ(service->scheduled.size(), 14u);
}

TEST_F(ReminderTest, TextsAndDaysOfDifferentLengths_ScheduleOnlyThePairs) {
  auto* c = engine::GameObject::Create("StartServices")->AddComponent<NotificationController>();
  // Set before the first frame, while the controller has not scheduled yet. Its seven texts then
  // meet three days, and the shorter list sets the count.
  c->daySendLocalNoti = {1, 2, 3};
  loop.RunFrame();
  EXPECT_EQ(service->scheduled.size(), 3u);
  EXPECT_TRUE(Logged("7 texts and 3 days; scheduling 3"));
}

}  // namespace
