// The world map through the real binary: a fresh player's map and a far drag, a seeded win that
// flies to the next city and raises the level, the last city won, a saved level off the map, and
// the map's screens written to <build>/screenshots/map_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"

namespace {

// Today's daily bonus claimed long ahead: the map opens without its panel.
const std::pair<std::string, e2e::PrefValue> kBonusClaimed{"IsRewardPremium", "4102444800"};

const std::vector<std::string> kOffline = {"--geo-url", "http://127.0.0.1:9/json", "--time-url",
                                           "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                           "http://127.0.0.1:9/api/ip"};

e2e::RunResult Play(const std::string& dir, const std::string& script) {
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt"};
  args.insert(args.end(), kOffline.begin(), kOffline.end());
  return e2e::RunBouquet(args);
}

std::string Screens() {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(MapE2E, FreshPlayer_SeesTheMapAndDragsFarAway) {
  std::string dir = e2e::FreshDir("map_fresh");
  std::string drag = "drag 650 667 100 667 0.5\n";
  auto r = Play(dir, "expect-scene Map 30\nwait 3\nscreenshot " + dir + "/map.png\n" + drag + drag + drag + drag + drag +
                         "screenshot " + dir + "/far.png\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::file_size(dir + "/map.png") > 10000);
  EXPECT_TRUE(std::filesystem::file_size(dir + "/far.png") > 10000);
}

// A first run: the daily bonus holds back the focus and the tutorial's map step; its claim
// starts both, and the map then follows the player's drags.
TEST(MapE2E, FreshPlayer_ClaimsTheBonusThenTheMapFocusesAndFollowsDrags) {
  std::string dir = e2e::FreshDir("map_fresh_claim");
  std::string shots = Screens();
  for (const char* name : {"map_fresh", "map_fresh_claimed", "map_far"}) std::remove((shots + "/" + name + ".png").c_str());
  std::string drag = "drag 650 667 100 667 0.5\n";
  auto r = Play(dir, "expect-scene Map 30\nwait 3\nscreenshot " + shots + "/map_fresh.png\npress btnClaim 5\n"
                     "expect-log \"TTT RunMapTutorial\" 10\nexpect-log Map_city_click 5\nwait 1\nscreenshot " +
                         shots + "/map_fresh_claimed.png\n" + drag + drag + drag + drag + drag + "wait 0.5\nscreenshot " +
                         shots + "/map_far.png\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : {"map_fresh", "map_fresh_claimed", "map_far"})
    EXPECT_TRUE(std::filesystem::file_size(shots + "/" + name + ".png") > 10000) << name;
  // Before the claim nothing was focused or started.
  size_t claim = r.output.find("Script: pressed");
  ASSERT_NE(claim, std::string::npos) << r.output;
  EXPECT_EQ(r.output.rfind("Map_city_click", claim), std::string::npos) << r.output;
  EXPECT_EQ(r.output.rfind("TTT RunMapTutorial", claim), std::string::npos) << r.output;
}

TEST(MapE2E, SeededWinAtFour_FliesToFiveAndSavesIt) {
  std::string dir = e2e::FreshDir("map_win");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"save_lock_city", 4},
                        {"IS_NEXT_LEVEL", 1},
                        {"IS_OLD_PLAY_LEVEL", 1},
                        {"SHOW_OUT_LEVEL", 1},
                        {"FINISH_TUTORIAL", 1}});
  auto r = Play(dir,
                "expect-scene Map 30\nexpect-log XXXX 20\nwait 1\nexpect-pref save_lock_city 5\n"
                "expect-pref IS_NEXT_LEVEL absent\nexpect-pref IS_OLD_PLAY_LEVEL absent\n"
                "expect-pref SHOW_OUT_LEVEL absent\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "pass level 5")) << r.output;
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  EXPECT_TRUE(Has(events, R"("name":"pass_lv5","params":{},"service":"social")")) << events;
}

TEST(MapE2E, SeededLastCityWon_ShowsComingSoonOnceAndKeepsTheLevel) {
  std::string dir = e2e::FreshDir("map_out");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"save_lock_city", 199}, {"IS_NEXT_LEVEL", 1}, {"FINISH_TUTORIAL", 1}, kBonusClaimed});
  auto r = Play(dir,
                "expect-scene Map 30\nexpect-pref SHOW_OUT_LEVEL 1 5\nwait 5\nexpect-pref save_lock_city 199\n"
                "expect-pref IS_NEXT_LEVEL present\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(Has(r.output, "XXXX")) << r.output;
  EXPECT_TRUE(Has(r.output, "Map_city_click")) << r.output;  // the last city is focused
}

TEST(MapE2E, SeededLevelOffTheMap_ShowsTheLastCityAndKeepsTheStoredValue) {
  std::string dir = e2e::FreshDir("map_off");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"save_lock_city", 250}, {"FINISH_TUTORIAL", 1}, kBonusClaimed});
  auto r = Play(dir, "expect-scene Map 30\nexpect-text \"200. \" 5\nwait 3\nexpect-pref save_lock_city 250\n"
                     "press btnClose\nwait 1\npress CityPoint_199\nwait 1\nexpect-text \"Level 200\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "Saved save_lock_city is 250, outside 0..199; read as 199")) << r.output;
  EXPECT_TRUE(Has(r.output, "Script: pressed Map/MapAssistant/CityPoint_199")) << r.output;
  // The focus opened the last city's popup, and the press opened it again after its close.
  size_t first = r.output.find("Map_city_click");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Map_city_click", first + 1), std::string::npos) << r.output;
}

// One object's row of a dump-ui file.
nlohmann::json DumpRow(const std::string& file, const std::string& path) {
  std::istringstream in(e2e::ReadFile(file));
  for (std::string line; std::getline(in, line);)
    if (auto j = nlohmann::json::parse(line); j.at("path") == path) return j;
  return nullptr;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The camera follows a drag one to one, so the world point under the finger stays put; a drag
// begun on a city still pans the map and leaves its popup shut.
TEST(MapE2E, DragFromACity_PansTheMapAndOpensNoPopup) {
  std::string dir = e2e::FreshDir("map_drag_city");
  e2e::SeedPrefs(dir + "/data", {{"save_lock_city", 3}, {"FINISH_TUTORIAL", 1}, kBonusClaimed});
  auto r = Play(dir, "expect-scene Map 30\nexpect-log Map_city_click 10\nwait 1\npress btnClose\nwait 1\ndump-ui " + dir +
                         "/before.jsonl\ndrag 375 923 375 700 0.5\nwait 1.5\ndump-ui " + dir + "/after.jsonl\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Count(r.output, "Map_city_click"), 1) << r.output;
  const std::string city = "Map/MapAssistant/CityPoint_3";
  nlohmann::json before = DumpRow(dir + "/before.jsonl", city), after = DumpRow(dir + "/after.jsonl", city);
  ASSERT_TRUE(before.is_object() && after.is_object()) << e2e::ReadFile(dir + "/before.jsonl");
  // The drag starts on the marker and takes it up with the map.
  const auto& was = before["rect"];
  EXPECT_TRUE(was["x"] <= 375 && 375 <= was["x"].get<double>() + was["w"].get<double>() && was["y"] <= 923 &&
              923 <= was["y"].get<double>() + was["h"].get<double>())
      << was;
  EXPECT_LT(after["rect"]["y"].get<double>(), was["y"].get<double>() - 150) << after;
}

// The screens a player sees on the map (looked at by hand; the test only makes them).
TEST(MapE2E, Screens) {
  std::string shots = Screens();
  struct Run {
    std::string name;
    std::vector<std::pair<std::string, e2e::PrefValue>> seed;
    std::string script;
  };
  const std::vector<Run> runs = {
      {"map_level30_dragged",
       {{"save_lock_city", 30}, {"FINISH_TUTORIAL", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\ndrag 150 400 650 900 0.5\nwait 1\nscreenshot " + shots + "/map_level30_dragged.png\n"},
      {"map_flight",
       {{"save_lock_city", 4}, {"IS_NEXT_LEVEL", 1}, {"FINISH_TUTORIAL", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 2.05\nscreenshot " + shots + "/map_stamp.png\nwait 1.25\nscreenshot " + shots +
           "/map_framed.png\nwait 1.1\nscreenshot " + shots + "/map_flying.png\nexpect-log XXXX 10\nwait 1.5\nscreenshot " +
           shots + "/map_arrived.png\n"},
      {"map_long_flight",
       {{"save_lock_city", 27}, {"IS_NEXT_LEVEL", 1}, {"FINISH_TUTORIAL", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 4.6\nscreenshot " + shots + "/map_long_flight.png\nexpect-log XXXX 10\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    std::string dir = e2e::FreshDir(run.name);
    e2e::SeedPrefs(dir + "/data", run.seed);
    auto r = Play(dir, run.script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  for (const char* name : {"map_level30_dragged", "map_stamp", "map_framed", "map_flying", "map_arrived", "map_long_flight"})
    EXPECT_TRUE(std::filesystem::exists(shots + "/" + name + ".png")) << name;
}

}  // namespace
