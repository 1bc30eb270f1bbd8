/*
 * Moves a fixed clock from launch to launch and checks what DatetimeController stores and reports.
 * Retention is counted in full 24-hour periods since the first launch, while the once-a-day checks
 * compare calendar days. Times are written as local seconds and turned into UTC by SetLocal.
 * Launches within a test share the preferences, so each one builds on what the one before it
 * stored.
 */
#include "core/DatetimeController.h"

#include "core/CoreTestKit.h"
#include "core/LogEvent.h"

using namespace engine;

namespace {

class DatetimeControllerTest : public CoreTest {
 protected:
  // Local wall-clock seconds of a date and time, in a zone seven hours east of UTC.
  static int64_t Local(int y, int mo, int d, int h, int mi) {
    // FromDate gives midnight, so 2024-03-01 20:00 is that value plus 72000.
    return UnixDateTime::FromDate(y, mo, d).seconds + h * 3600 + mi * 60;
  }
  // The clock takes UTC seconds and the offset separately: local 08:00 is set as 01:00 UTC with
  // 25200.
  static void SetLocal(int64_t localSeconds) { Clock::Set(localSeconds - kZone, kZone); }
  // One launch: the boot fixes the start date.
  void Launch(int64_t localSeconds) {
    // The clock must be moved first, because SetStartDate measures against the current time.
    SetLocal(localSeconds);
    DatetimeController::SetStartDate();
  }
  // Needs UseAnalytics to have run, since social is a null pointer until then.
  std::vector<std::string> SocialNames() const { return social->Names(); }
  static constexpr int32_t kZone = 7 * 3600;
};

TEST_F(DatetimeControllerTest, UnixDateTime_RoundTripsLocalDateTimes) {
  EXPECT_EQ(UnixDateTime::FromDate(2020, 1, 1).seconds, 1577836800);
  EXPECT_EQ(UnixDateTime::FromDate(1970, 1, 1).seconds, 0);
  DateTime t = UnixDateTime::ConvertUnixToDateTime(Local(2024, 2, 29, 23, 59));
  EXPECT_EQ(UnixDateTime::ToUnixTime(t), Local(2024, 2, 29, 23, 59));
  EXPECT_EQ(t.Date(), UnixDateTime::FromDate(2024, 2, 29));
  // One second before 1970 belongs to the previous day, so the division must round down; rounding
  // toward zero would give 0.
  EXPECT_EQ(DateTime{-1}.Date().seconds, -86400);
}

TEST_F(DatetimeControllerTest, Retention_CountsWhole24HourPeriodsAcrossLocalMidnight) {
  UseAnalytics(true);
  const int64_t first = Local(2024, 3, 1, 20, 0);
  struct Case {
    int64_t launch;
    std::vector<std::string> social;  // every retention event so far
  };
  // Days are elapsed seconds divided by 86400, rounded down. From 20:00 on 1 March, 19:59 the next
  // day is 86340 seconds, so day 0, and 20:00 is day 1. The last row is 14 days and one hour, so
  // day 14.
  const Case cases[] = {
      {Local(2024, 3, 1, 23, 59), {}},
      {Local(2024, 3, 2, 0, 1), {}},        // a new calendar day, not a new period
      {Local(2024, 3, 2, 19, 59), {}},
      {Local(2024, 3, 2, 20, 0), {"d1_retention"}},
      {Local(2024, 3, 2, 22, 0), {"d1_retention"}},  // day 1 again: once only
      {Local(2024, 3, 4, 20, 0), {"d1_retention", "d3_retention"}},
      {Local(2024, 3, 4, 21, 0), {"d1_retention", "d3_retention"}},
      {Local(2024, 3, 7, 20, 0), {"d1_retention", "d3_retention"}},  // day 6
      {Local(2024, 3, 9, 20, 0), {"d1_retention", "d3_retention"}},  // day 8: day 7 was never launched
      {Local(2024, 3, 15, 21, 0), {"d1_retention", "d3_retention", "d14_retention"}},
  };
  Launch(first);
  EXPECT_EQ(prefs().GetString("KeyDateInitialized"), std::to_string(first));
  for (auto& c : cases) {
    Launch(c.launch);
    EXPECT_EQ(SocialNames(), c.social) << "launch at " << c.launch;
  }
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"d1_retention", "d3_retention", "d14_retention"}));
  EXPECT_EQ(prefs().GetInt("key_retention3"), 3);
  EXPECT_EQ(DatetimeController::startDate.seconds, first);
}

TEST_F(DatetimeControllerTest, Retention_ReachesTheSocialSdkBeforeAnalyticsStarted) {
  UseAnalytics(false);
  Launch(Local(2024, 3, 1, 8, 0));
  Launch(Local(2024, 3, 2, 8, 0));
  // With the gate shut the event still reaches the social recorder, while the analytics list stays
  // empty.
  EXPECT_EQ(SocialNames(), std::vector<std::string>{"d1_retention"});
  EXPECT_TRUE(analytics->events.empty());
}

TEST_F(DatetimeControllerTest, UnreadableStartDate_StartsCountingAgainFromNow) {
  // "12x" starts with digits, so a parse that stops at the first bad character and accepts the
  // rest would be caught here.
  for (const char* stored : {"", "not a date", "12x"}) {
    SCOPED_TRACE(stored);
    prefs().SetString("KeyDateInitialized", stored);
    // Clears the log so that the message must come from this round.
    lines.clear();
    Launch(Local(2024, 5, 5, 9, 30));
    EXPECT_TRUE(Logged("Cant not paste time"));
    EXPECT_EQ(DatetimeController::startDate.seconds, Local(2024, 5, 5, 9, 30));
    EXPECT_EQ(prefs().GetString("KeyDateInitialized"), std::to_string(Local(2024, 5, 5, 9, 30)));
  }
  prefs().SetInt("KeyDateInitialized", 5);  // another kind of value
  Launch(Local(2024, 5, 6, 9, 30));
  EXPECT_EQ(DatetimeController::GetDaysPassed(), 0);
}

TEST_F(DatetimeControllerTest, OnceADay_IsDueOnceTodayIsLaterThanTheStoredDay) {
  // The stored day is its local midnight, not the moment of use.
  const std::string day = std::to_string(UnixDateTime::FromDate(2024, 3, 10).seconds);
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    int64_t now;
    bool due;
  };
  const Case cases[] = {
      {"never used", std::nullopt, Local(2024, 3, 10, 12, 0), true},
      {"damaged", std::string("garbage"), Local(2024, 3, 10, 12, 0), true},
      {"used today", day, Local(2024, 3, 10, 23, 59), false},
      {"next midnight", day, Local(2024, 3, 11, 0, 0), true},
      {"clock set back", day, Local(2024, 3, 8, 12, 0), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the values of the previous case, so that "never used" really starts without a stored
    // day.
    CleanState();
    if (c.stored) {
      prefs().SetString("IsSpineAvalable", *c.stored);
      prefs().SetString("IsRewardPremium", *c.stored);
    }
    SetLocal(c.now);
    EXPECT_EQ(DatetimeController::IsSpineAvalable(), c.due);
    EXPECT_EQ(DatetimeController::IsNewDayToRewardPremium(), c.due);
  }
}

TEST_F(DatetimeControllerTest, RewardPremium_ClaimedAt2359IsDueAgainAtMidnight) {
  SetLocal(Local(2024, 3, 10, 23, 59));
  EXPECT_TRUE(DatetimeController::IsNewDayToRewardPremium());
  DatetimeController::SetIsRewardPremium();
  // Claiming stores the start of the day, which is why a claim at 23:59 is due again one minute
  // later.
  EXPECT_EQ(prefs().GetString("IsRewardPremium"), std::to_string(UnixDateTime::FromDate(2024, 3, 10).seconds));
  EXPECT_FALSE(DatetimeController::IsNewDayToRewardPremium());
  SetLocal(Local(2024, 3, 11, 0, 0));
  EXPECT_TRUE(DatetimeController::IsNewDayToRewardPremium());
}

TEST_F(DatetimeControllerTest, FirstJoinStamp_IsWrittenOnceWhenTheControllerStarts) {
  SetLocal(Local(2024, 3, 1, 8, 0));
  GameObject::Create("days")->AddComponent<DatetimeController>();
  loop.RunFrame();
  EXPECT_EQ(prefs().GetInt("FIRST_TIME_JOIN_GAME"), Local(2024, 3, 1, 8, 0));
  Ref<GameObject> second = GameObject::Create("days2");
  second->AddComponent<DatetimeController>();
  SetLocal(Local(2024, 3, 2, 8, 0));
  loop.RunFrame();
  // The later controller takes its whole object with it, and the Ref then reads as false.
  EXPECT_FALSE(second);
  EXPECT_EQ(prefs().GetInt("FIRST_TIME_JOIN_GAME"), Local(2024, 3, 1, 8, 0));
}

}  // namespace
