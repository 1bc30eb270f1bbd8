/*
 * Starts the boot from the first scene and tells whether a new mission day has begun. Start sets
 * off country detection and the Loading scene without waiting for either. CheckActiveEvent asks
 * the main time service, then the backup, then, if configuration allows it, the local clock, and
 * hands the seconds to DecideDay, with -1 standing for no time throughout. DecideDay keeps the
 * last roll-over in Prefs and the mission day in Configs, so asking the question can itself move
 * the day on.
 */
#include "startup/APILoadingController.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "startup/DebugTool.h"

using namespace engine;

namespace {
constexpr int64_t kDay = 86400;

// Days since 1970 in UTC: 86399 gives 0 and 86400 gives 1. Division truncates toward zero, so -1
// first gives 0 with remainder -1 and is then lowered to day -1.
int64_t DayNumber(int64_t seconds) {
  int64_t d = seconds / kDay;
  if (seconds % kDay < 0) --d;  // floor, so times before 1970 keep their own date
  return d;
}

bool DeveloperPanelExists() { return CoreHooks::developerPanelExists && CoreHooks::developerPanelExists(); }
}  // namespace

void APILoadingController::Awake() {
  if (!instance) instance = this;
}

void APILoadingController::Start() {
  // A second controller stops here, so only the one Awake registered is kept and boots the game.
  if (instance.get() != this) return;
  DontDestroyOnLoad(gameObject());
  if (Configs::tempCountry.Get().empty()) Forget(DetectCountryRun(), "DetectCountry");
  Forget(Configs::LoadScene("Loading"), "LoadScene Loading");
}

Task<void> APILoadingController::DetectCountry() { return DetectCountryRun(); }

// Static, and writes only to Configs, so the request does not depend on the controller still
// existing when the reply comes.
Task<void> APILoadingController::DetectCountryRun() {
  auto get = HttpGet(geoApiUrl, requestTimeoutMs);
  HttpResponse r = co_await std::move(get);
  Configs::tempCountry = CountryFromReply(r.ok() ? r.body : std::string());
}

std::string APILoadingController::CountryFromReply(const std::string& body) {
  if (body.empty()) return "ALL";
  auto parsed = json::Parse(body);
  if (!parsed.ok() || !parsed.value.is_object()) return "ALL";
  Country c;
  {
    json::ReadScope scope("country reply");
    json::ReadValue(parsed.value, c);
  }
  // A reply without a name still ends the detection for good.
  return c.country.empty() ? "ALL" : c.country;
}

// Accepts unixtime as a whole number or as text holding one. Negative values are refused, which
// leaves -1 free to mean failure in GetCurrentTime.
std::optional<int64_t> APILoadingController::UnixTimeFromReply(const std::string& body) {
  auto parsed = json::Parse(body);
  if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
  auto it = parsed.value.find("unixtime");
  if (it == parsed.value.end()) return std::nullopt;
  std::optional<int64_t> t;
  if (it->is_number_integer()) t = it->get<int64_t>();
  else if (it->is_string()) t = json::ParseInt(it->get<std::string>());
  if (!t || *t < 0) return std::nullopt;
  return t;
}

Task<int64_t> APILoadingController::GetCurrentTime(std::string url) {
  auto get = HttpGet(url, requestTimeoutMs);
  HttpResponse r = co_await std::move(get);
  if (!r.error.empty()) {
    Log::Info("ttt Time Out: " + r.error);
    co_return -1;
  }
  if (!r.ok() || r.body.empty()) {
    Log::Info(" ttt Time Api Error: ");
    co_return -1;
  }
  std::optional<int64_t> t = UnixTimeFromReply(r.body);
  if (!t) {
    Log::Warning("ttt Time Api " + url + ": the reply holds no usable unixtime");
    co_return -1;
  }
  currentTime.unixtime = *t;
  Log::Info("TTT Get time from " + url);
  co_return *t;
}

Task<ActiveMission> APILoadingController::CheckActiveEvent() {
  // The controller may be destroyed during either request, so members are touched after a wait
  // only through this reference.
  Ref<APILoadingController> self(this);
  auto main = GetCurrentTime(Configs::timeApiMain);
  int64_t t = co_await std::move(main);
  if (t == -1 && self) {
    auto backup = self->GetCurrentTime(Configs::timeApiBackup);
    t = co_await std::move(backup);
  }
  // Added before the local fallback, so the test offset shifts a service's time but not the local
  // clock's.
  if (t != -1 && DeveloperPanelExists()) t += DebugTool::testNextDay();
  if (t == -1 && Configs::ignore_time_server == 1) {
    Log::Info("XXX server die, firebase set Configs.ignore_time_server == 1 => get local time");
    t = TGlobal::GetUnixTime();
  }
  if (self) self->m_currentTime = t;
  co_return DecideDay(t);
}

ActiveMission APILoadingController::DecideDay(int64_t seconds) {
  ActiveMission result;
  if (seconds == -1) {
    result.dayStatus = -1;
    return result;
  }
  // Runs from 1 to 86400: at 86399 it is 1 * 86400 - 86399 = 1, and exactly at midnight a full day
  // is left.
  int64_t span = (DayNumber(seconds) + 1) * kDay - seconds;
  result.currentUnixTime = static_cast<double>(span);
  Prefs& prefs = Prefs::Get();
  if (!prefs.HasKey(saveKeyUnixTime)) {
    prefs.SetString(saveKeyUnixTime, std::to_string(seconds));
    result.dayStatus = 1;
    result.timeSpan = span;
    Configs::dayOfMission = 1;
    LogEvent::dailytask_generate_new_tasks(1);
    return result;
  }
  std::string stored = prefs.GetString(saveKeyUnixTime);
  // Unreadable text counts as 1970, so any present-day time rolls the day over and replaces it.
  int64_t last = json::ParseInt(stored).value_or(0);
  if (last == -1) {
    result.dayStatus = -1;
    return result;
  }
  // Compares dates, not elapsed time: 23:59 to 00:01 is a new day. A time earlier than the stored
  // one falls through to status 0 and leaves the stored value alone.
  if (DayNumber(seconds) > DayNumber(last)) {
    prefs.SetString(saveKeyUnixTime, std::to_string(seconds));
    result.dayStatus = 1;
    result.timeSpan = span;
    // Moves one step however many dates were missed, and wraps after a week: 6 becomes 7, 7
    // becomes 1.
    int day = Configs::dayOfMission + 1;
    if (day > 7) day = 1;
    Configs::dayOfMission = day;
    LogEvent::dailytask_generate_new_tasks(day);
    return result;
  }
  result.dayStatus = 0;
  result.timeSpan = span;
  return result;
}

void APILoadingController::FadeAndDestroy() {
  if (fading_ || !mask) return;
  fading_ = true;
  ui::Image* image = mask.get();
  Ref<GameObject> go(image->gameObject());
  Tween::To<float>(Ref<Object>(image), [image] { return image->color.a; },
                   [image](float a) { image->color.a = a; }, 0.f, 0.25f)
      .OnComplete([go] {
        if (go) Destroy(go.get());
      });
}
