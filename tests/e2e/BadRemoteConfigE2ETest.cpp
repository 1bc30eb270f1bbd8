// Remote configuration sources a new user might point the game at by mistake: the boot refuses
// them with one line and reaches the map on the built-in values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Run.h"

namespace {

int CountLines(const std::string& output, const std::string& part) {
  int n = 0;
  for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + part.size())) ++n;
  return n;
}

TEST(BadRemoteConfigE2E, AnEndlessOrHugeSourceIsRefusedAndTheMapOpensOnBuiltInValues) {
  std::string dir = e2e::FreshDir("remote_bad");
  // 3 MB of valid JSON that would set the starting cash.
  e2e::WriteFile(dir + "/huge.json", R"({"default_cash": 500, "pad": ")" + std::string(3 << 20, 'x') + "\"}");
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map 30\nexpect-cash 1000\n");
  for (const std::string& source : std::vector<std::string>{"/dev/urandom", dir + "/huge.json"}) {
    SCOPED_TRACE(source);
    auto r = e2e::RunBouquet({"--headless", "--data-dir", e2e::FreshDir("remote_bad_data"), "--remote-config", source,
                              "--geo-url", "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip",
                              "--time-backup-url", "http://127.0.0.1:9/api/ip", "--script", dir + "/script.txt"},
                             60);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, "Remote config " + source + ": refused, it is larger than 1 MB"), 1) << r.output;
    EXPECT_NE(r.output.find("LoadScene_Complete: Map"), std::string::npos);
  }
}

// Values that parse but cannot be used: each keeps its built-in value with one line, and a
// wheel whose segments all pay nothing gives way to the packed wheel, which pays.
TEST(BadRemoteConfigE2E, OutOfRangeValuesAndAWheelThatPaysNothingFallBackToTheBuiltInOnes) {
  std::string dir = e2e::FreshDir("remote_wild");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  const std::string wheel =
      R"({\"dailySpinRewardData\":[{\"reward_type\":\"SOFT\",\"value\":-101,\"ratio\":1},)"
      R"({\"reward_type\":\"HARD\",\"value\":-501,\"ratio\":1},{\"reward_type\":\"SOFT\",\"value\":0,\"ratio\":1},)"
      R"({\"reward_type\":\"SOFT\",\"value\":null,\"ratio\":1}]})";
  e2e::WriteFile(dir + "/remote.json", R"({"default_cash": -1e9, "default_gem": -1e9, "item_soft_price_ratio": 1e300,)"
                                       R"( "daily_spin_num_of_ad_to_spin": -1, "daily_spin_wheel_data": ")" + wheel + "\"}");
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map 30\nexpect-cash 1000\nopen-ui DailySpinWheelCanvas\nwait 1.5\n"
                                      "expect-text 500\nscreenshot " + dir + "/wheel.png\npress btnSpin\nwait 8\n"
                                      "press btnClaim\nwait 0.5\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--remote-config", dir + "/remote.json", "--geo-url",
                            "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                            "http://127.0.0.1:9/api/ip", "--script", dir + "/script.txt"},
                           90);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"RemoteConfig: default_cash = -1e+09 is out of range (0 to 10000000); the built-in 1000 stays",
                           "RemoteConfig: default_gem = -1e+09 is out of range",
                           "RemoteConfig: item_soft_price_ratio = 1e+300 is out of range",
                           "RemoteConfig: daily_spin_num_of_ad_to_spin = -1 is out of range",
                           "daily_spin_wheel_data: dailySpinRewardData[0]: value -101 pays nothing; segment skipped",
                           "daily_spin_wheel_data: dailySpinRewardData[3]: value 0 pays nothing",
                           "daily_spin_wheel_data has no usable segment; using the packed wheel"})
    EXPECT_EQ(CountLines(r.output, line), 1) << line << "\n" << r.output;
  EXPECT_EQ(r.output.find("No spins left today"), std::string::npos);
  // The free spin was used, and it paid: cash or gems above the built-in start.
  EXPECT_TRUE(e2e::ReadPref(data, "IsSpineAvalable").has_value());
  int cash = std::stoi(e2e::ReadPref(data, "save_money_key").value_or("1000"));
  int gems = std::stoi(e2e::ReadPref(data, "save_gem_key").value_or("30"));
  EXPECT_TRUE(cash > 1000 || gems > 30) << cash << " cash, " << gems << " gems";
  EXPECT_EQ(e2e::ReadPref(data, "NUM_OF_AD_TO_SPIN"), "2");
}

}  // namespace
