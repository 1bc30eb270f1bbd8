/*
 * Launches the real binary with good and bad command lines and scripts, and judges each run by its
 * exit code and its text. The codes form a contract: 0 for a run that ends as asked, 1 for a
 * script that fails while being read or played, 2 for options refused with the usage text. Runs
 * that get as far as the game are given fresh data folders, so no saved state passes between them.
 */
#include <gtest/gtest.h>

#include "e2e/Run.h"

namespace {

TEST(CommandLine, HeadlessBootReachesTheMapAndLogsIt) {
  std::string data = e2e::FreshDir("boot");
  auto r = e2e::RunBouquet({"--headless", "--exit-on-scene", "Map", "--data-dir", data});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(e2e::ReadFile(data + "/bouquet.log").find("LoadScene_Complete: Map"), std::string::npos);
}

TEST(CommandLine, BadOptionsExitWithUsage) {
  struct Case { std::vector<std::string> args; std::string mentions; };
  // Serves two cases: the folder itself as a script path, and a file name inside it that was never
  // created.
  const std::string folder = e2e::FreshDir("bad_options");
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--size", "12by4"}, "--size"},
      {{"--seed", "-3"}, "--seed"},
      // A script that cannot be played is refused before the game starts.
      {{"--headless", "--script", folder}, "the script " + folder + " is a folder"},
      {{"--headless", "--script", folder + "/missing.txt"}, "the script " + folder + "/missing.txt does not exist"},
  };
  for (const auto& c : cases) {
    auto r = e2e::RunBouquet(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: bouquet"), std::string::npos);
  }
}

TEST(CommandLine, ScriptExpectationsPassAndFail) {
  std::string dir = e2e::FreshDir("script");
  e2e::WriteFile(dir + "/good.txt", "# boots to the map\nexpect-scene Map\nwait 0.5\n");
  e2e::WriteFile(dir + "/bad.txt", "expect-scene Voting 3\n");
  e2e::WriteFile(dir + "/typo.txt", "wiat 1\n");

  auto good = e2e::RunBouquet({"--headless", "--data-dir", dir + "/d1", "--script", dir + "/good.txt"});
  EXPECT_EQ(good.exitCode, 0) << good.output;

  auto bad = e2e::RunBouquet({"--headless", "--data-dir", dir + "/d2", "--script", dir + "/bad.txt"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("expected scene Voting"), std::string::npos) << bad.output;

  // A misspelt command gives 1, not 2, because the script file itself exists and the options are
  // valid.
  auto typo = e2e::RunBouquet({"--headless", "--data-dir", dir + "/d3", "--script", dir + "/typo.txt"});
  EXPECT_EQ(typo.exitCode, 1);
  EXPECT_NE(typo.output.find("unknown command 'wiat'"), std::string::npos) << typo.output;
}

// The 1abc case guards against parsers that stop at the first bad character and would read it as
// 1.
TEST(CommandLine, ScriptSecondsMustBePlainNumbers) {
  // nan or inf would wait forever; text would silently become zero.
  const char* lines[] = {"wait nan", "wait inf", "wait abc", "wait 1abc", "wait -1", "expect-scene Map abc",
                         "expect-scene Map nan"};
  std::string dir = e2e::FreshDir("script-seconds");
  int i = 0;
  for (const char* line : lines) {
    std::string script = dir + "/s" + std::to_string(i) + ".txt";
    e2e::WriteFile(script, std::string(line) + "\n");
    // The increment happens after the script name was built, so script s0 runs with data folder
    // d0, s1 with d1 and so on.
    auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/d" + std::to_string(i++), "--script", script}, 30);
    EXPECT_EQ(r.exitCode, 1) << line;
    EXPECT_NE(r.output.find("takes"), std::string::npos) << line << "\n" << r.output;
  }
}

// With neither a script nor an exit scene, the frame count is the only stop requested, and
// reaching it counts as success.
TEST(CommandLine, FramesLimitStopsTheRun) {
  auto r = e2e::RunBouquet({"--headless", "--frames", "5", "--data-dir", e2e::FreshDir("frames")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
