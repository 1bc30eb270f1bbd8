// The voting scene and the likes on the map through the real binary, on a seeded saved store.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "e2e/Run.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::string Script(const std::vector<std::string>& lines) {
  std::string text;
  for (auto& line : lines) text += line + "\n";
  return text;
}

// Two visits: the tutorial and ten likes, then ten dislikes; each visit pays the whole road.
TEST(VotingE2E, TwoVisitsPayTheRoadTwice) {
  std::string dir = e2e::FreshDir("voting");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  // Each visit starts once the map's clouds have parted, as the map's vote button would.
  std::vector<std::string> lines = {"expect-scene Map 30", "wait 3", "load-scene Voting", "press btnFinishTutorial 10",
                                    "wait 0.5"};
  for (int i = 0; i < 10; ++i) lines.push_back("press btnLike 15");
  lines.insert(lines.end(), {"expect-text Thanks for voting 15", "screenshot " + dir + "/finish.png", "press btnBackToMap",
                             "expect-scene Map 20", "wait 3", "load-scene Voting"});
  for (int i = 0; i < 10; ++i) lines.push_back("press btnDislike 15");
  lines.insert(lines.end(), {"expect-text Thanks for voting 15", "press btnBackToMap", "expect-scene Map 20",
                             "expect-pref save_money_key 2120", "expect-pref save_gem_key 58"});
  e2e::WriteFile(dir + "/script.txt", Script(lines));
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/script.txt"}, 240);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), "2120");
  EXPECT_EQ(e2e::ReadPref(data, "save_gem_key"), "58");
  EXPECT_EQ(e2e::ReadPref(data, "FINISH_VOTE_TUT"), "1");
  EXPECT_EQ(Count(r.output, "Show ad full: is turn off:False"), 2) << r.output;
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  EXPECT_EQ(Count(events, "\"vote_like\""), 10);
  EXPECT_EQ(Count(events, "\"vote_dislike\""), 10);
  EXPECT_EQ(Count(events, "\"vote_exit\""), 2);
}

// The run's automatic scan over four piles half a day old, and the welcome-back claim.
TEST(LikesE2E, WelcomeBackClaimPaysThePilesAndRestartsThem) {
  std::string dir = e2e::FreshDir("likes");
  std::string data = dir + "/data";
  // The game's clock is the local wall clock.
  std::time_t start = std::time(nullptr);
  std::tm local{};
  localtime_r(&start, &local);
  int64_t now = static_cast<int64_t>(start) + local.tm_gmtoff;
  std::vector<std::pair<std::string, e2e::PrefValue>> rows = {
      {"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}, {"finish_tut_reaction", 1}, {"save_lock_city", 5}};
  for (int i = 0; i <= 5; ++i) rows.push_back({"star_key_of_level" + std::to_string(i), 1});
  for (int i = 1; i <= 4; ++i) {
    rows.push_back({"REACT_TIME" + std::to_string(i), now - 43200});
    rows.push_back({"MAX_REACT" + std::to_string(i), 9000});
  }
  e2e::SeedPrefs(data, rows);
  e2e::WriteFile(dir + "/script.txt", Script({"expect-scene Map 30", "press btnClaim 30", "expect-pref save_money_key 1600",
                                              "screenshot " + dir + "/claimed.png", "wait 2", "key v",
                                              "expect-log Total react "}));
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/script.txt"}, 180);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), "1600");
  int total = std::stoi(e2e::ReadPref(data, "save_total_react_key").value_or("0"));
  EXPECT_GE(total, 18000);
  EXPECT_LE(total, 18029);
  for (int i = 1; i <= 4; ++i) {
    auto t = e2e::ReadPref(data, "REACT_TIME" + std::to_string(i));
    ASSERT_TRUE(t) << i;
    EXPECT_GE(std::stoll(*t), now) << i;
  }
}

}  // namespace
