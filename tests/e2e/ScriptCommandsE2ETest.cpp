// The checking and pressing script commands against the real game: seeded saved values,
// the log, texts, presses during the map's arrival and the UI dump; and the failures a
// script writer meets, each with exit code 1 and a message that says what was there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

#include "e2e/Run.h"

namespace {

std::map<std::string, nlohmann::json> ReadDump(const std::string& file) {
  std::map<std::string, nlohmann::json> byPath;
  std::istringstream in(e2e::ReadFile(file));
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);  // throws (fails the test) on a line that is not JSON
    for (const char* key : {"path", "name", "active", "rect", "interactable", "taps", "covered_by"})
      EXPECT_TRUE(j.contains(key)) << key << " missing in " << line;
    byPath[j.at("path").get<std::string>()] = j;
  }
  return byPath;
}

TEST(ScriptCommandsE2E, SeededStoreLogTextsPressAndDumpOnTheRealGame) {
  std::string dir = e2e::FreshDir("script_commands");
  std::string data = dir + "/data";
  // Tutorial finished: its map step would cover the first city.
  e2e::SeedPrefs(data, {{"save_money_key", 750}, {"USER_NAME", "Ann Lee"}, {"e2e_volume", 0.1}, {"FINISH_TUTORIAL", 1}});
  e2e::WriteFile(dir + "/script.txt",
                 "# the loading screen, then the map as its clouds part\n"
                 "expect-text Loading 20\n"
                 "expect-log \"LoadScene_Complete: Map\" 60\n"
                 "expect-log LoadScene_Complete: Loading 0\n"
                 "expect-pref save_money_key 750\n"
                 "expect-pref USER_NAME \"Ann Lee\"\n"
                 "expect-pref e2e_volume 0.1\n"
                 "expect-pref LastUnixString absent\n"
                 "expect-cash 750\n"
                 "press veil\n"
                 "expect-text \"1. Paris\" 5\n"
                 "dump-ui " + dir + "/arriving.jsonl\n"
                 "wait 3\n"
                 "press btnClaim\n"  // the day's bonus comes first on the map
                 "wait 2\n"
                 "dump-ui " + dir + "/map.jsonl\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/script.txt", "--geo-url",
                            "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                            "http://127.0.0.1:9/api/ip"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Script: pressed DontDestroyOnLoad/WhiteCloud/clouds/veil"), std::string::npos) << r.output;

  // While the clouds part, their veil takes every tap.
  const std::string city = "Map/MapAssistant/CityPoint_0";
  auto arriving = ReadDump(dir + "/arriving.jsonl");
  ASSERT_TRUE(arriving.count(city)) << e2e::ReadFile(dir + "/arriving.jsonl");
  EXPECT_EQ(arriving[city]["covered_by"], "DontDestroyOnLoad/WhiteCloud/clouds/veil");

  // The first city's marker (a world object with a tap area), under the camera's centre line.
  auto map = ReadDump(dir + "/map.jsonl");
  const auto& marker = map[city];
  EXPECT_EQ(marker["name"], "CityPoint_0");
  EXPECT_EQ(marker["active"], true);
  EXPECT_TRUE(marker["covered_by"].is_null());
  const auto& rect = marker["rect"];
  EXPECT_NEAR(rect["x"].get<double>() + rect["w"].get<double>() / 2, 375, 1);
  EXPECT_GT(rect["w"].get<double>(), 60);
  EXPECT_EQ(map["DontDestroyOnLoad/WhiteCloud"]["active"], false);
  EXPECT_EQ(map["DontDestroyOnLoad/LoadingController/waitingObj/box/label"]["text"], "Please wait");
  EXPECT_EQ(map["DontDestroyOnLoad/LoadingController/waitingObj/box/label"]["active"], false);
}

// dump-ui's taps says what press would do: the make-up bar waits below the screen, active and
// uncovered, yet none of its thumbnails takes a tap; the dress bar's do.
TEST(ScriptCommandsE2E, DumpTaps_AgreesWithPress) {
  std::string dir = e2e::FreshDir("script_dump_taps");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  const std::string game = "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nwait 4\npress btnClose\nwait 0.5\n"
                           "press tab_1\nwait 0.5\n";
  auto run = [&](const std::string& name, const std::string& script) {
    e2e::WriteFile(dir + "/" + name + ".txt", script);
    return e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/" + name + ".txt", "--seed", "7",
                            "--geo-url", "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip",
                            "--time-backup-url", "http://127.0.0.1:9/api/ip"});
  };
  auto r = run("dump", game + "dump-ui " + dir + "/game.jsonl\npress thumb_101008\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto dump = ReadDump(dir + "/game.jsonl");
  const std::string thumbs = "Game/GameUI/MakeUpBar/Panel/Thumbs/Content/";
  std::string hidden;
  for (const auto& [path, row] : dump) {
    bool makeUpThumb = path.starts_with(thumbs) && path.find('/', thumbs.size()) == std::string::npos;
    if (!makeUpThumb) continue;
    EXPECT_EQ(row["active"], true) << path;
    EXPECT_TRUE(row["covered_by"].is_null()) << path;
    EXPECT_EQ(row["taps"], false) << path;
    hidden = row["name"];
  }
  ASSERT_FALSE(hidden.empty()) << "no make-up thumbnail in the dump";
  EXPECT_EQ(dump.at("Game/GameUI/DressBar/Panel/Thumbs/Content/thumb_101008")["taps"], true);
  EXPECT_EQ(dump.at("Game/GameUI/DressBar/Panel/Thumbs/Content/thumb_101008/frame")["taps"], false);

  auto refused = run("press", game + "press " + hidden + " 1\n");
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("no object named " + hidden + " can be pressed"), std::string::npos) << refused.output;
  auto clicked = run("click", game + "click " + thumbs + hidden + "\n");
  EXPECT_EQ(clicked.exitCode, 1) << clicked.output;
  EXPECT_NE(clicked.output.find("click: " + thumbs + hidden + ": not on an active canvas"), std::string::npos)
      << clicked.output;
}

TEST(ScriptCommandsE2E, FailuresExitWithOneAndSayWhatWasThere) {
  struct Case {
    std::string script;
    std::vector<std::string> mentions;
  };
  // The day's bonus is claimed first where its panel would cover the map.
  const std::string arrived = "expect-scene Map 60\nwait 3\n";
  const std::string map = arrived + "press btnClaim\nwait 2\n";
  const Case cases[] = {
      // Two objects named x (the ads' close crosses), both hidden.
      {map + "press x 1\n",
       {"no object named x can be pressed within 1 s",
        "DontDestroyOnLoad/IronSourceController/btnCloseRewardAdsCanvas/btnCloseRewardAds/x (inactive)",
        "DontDestroyOnLoad/IronSourceController/btnCloseAdFullCanvas/btnCloseAdFull/x (inactive)"}},
      {map + "press btnNowhere 1\n", {"no object is named btnNowhere within 1 s (open scenes: Map, DontDestroyOnLoad)"}},
      // The battle intro's start button waits switched off until a Play.
      {map + "press btnStart 1\n",
       {"no object named btnStart can be pressed within 1 s", "Map/MapUIAssistant/UIBattleModel/main/tfMain/btnStart (inactive)"}},
      {map + "press cityIcon 1\n", {"Map/MapAssistant/CityPoint_0/icons/cityIcon (neither a UI object nor a collider)"}},
      {map + "expect-log \"of user = \" 1\n", {"no log line contains \"of user = \" within 1 s", "LoadScene_Complete: Map"}},
      {map + "expect-text \"Play now\" 1\n", {"no visible text contains \"Play now\""}},
      {arrived + "expect-pref save_money_key 5 0\n", {"expected saved save_money_key \"5\" within 0 s, the store holds no such key"}},
      {map + "type Bella\n", {"no input field has the focus"}},
      {"expect-log \"never closed\n", {"a double quote is not closed"}},
  };
  std::string dir = e2e::FreshDir("script_failures");
  int i = 0;
  for (const auto& c : cases) {
    std::string script = dir + "/s" + std::to_string(i) + ".txt";
    e2e::WriteFile(script, c.script);
    auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/d" + std::to_string(i++), "--script", script,
                              "--geo-url", "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip",
                              "--time-backup-url", "http://127.0.0.1:9/api/ip"});
    EXPECT_EQ(r.exitCode, 1) << c.script << r.output;
    for (const auto& m : c.mentions) EXPECT_NE(r.output.find(m), std::string::npos) << m << "\n" << r.output;
  }
}

TEST(ScriptCommandsE2E, HelpListsTheScriptCommands) {
  auto r = e2e::RunBouquet({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* command : {"press NAME", "type TEXT", "dump-ui FILE", "expect-pref KEY", "expect-log TEXT", "expect-text TEXT"})
    EXPECT_NE(r.output.find(command), std::string::npos) << command;
}

}  // namespace
