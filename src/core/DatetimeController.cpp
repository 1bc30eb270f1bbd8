/*
 * Works out days from local wall-clock seconds and keeps the start date and once-a-day marks in
 * Prefs. SetStartDate must run before the day count is used, since GetDaysPassed subtracts the
 * startDate it fills. The once-a-day checks compare calendar days instead and do not depend on it.
 */
#include "core/DatetimeController.h"

#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {
constexpr int64_t kDay = 86400;

// Rounds down where plain division rounds towards zero: FloorDiv(-1, 86400) is -1, so the second
// before 1970 falls on the day before.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The year is counted from March, which puts the leap day at its end. For 1970-01-01, y becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The stored day of a once-a-day feature; never used (2020-01-01) when absent or unreadable.
DateTime StoredDay(const char* key) {
  auto& prefs = Prefs::Get();
  if (prefs.HasKey(key)) {
    if (auto n = engine::json::ParseInt(prefs.GetString(key))) return UnixDateTime::ConvertUnixToDateTime(*n);
  }
  return UnixDateTime::FromDate(2020, 1, 1);
}
}  // namespace

DateTime DateTime::Date() const { return DateTime{FloorDiv(seconds, kDay) * kDay}; }

DateTime UnixDateTime::Now() { return DateTime{TGlobal::GetUnixTime()}; }
DateTime UnixDateTime::Today() { return Now().Date(); }
DateTime UnixDateTime::FromDate(int year, int month, int day) {
  return DateTime{DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay};
}

void DatetimeController::Awake() {
  if (!instance) instance = this;
  else engine::Destroy(gameObject());
}

void DatetimeController::Start() {
  auto& prefs = Prefs::Get();
  if (!prefs.HasKey(FIRST_TIME_JOIN_GAME)) prefs.SetInt(FIRST_TIME_JOIN_GAME, TGlobal::GetUnixTime());
}

void DatetimeController::SetStartDate() {
  auto& prefs = Prefs::Get();
  std::optional<int64_t> stored;
  if (prefs.HasKey(keyDateInitialized)) {
    std::string text = prefs.GetString(keyDateInitialized);
    stored = engine::json::ParseInt(text);
    if (!stored) {
      // A damaged start date must not stop every later boot: start counting again from now.
      engine::Log::Error("Cant not paste time: KeyDateInitialized holds \"" + text + "\"; the start date is reset to now");
    }
  }
  if (stored) {
    startDate = UnixDateTime::ConvertUnixToDateTime(*stored);
  } else {
    startDate = UnixDateTime::Now();
    prefs.SetString(keyDateInitialized, std::to_string(UnixDateTime::ToUnixTime(startDate)));
  }
  CheckDayEvent();
}

int DatetimeController::GetDaysPassed() {
  today = UnixDateTime::Now();
  // 23 hours after the start still gives 0 and 25 hours gives 1, whatever midnights lie between.
  // Note that today holds the full current time here, not 00:00.
  return static_cast<int>((today.seconds - startDate.seconds) / kDay);
}

void DatetimeController::CheckDayEvent() {
  int d = GetDaysPassed();
  bool retentionDay = false;
  for (int r : daysRetention) retentionDay |= r == d;
  // Only a launch on the exact day counts: a player who is away on day 7 and returns on day 8
  // sends nothing for day 7.
  if (!retentionDay) return;
  std::string key = "key_retention" + std::to_string(d);
  auto& prefs = Prefs::Get();
  if (prefs.HasKey(key)) return;
  prefs.SetInt(key, d);
  LogEvent::day_retention(static_cast<float>(d));
}

// Strictly later, so a mark from today gives false. A mark in the future, after the clock was set
// back, gives false until the calendar has passed it.
bool DatetimeController::IsSpineAvalable() { return UnixDateTime::Today() > StoredDay("IsSpineAvalable"); }

bool DatetimeController::IsNewDayToRewardPremium() { return UnixDateTime::Today() > StoredDay("IsRewardPremium"); }

void DatetimeController::SetIsRewardPremium() {
  // Stores 00:00 instead of the current time, so a reward taken at 23:59 is due again one minute
  // later, when the next day starts.
  Prefs::Get().SetString("IsRewardPremium", std::to_string(UnixDateTime::ToUnixTime(UnixDateTime::Today())));
}
