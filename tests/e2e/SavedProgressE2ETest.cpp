// Saved progress through the real binary: a battle's reward killed at every durable write from
// its outcome to Home (a win, a loss and the tutorial's win) is in the balance once at the next
// start; balances out of the int range show clamped; a saved level out of the map's cities still
// plays; and a day of play with every balance and counter at the top of its range runs clean
// under the sanitizers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"
#include "engine/util/KillPoints.h"

namespace {

// Passing --seed here keeps RunBinary from adding its own default of 1.
std::vector<std::string> Args(const std::string& data, const std::string& script, std::vector<std::string> more,
                              const std::string& seed) {
  std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", script, "--seed", seed,
                                   "--ads-video-seconds", "1", "--time-url", "http://127.0.0.1:9/api/ip",
                                   "--time-backup-url", "http://127.0.0.1:9/api/ip", "--geo-url", "http://127.0.0.1:9/json"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each call with the same dir plays on the same dir/data, so a later call is a restart with the
// progress the earlier one saved. Scripts get separate names so that each stays on disk beside the
// data.
e2e::RunResult Play(const std::string& dir, const std::string& name, const std::string& script,
                   std::vector<std::string> more = {}, const std::string& seed = "7") {
  e2e::WriteFile(dir + "/" + name, script);
  return e2e::RunBouquet(Args(dir + "/data", dir + "/" + name, std::move(more), seed), 240);
}

// The variable reaches the game through the environment that the child process inherits. It is
// removed straight after the run, otherwise the restarts that follow would be killed as well.
e2e::RunResult RunKilled(const std::string& dir, const std::string& name, const std::string& script,
                         const std::string& killAfter, const std::string& seed) {
  ::setenv("BOUQUET_KILL_AFTER", killAfter.c_str(), 1);
  auto r = Play(dir, name, script, {}, seed);
  ::unsetenv("BOUQUET_KILL_AFTER");
  return r;
}

// Goes by the message in the combined output, not by the exit code, so a crash of another kind
// does not count as a planned kill.
bool WasKilled(const e2e::RunResult& r) { return r.output.find("BOUQUET_KILL_AFTER: killed") != std::string::npos; }

// Returns absent when the key or the whole store is missing. A value that is not a number, or does
// not fit an int, makes stoi throw.
int IntPref(const std::string& dir, const std::string& key, int absent) {
  std::optional<std::string> v = e2e::ReadPref(dir + "/data", key);
  return v ? std::stoi(*v) : absent;
}

// The result panel without the bonus, then Home and the map.
const std::string kToHome =
    "expect-log \"of user = \" 90\n"
    "press btnTxtNothanks 20\n"
    "press btnHome 10\n"
    "expect-scene Map 20\n"
    "wait 3\n";

// A level-0 match that seed 7 wins: a rented dress, free shoes and a lipstick.
const std::string kWin =
    "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nwait 4\n"
    "press btnClose\nwait 0.5\npress tab_1\npress thumb_101008\nwait 0.5\npress btnRent\nwait 3\n"
    "press tab_4\npress thumb_104003\nwait 0.5\npress btnGotoMakeup\nwait 0.5\n"
    "press tab_16\npress thumb_116003\nwait 0.5\npress btnBackDressUp\nwait 0.5\n"
    "press btnReview\nwait 0.5\npress btnSubmit\n" + kToHome;

// A level-0 match that seed 4 loses: a dress bought for 100, shoes rented, a lipstick.
const std::string kLoss =
    "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nwait 4\n"
    "press btnClose\nwait 0.5\npress tab_1\npress thumb_101008\nwait 0.5\n"
    "press panelShopItemCoin\npress panelShopItemCoin\nexpect-cash 900\nwait 0.5\n"
    "press btnReview\nwait 0.5\npress btnSubmit\nwait 0.5\npress btnBackToDressup\nwait 0.5\n"
    "press thumb_104004\nwait 0.5\npress btnRent\nwait 4\npress btnReview\nwait 0.5\npress btnSubmit\nwait 0.5\n"
    "press btnMakeup\nwait 0.5\npress tab_16\npress thumb_116003\nwait 0.5\npress btnBackDressUp\nwait 0.5\n"
    "press btnReview\nwait 0.5\npress btnSubmit\n" + kToHome;

// A new player: the day's bonus (300 cash), then the tutorial's match, which is always won.
const std::string kTutorialWin =
    "expect-scene Map 30\npress btnClaim\nwait 3\npress btnPlay\nwait 1\n"
    "expect-log \"Tutorial: the start spotlight\" 20\nwait 1\npress btnStart\n"
    "expect-scene Game 20\nwait 4\n"
    "press btnClose\nwait 1.5\npress thumb_132001\nwait 1\npress tab_1\nwait 1\npress thumb_101002\nwait 1\n"
    "press tab_4\nwait 1\npress thumb_104003\nwait 1\npress btnGotoMakeup\nwait 1.5\npress thumb_117002\nwait 1\n"
    "press btnBackDressUp\nwait 1.5\npress btnReview\nwait 1.5\npress btnSubmit\n" + kToHome;

const std::string kJustStart = "expect-scene Map 30\nwait 3\n";

// One battle to walk through. The seed belongs to the script, since the match's outcome depends on
// both, and cashBefore and reward must match what that script spends and earns.
struct KillCase {
  const char* name;
  const std::string* script;
  const char* seed;
  bool tutorial;
  int cashBefore;  // at the outcome
  int reward;
  bool win;
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillWalk : public ::testing::TestWithParam<KillCase> {};

// Each pass plays the whole match in a new folder with the kill set one write later: outcome:0,
// outcome:1 and so on. The walk ends at the first pass that reaches the script's end without being
// killed. After each pass two plain restarts check the balance.
TEST_P(KillWalk, KilledAtEveryWriteFromTheOutcomeToHome_RestartsWithTheRewardOnce) {
  if (!engine::killpoints::kAvailable) GTEST_SKIP() << "this build has no BOUQUET_KILL_AFTER";
  const KillCase& c = GetParam();
  bool killed = true;
  int n = 0;
  // The limit of 20 stops a walk that never gets through. The pass that survives still counts, so
  // n ends one above its index: kills at 0 and 1 and a clean run at 2 leave n at 3.
  for (; n < 20 && killed; ++n) {
    SCOPED_TRACE("outcome:" + std::to_string(n));
    std::string dir = e2e::FreshDir(std::string("saved_kill_") + c.name + "_" + std::to_string(n));
    // The tutorial case leaves FINISH_TUTORIAL unset so that the player counts as new; the other
    // cases skip the tutorial.
    if (c.tutorial) e2e::SeedPrefs(dir + "/data", {{"USER_NAME", "Ann"}});
    else e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
    auto r = RunKilled(dir, "match.txt", *c.script, "outcome:" + std::to_string(n), c.seed);
    killed = WasKilled(r);
    // A killed run may end with any exit code, but one that got through must have passed its whole
    // script.
    if (!killed) ASSERT_EQ(r.exitCode, 0) << r.output;
    // Killed before the outcome's write, the battle never finished: it pays nothing.
    int expected = c.cashBefore + (n == 0 ? 0 : c.reward);
    // For the win this expects 1000 at n = 0 and 1160 from n = 1 on; for the loss, 900 and then
    // 940. The game itself checks the amount, so a wrong balance shows as a non-zero exit code.
    auto next = Play(dir, "next.txt", kJustStart + "expect-cash " + std::to_string(expected) + "\n");
    ASSERT_EQ(next.exitCode, 0) << r.output << next.output;
    // The count of wins must agree with the money: 1 once a win's outcome is written, and 0 for a
    // loss or for a kill before that write.
    EXPECT_EQ(IntPref(dir, "won_match", 0), n > 0 && c.win ? 1 : 0);
    // A second restart catches a reward that the first one paid but did not mark as paid, which
    // would be added again here.
    auto further = Play(dir, "further.txt", kJustStart + "expect-cash " + std::to_string(expected) + "\n");
    ASSERT_EQ(further.exitCode, 0) << further.output;
  }
  // Still true only if all 20 passes were killed, in which case no run got as far as Home.
  EXPECT_FALSE(killed) << "the walk did not reach Home";
  EXPECT_GT(n, 2) << "the walk should cross the outcome's write";
}

// The loss starts from 900 because its script buys a dress for 100 out of 1000; the tutorial
// starts from 1300 because the day's bonus adds 300. The lambda turns the names into test name
// suffixes, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SavedProgressE2E, KillWalk,
                         ::testing::Values(KillCase{"win", &kWin, "7", false, 1000, 160, true},
                                           KillCase{"loss", &kLoss, "4", false, 900, 40, false},
                                           KillCase{"tutorial_win", &kTutorialWin, "7", true, 1300, 160, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header's two numbers as dump-ui writes them.
std::pair<std::string, std::string> HeaderNumbers(const std::string& dumpFile) {
  std::string cash, gem;
  std::string text = e2e::ReadFile(dumpFile);
  size_t at = 0;
  // Takes only lines that end in a newline, so a last line without one is ignored.
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    // With exceptions turned off, a bad line gives a discarded value that is not an object, and
    // the next check skips it.
    auto j = nlohmann::json::parse(text.substr(at, nl - at), nullptr, false);
    // Hidden objects are passed over, and the type of text is checked before it is read as a
    // string. If several visible objects share a name, the last one wins.
    if (!j.is_object() || !j.value("active", false) || !j.contains("text") || !j["text"].is_string()) continue;
    if (j.value("name", "") == "txtCash") cash = j["text"];
    if (j.value("name", "") == "txtGem") gem = j["text"];
  }
  return {cash, gem};
}

// Both seeded balances are above 2147483647, one by a wide margin and one at the top of 64 bits,
// and both must show as exactly that number. The log must still give the original values.
TEST(SavedProgressE2E, BalancesBeyondTheIntRange_ShowAtItsTop_AndAreLoggedOnce) {
  std::string dir = e2e::FreshDir("saved_wide_balances");
  std::string shot = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(shot);
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1},
                                 {"IsRewardPremium", "9999999999"},
                                 {"save_money_key", int64_t{1000000000000}},
                                 {"save_gem_key", int64_t{INT64_MAX}}});
  auto r = Play(dir, "start.txt",
               kJustStart + "dump-ui " + dir + "/ui.jsonl\nscreenshot " + shot + "/saved_wide_balances.png\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto [cash, gem] = HeaderNumbers(dir + "/ui.jsonl");
  EXPECT_EQ(cash, "2147483647");
  EXPECT_EQ(gem, "2147483647");
  std::string log = e2e::ReadFile(dir + "/data/bouquet.log");
  for (const char* line : {"Saved save_money_key is 1000000000000", "Saved save_gem_key is 9223372036854775807"}) {
    // Searching again from one character past the first match finds a repeat, so the second search
    // must come up empty.
    size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << line;
  }
}

// One level below the range and one above it: -5 must show as Lv.1 and 500 as Lv.200. Starting a
// match then proves that the corrected level is usable and not merely displayed.
TEST(SavedProgressE2E, ASavedLevelOutsideTheMap_IsReadAsItsNearestCity_AndPlays) {
  struct Case {
    int64_t saved;
    const char* badge;
    const char* logLine;
  } cases[] = {
      {-5, "Lv.1", "Saved save_lock_city is -5"},
      {500, "Lv.200", "Saved save_lock_city is 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    std::string dir = e2e::FreshDir("saved_level_" + std::to_string(c.saved));
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}, {"save_lock_city", c.saved}});
    // The focused city's popup, its Play, and the battle intro's start open a match.
    auto r = Play(dir, "play.txt",
                 "expect-scene Map 30\nwait 3\nexpect-text " + std::string(c.badge) +
                     "\npress btnPlay 10\npress btnStart 30\nexpect-scene Game 30\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = e2e::ReadFile(dir + "/data/bouquet.log");
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
    // The run can pass while the log still reports that no city is open, so that message is
    // checked for separately.
    EXPECT_EQ(log.find("none of them open"), std::string::npos) << log;
  }
}

// The balances and counters start at INT_MAX, so the bonus, the match reward and the spin each try
// to add to a full value. The cash is checked after each of the three, which shows the step where
// it moved.
TEST(SavedProgressE2E, ADayAtTheTopOfEveryRange_BonusMatchAndSpin_RunsCleanAndStaysThere) {
  std::string dir = e2e::FreshDir("saved_top_of_range");
  // The backslashes are meant to stay in the text: the wheel's JSON is stored as a string inside
  // the outer JSON, so its quotes must be escaped there.
  std::string wheel = R"({\"dailySpinRewardData\":[)";
  // Eight identical entries make the spin's prize the same wherever the wheel stops.
  for (int i = 0; i < 8; ++i) wheel += std::string(i ? "," : "") + R"({\"reward_type\":\"SOFT\",\"value\":100,\"ratio\":1})";
  wheel += "]}";
  e2e::WriteFile(dir + "/remote.json", "{\"daily_spin_wheel_data\": \"" + wheel + "\"}");
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1},
                                 {"save_money_key", INT_MAX},
                                 {"save_gem_key", INT_MAX},
                                 {"played_match", INT_MAX},
                                 {"won_match", INT_MAX},
                                 {"CURRENT_PERCENT_WIN", INT_MAX}});
  std::string top = std::to_string(INT_MAX);
  // kWin opens by waiting for the map, which has already happened here, so that first line is cut
  // off. Its dress is rented and its shoes are free, so no cash is spent and the balance should
  // stay at the top.
  auto r = Play(dir, "day.txt",
               "expect-scene Map 30\nwait 2.5\npress btnClaim\nwait 2\nexpect-cash " + top + "\n" +
                   kWin.substr(std::string("expect-scene Map 30\n").size()) +
                   "expect-cash " + top + "\n" +
                   "open-ui DailySpinWheelCanvas\nwait 1.5\npress btnSpin\nwait 8\npress btnClaim\nwait 1\n"
                   "expect-cash " + top + "\n",
               {"--remote-config", dir + "/remote.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The undefined behaviour sanitizer prints "runtime error" and by default lets the program go
  // on, so an exit code of 0 would not reveal an overflow.
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  // Reads the store after the game has ended, so a counter that wrapped round or dropped when
  // saved is caught even if the screen looked right.
  for (const char* key : {"save_money_key", "save_gem_key", "played_match", "won_match"})
    EXPECT_EQ(e2e::ReadPref(dir + "/data", key), top) << key;
}

}  // namespace
