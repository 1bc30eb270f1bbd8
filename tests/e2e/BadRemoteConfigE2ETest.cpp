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

}  // namespace
