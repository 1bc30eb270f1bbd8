// The profile, the social pages, reminders, sign-in and more games through the real binary:
// a seeded player picks an avatar, renames herself, opens two social pages and two games.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "e2e/Run.h"

namespace {

// A missing file reads as an empty string and so gives an empty list, while a line that is not
// valid JSON throws and fails the calling test. Blank lines are skipped because parsing one would
// throw too.
std::vector<nlohmann::json> ReadLines(const std::string& file) {
  std::vector<nlohmann::json> out;
  std::istringstream in(e2e::ReadFile(file));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// All three lookups point at the loopback address, so the runs do not depend on outside servers or
// on their answers.
const std::vector<std::string> kOffline = {"--geo-url", "http://127.0.0.1:9/json", "--time-url",
                                           "http://127.0.0.1:9/api/ip", "--time-backup-url", "http://127.0.0.1:9/api/ip"};

// Only the script is rewritten on each call; dir/data is left as it is, so a second call with the
// same dir starts from what the first run saved. The caller writes remote.json beforehand.
e2e::RunResult RunProfile(const std::string& dir, const std::string& script) {
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless",      "--data-dir",      dir + "/data", "--device-packages",
                                   "com.instagram.android", "--remote-config", dir + "/remote.json",
                                   "--script",        dir + "/script.txt"};
  args.insert(args.end(), kOffline.begin(), kOffline.end());
  return e2e::RunBouquet(args);
}

TEST(ProfileE2E, AvatarNameSocialPagesMoreGamesRemindersAndSignIn) {
  std::string dir = e2e::FreshDir("profile");
  std::string data = dir + "/data";
  // Seeding has to come before the run that reads it. The name's length matters as well: the
  // script clears "Ann" with exactly three backspaces before it types Bella.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 9}, {"USER_NAME", "Ann"},
                        {"IsRewardPremium", "9999999999"}});
  e2e::WriteFile(dir + "/remote.json", R"({"is_show_more_game": true})");
  // The tap on avatar_5 comes after avatar_4, yet the saved avatar must still be 4, so the second
  // tap must not change the choice. Pressing icon_3 between the two downloads switches to another
  // game, which is why two different links are expected.
  auto r = RunProfile(dir,
               "expect-scene Map 60\n"
               "wait 4\n"
               "tap 62 66\n"
               "wait 2\n"
               "click Map/Profile/pu/btnChooseAvatar\n"
               "wait 0.5\n"
               "click Map/Profile/chooser/cells/avatar_4\n"
               "click Map/Profile/chooser/cells/avatar_5\n"
               "expect-pref USER_AVATAR 4\n"
               "click Map/Profile/chooser/btnClose\n"
               "wait 0.5\n"
               "click Map/Profile/pu/ipfUserName\n"
               "key backspace\n"
               "key backspace\n"
               "key backspace\n"
               "type Bella\n"
               "key return\n"
               "expect-pref USER_NAME Bella\n"
               "wait 0.5\n"
               "click Map/Profile/pu/btnFacebook\n"
               "wait 1\n"
               "click Map/SocialsWebview/btnClose\n"
               "click Map/Profile/pu/btnInstagram\n"
               "wait 9\n"
               "click Map/Profile/pu/btnClose\n"
               "wait 1\n"
               "click Map/MapUIAssistant/HUD/MapHUD/rightUI/btnMoreGame\n"
               "wait 1\n"
               "press btnDownload\n"
               "press icon_3\n"
               "wait 1\n"
               "press btnDownload\n");
  // Stops here on failure, because the checks below read files that a finished run leaves behind.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Margin top: 90"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("xxx Rechieve done with no error"), std::string::npos);
  EXPECT_NE(r.output.find("[GPGS] Authentication success."), std::string::npos);
  EXPECT_EQ(e2e::ReadPref(data, "AddNotification_2"), "1");
  EXPECT_EQ(e2e::ReadPref(data, "USER_NAME"), "Bella");
  EXPECT_EQ(e2e::ReadPref(data, "USER_AVATAR"), "4");

  std::vector<std::string> opened;
  // A record without a kind or target turns into blank text instead of throwing, so it shows up as
  // a mismatch in the comparison.
  for (auto& line : ReadLines(data + "/opened.jsonl")) opened.push_back(line.value("kind", "") + " " + line.value("target", ""));
  // Comparing the whole list fixes the order and the number of openings: an extra, missing or
  // repeated one fails.
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "web_view https://example.com/bouquet/facebook",
                        "link instagram://user?username=bouquet.example",
                        "link https://play.google.com/store/apps/details?id=com.bouquetstudio.petalbakery",
                        "link https://example.com/tinytailor/android",
                    }))
      << e2e::ReadFile(data + "/opened.jsonl");

  // Reads the file anew on each call, so it serves both runs. Without a "scheduled" entry it
  // returns an empty list, which fails the comparison.
  auto channelsOf = [&data] {
    auto file = nlohmann::json::parse(e2e::ReadFile(data + "/notifications.json"));
    std::vector<std::string> channels;
    for (auto& n : file["scheduled"]) channels.push_back(n["channel"]);
    return channels;
  };
  const std::vector<std::string> expected = {"10000", "10001", "10002", "10003", "10004", "10005", "10006"};
  EXPECT_EQ(channelsOf(), expected);

  // A second start schedules nothing more.
  auto again = RunProfile(dir, "expect-scene Map 60\nwait 1\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // Had the second start added its own seven, the list would hold fourteen entries and differ.
  EXPECT_EQ(channelsOf(), expected);
}

}  // namespace
