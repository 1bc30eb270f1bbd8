// Day tracking on the device's local wall clock: the first start, the retention events of
// days 1, 3, 7, 14, 30 and 60, and whether a new calendar day has begun for the two
// once-a-day features. Date-times are local seconds from 1970-01-01 00:00 (no time zone).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"

// A local date-time: whole seconds from 1970-01-01 00:00, taken literally.
struct DateTime {
  int64_t seconds = 0;
  // 00:00 of the same day.
  DateTime Date() const;
  auto operator<=>(const DateTime&) const = default;
};

struct UnixDateTime {
  static DateTime ConvertUnixToDateTime(int64_t seconds) { return DateTime{seconds}; }
  static int64_t ToUnixTime(DateTime t) { return t.seconds; }
  static DateTime Now();    // the local wall-clock time
  static DateTime Today();  // today at 00:00
  static DateTime FromDate(int year, int month, int day);
};

class DatetimeController : public engine::Component {
 public:
  static inline engine::Ref<DatetimeController> instance;
  static inline DateTime startDate{};
  static inline DateTime today{};
  static constexpr std::array<int, 6> daysRetention{1, 3, 7, 14, 30, 60};
  static constexpr const char* keyDateInitialized = "KeyDateInitialized";
  static constexpr const char* FIRST_TIME_JOIN_GAME = "FIRST_TIME_JOIN_GAME";

  // Once per launch: reads (or on the first start writes) the start date, then CheckDayEvent.
  // A stored start that does not read as a number is logged and replaced by now.
  static void SetStartDate();
  // Sends day_retention once per installation for a launch on a retention day.
  static void CheckDayEvent();
  // Whole 24-hour periods since the start date (not calendar days).
  static int GetDaysPassed();
  // Today's free spin / daily bonus is due: today is later than the stored day.
  static bool IsSpineAvalable();
  static bool IsNewDayToRewardPremium();
  static void SetIsRewardPremium();

 protected:
  void Awake() override;
  void Start() override;
};
