// Server time, country and the mission day.
#include "BootTestKit.h"
#include "core/LogEvent.h"

using namespace boottest;

namespace {
constexpr int64_t kDay = 86400;
// An exact multiple of 86400 (19793 days), so in the cases below whatever is added to it reads
// directly as seconds into a UTC day: kMonday + 3600 is 01:00.
constexpr int64_t kMonday = 1710115200;  // 2024-03-11 00:00 UTC

// Runs a task to its end from ordinary test code by turning the loop until a result has arrived.
// The task has to finish within the limit given to RunUntil, because the result is read straight
// afterwards.
template <class T>
T Await(engine::Loop& loop, engine::Task<T> task) {
  std::optional<T> out;
  // The task and the result pointer are passed as parameters, not captured, because a coroutine
  // keeps its parameters in its own frame across suspensions. The pointer refers to this
  // function's local, which outlives the wait.
  auto run = [](engine::Task<T> t, std::optional<T>* o) -> engine::Task<void> { *o = co_await std::move(t); };
  engine::Forget(run(std::move(task), &out));
  loop.RunUntil([&] { return out.has_value(); }, 100000);
  return *out;
}
}  // namespace

// Each case sets a stored time and a mission day, calls DecideDay with a given now, and checks the
// status (1 new date, 0 same or earlier date, -1 undecidable), the day counter and what is left in
// the prefs.
TEST_F(BootTest, DecideDay_RollsTheMissionDayOverOnANewServerDate) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no roll-over yet
    int dayBefore;
    int64_t now;
    int status;
    int dayAfter;
    // Seconds from now to the next UTC midnight. At 01:00 that is 86400 - 3600 = 82800; exactly at
    // midnight it is a full 86400, not 0.
    int64_t span;
    bool rewritten;
  };
  // Dates are compared, not elapsed time, and a gap moves the counter by one step: three days away
  // takes day 2 to 3, not to 5. Garbage counts as a very old date and rolls over, while a stored
  // -1 blocks the decision even though now is valid.
  const Case cases[] = {
      {"first roll-over", nullptr, 0, kMonday + 3600, 1, 1, kDay - 3600, true},
      {"same date", "1710115200", 3, kMonday + 80000, 0, 3, kDay - 80000, false},
      {"next day 23:59:30", "1710115200", 3, kMonday + 2 * kDay - 30, 1, 4, 30, true},
      {"day 7 is followed by 1", "1710115200", 7, kMonday + kDay, 1, 1, kDay, true},
      {"clock set back", "1710115200", 2, kMonday - 5 * kDay, 0, 2, kDay, false},
      {"three days away count once", "1710115200", 2, kMonday + 3 * kDay + 10, 1, 3, kDay - 10, true},
      {"an unreadable stored time counts as 1970", "garbage", 5, kMonday, 1, 6, kDay, true},
      {"a stored -1 tells nothing", "-1", 5, kMonday + kDay, -1, 5, 0, false},
      {"no time", "1710115200", 4, -1, -1, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Roll-over cases store a new time, which would otherwise become the starting point of a case
    // that stores none.
    engine::Prefs::Get().DeleteAll();
    if (c.stored) engine::Prefs::Get().SetString(APILoadingController::saveKeyUnixTime, c.stored);
    Configs::dayOfMission = c.dayBefore;
    ActiveMission a = APILoadingController::DecideDay(c.now);
    EXPECT_EQ(a.dayStatus, c.status);
    EXPECT_EQ(Configs::dayOfMission, c.dayAfter);
    if (c.status >= 0) {
      EXPECT_EQ(a.timeSpan, c.span);
      // Despite its name, this field carries the remaining seconds, the same value as timeSpan.
      EXPECT_EQ(a.currentUnixTime, double(c.span));
    }
    std::string stored = engine::Prefs::Get().GetString(APILoadingController::saveKeyUnixTime);
    // What is stored is the moment of the roll-over, not the start of its day: the first case
    // leaves "1710118800".
    if (c.rewritten) EXPECT_EQ(stored, std::to_string(c.now));
    else EXPECT_EQ(stored, c.stored ? c.stored : "");
  }
}

// Each call stores its own time, so the next one, a day later, is again a new date. The eighth
// call shows the wrap from 7 to 1.
TEST_F(BootTest, DecideDay_SevenRollOversComeBackToDayOne) {
  std::vector<int> days;
  for (int i = 0; i < 8; ++i) {
    APILoadingController::DecideDay(kMonday + i * kDay);
    days.push_back(Configs::dayOfMission);
  }
  EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(BootTest, TimeReply_OnlyAWholeUnixtimeCounts) {
  struct Case {
    const char* body;
    std::optional<int64_t> time;
  };
  // The number may come as digits in a string, but it must be whole and not negative, inside an
  // object. 17.5 is refused, not cut down to 17.
  const Case cases[] = {
      {R"({"unixtime": 1710072000, "datetime": "x"})", 1710072000},
      {R"({"unixtime": 5000000000})", 5000000000},  // past 2038: 64-bit
      {R"({"unixtime": "1710072000"})", 1710072000},
      {R"({"datetime": "2024-03-10"})", std::nullopt},
      {R"({"unixtime": 17.5})", std::nullopt},
      {R"({"unixtime": -3})", std::nullopt},
      {"<html>busy</html>", std::nullopt},
      {"", std::nullopt},
      {"[1710072000]", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(APILoadingController::UnixTimeFromReply(c.body), c.time) << c.body;
}

TEST_F(BootTest, CountryReply_AnythingWithoutACountryIsAll) {
  struct Case {
    const char* body;
    const char* country;
  };
  // The first row mixes a numeric lat with a text lon, which must not cost the country. A present
  // but empty country counts as none.
  const Case cases[] = {
      {R"({"status":"success","country":"Indonesia","lat":-6.2,"lon":"106.8"})", "Indonesia"},
      {R"({"status":"fail","message":"private range"})", "ALL"},
      {R"({"country":""})", "ALL"},
      {"", "ALL"},
      {"not json", "ALL"},
      {"[]", "ALL"},
  };
  for (const Case& c : cases) EXPECT_EQ(APILoadingController::CountryFromReply(c.body), c.country) << c.body;
}

TEST_F(BootTest, CheckActiveEvent_AsksTheBackupWhenTheMainAnswerIsUnusable) {
  // Well below the 900 of "/slow", so that answer counts as a failure although its body is valid.
  APILoadingController::requestTimeoutMs = 300;
  LocalServer server(std::map<std::string, LocalServer::Answer>{
      {"/good", {R"({"unixtime": 1710115300})", 0}},
      {"/slow", {R"({"unixtime": 1710115300})", 900}},
      {"/nounix", {R"({"datetime": "2024-03-11T00:01:40"})", 0}},
      {"/garbage", {"%%%", 0}},
  });
  struct Case {
    const char* main;
    const char* backup;
    int64_t time;
  };
  const Case cases[] = {
      {"/good", "/garbage", 1710115300},
      {"/slow", "/good", 1710115300},
      {"/nounix", "/good", 1710115300},
      {"/garbage", "/good", 1710115300},
      {"/garbage", "/nounix", -1},
  };
  auto* api = engine::GameObject::Create("api")->AddComponent<APILoadingController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.main) + " then " + c.backup);
    engine::Prefs::Get().DeleteAll();
    // The server's counts run on through all cases, and "/good" serves as backup more than once,
    // so only the difference belongs to this case.
    int backupHits = server.Hits(c.backup);
    Configs::timeApiMain = server.Url(c.main);
    Configs::timeApiBackup = server.Url(c.backup);
    ActiveMission a = Await(L(), api->CheckActiveEvent());
    EXPECT_EQ(api->m_currentTime, c.time);
    // With the prefs wiped, any usable time is a first roll-over and gives 1.
    EXPECT_EQ(a.dayStatus, c.time == -1 ? -1 : 1);
    bool mainUsable = std::string(c.main) == "/good";
    EXPECT_EQ(server.Hits(c.backup) - backupHits, mainUsable ? 0 : 1);
  }
}

TEST_F(BootTest, CheckActiveEvent_DeviceClockOnlyWhenTheServerIsIgnorable) {
  auto* api = engine::GameObject::Create("api")->AddComponent<APILoadingController>();
  for (int ignore : {0, 1}) {
    engine::Prefs::Get().DeleteAll();
    Configs::ignore_time_server = ignore;
    ActiveMission a = Await(L(), api->CheckActiveEvent());
    EXPECT_EQ(a.dayStatus, ignore ? 1 : -1);
    EXPECT_EQ(api->m_currentTime, ignore ? engine::Clock::LocalSeconds() : -1);
  }
}

// The stored time equals the served one, so only the offset can produce a new date: 1710115300 +
// 86400 = 1710201700. The first check ends in status 0 and leaves the stored time alone, so the
// second starts from the same state.
TEST_F(BootTest, CheckActiveEvent_DeveloperOffsetAddsToTheServerTime) {
  LocalServer server(std::map<std::string, LocalServer::Answer>{{"/t", {R"({"unixtime": 1710115300})", 0}}});
  Configs::timeApiMain = server.Url("/t");
  auto* api = engine::GameObject::Create("api")->AddComponent<APILoadingController>();
  engine::Prefs::Get().SetString(APILoadingController::saveKeyUnixTime, "1710115300");
  engine::Prefs::Get().SetInt(APILoadingController::kTestNextDayKey, kDay);
  EXPECT_EQ(Await(L(), api->CheckActiveEvent()).dayStatus, 0);  // no panel: the offset is not used
  CoreHooks::developerPanelExists = [] { return true; };
  EXPECT_EQ(Await(L(), api->CheckActiveEvent()).dayStatus, 1);
  EXPECT_EQ(api->m_currentTime, 1710115300 + kDay);
}
