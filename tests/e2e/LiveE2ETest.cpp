// The daily missions and the daily spin through the real binary: a loopback time service, a
// seeded saved store and remote mission and wheel data; a script skips, claims, opens the gift,
// doubles it, spins once free and twice by video, and the store holds every reward once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Run.h"
#include "e2e/TimeServer.h"

namespace {

using e2e::TimeServer;

// A JSON text as a JSON string value.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  // A quote gets a backslash and a line break becomes a space, so {"a":1} comes out as
  // "{\"a\":1}". Backslashes pass through as they are, so the text must not hold any; the mission
  // and wheel texts have none. The line breaks in the missions lie between JSON tokens, where a
  // space means the same.
  for (char c : text) q += c == '"' ? std::string("\\\"") : c == '\n' ? std::string(" ") : std::string(1, c);
  return q + "\"";
}

// The day has to match the seeded DAY_OF_MISSION of 1. The first mission starts without progress
// and needs one video to be skipped; the second is complete from the start, because 100 points are
// seeded and 100 are required.
constexpr const char* kMissions = R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
  {"missionType":"WIN_XXX_MATCHES","require":1,"rewardValue":60,"rewardType":"SOFT","numberOfAds":1,
   "title":{"en":"Win 1 match","vi":"Thắng 1 trận","zh":"赢得1场比赛","pt":"Vença 1 partida","fr":"Gagne 1 match","es":"Gana 1 partida"}},
  {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":3,"rewardType":"HARD","numberOfAds":2,
   "title":{"en":"Collect 100 points","vi":"Thu thập 100 điểm","zh":"收集100分","pt":"Junte 100 pontos","fr":"Récolte 100 points","es":"Reúne 100 puntos"}}]}]})";

TEST(LiveE2E, MissionsGiftAndSpinsPayEachRewardOnce) {
  // This is 10:00 UTC, which leaves 14 hours of the day. A few seconds have passed when the
  // missions open, so the script expects 13h 59m. The server must live until the run is over, and
  // as a local of the test it does.
  TimeServer server(1767261600);
  std::string dir = e2e::FreshDir("live");
  std::string data = dir + "/data";
  // LastUnixString lies 3600 seconds before the server's time, on the same UTC day, so the day
  // check finds no new day and the seeded progress stays. The far-off IsRewardPremium keeps the
  // daily bonus away, which would otherwise change the cash.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1},
                        {"IsRewardPremium", "9999999999"},
                        {"LastUnixString", "1767258000"},
                        {"DAY_OF_MISSION", 1},
                        {"IsStartNewMission", 1},
                        {"COLLECT_XXX_POINTS", 100}});
  std::string wheel = R"({"dailySpinRewardData":[)";
  // All eight sectors pay the same 100 with equal ratios, so the total does not depend on where
  // the wheel stops. The comma goes before every entry but the first.
  for (int i = 0; i < 8; ++i) wheel += std::string(i ? "," : "") + R"({"reward_type":"SOFT","value":100,"ratio":1})";
  wheel += "]}";
  // Both remote values are strings that contain JSON, not nested objects, which is why each text
  // is quoted first.
  e2e::WriteFile(dir + "/remote.json", "{\"daily_mission_data\": " + Quoted(kMissions) +
                                           ", \"daily_spin_wheel_data\": " + Quoted(wheel) + "}");
  const std::string dm = "Map/DMControllerCanvas/";
  // Both cards have a btnClaimEnable, so the clicks on them need the full path; a button name
  // alone would not say which card is meant.
  const std::string cards = dm + "views/availableContent/msContent/";
  const std::string gift = dm + "secretRewardPanel/";
  const std::string spin = "Map/DailySpinWheelCanvas/";
  const std::string shots = dir + "/";
  // Checks with a 0.1 limit sit directly after a tap to show that the store changes at once,
  // before any animation ends. The waits after a video spin are 9.5 instead of the free spin's 8,
  // as the one-second video plays first.
  std::vector<std::string> script = {
      "expect-scene Map 30",
      // The day check asks the time service once the remote values are in; its answer and the
      // rebuild of today's list follow within a few seconds.
      "expect-log TTT Get time from",
      "wait 3",
      "open-ui DMControllerCanvas",
      "wait 1.5",
      "expect-text 13h 59m",
      "screenshot " + shots + "missions.png",
      "click " + cards + "card_WIN_XXX_MATCHES/btnSkip",
      "expect-log Desktop ad: closed after the reward 5",
      "wait 0.2",
      "expect-pref WIN_XXX_MATCHESMS_ADS_PROGRESS 1",
      "click " + cards + "card_WIN_XXX_MATCHES/btnClaimEnable",
      // The claim and its cash are stored at the tap, before the coin lands.
      "expect-pref save_money_key 1060 0.1",
      "wait 1",
      "click " + cards + "card_COLLECT_XXX_POINTS/btnClaimEnable",
      "wait 1",
      "press btnClaimEnable",
      "wait 0.5",
      "press btnOpen",
      "wait 5.3",
      "expect-text \"5\"",
      "screenshot " + shots + "gift.png",
      "press btnX2",
      "wait 2",
      "expect-pref save_gem_key 43",
      "press btnNoThank",
      "wait 0.6",
      "screenshot " + shots + "notice.png",
      "press btnOk",
      "wait 0.3",
      "press btnClose",
      "wait 1",
      "open-ui DailySpinWheelCanvas",
      "wait 1.5",
      "press btnSpin",
      "expect-pref IsSpineAvalable present 0.1",
      "wait 8",
      "screenshot " + shots + "spin_reward.png",
      "press btnClaim",
      "wait 0.5",
      "press btnWatchAdToSpin",
      "wait 9.5",
      "press btnClaim",
      "wait 0.5",
      "press btnWatchAdToSpin",
      "wait 9.5",
      "press btnClaim",
      "wait 0.5",
      "expect-text No spins left today",
      "screenshot " + shots + "spin_out.png",
      "press btnBack",
      "wait 1",
      "expect-pref NUM_OF_AD_TO_SPIN 0",
  };
  std::string text;
  for (auto& line : script) text += line + "\n";
  e2e::WriteFile(dir + "/script.txt", text);
  // The time, backup time and location requests all go to the local server, so the countdown does
  // not depend on the real clock or on a network.
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--remote-config", dir + "/remote.json", "--time-url",
                            server.Url("/api/ip"), "--time-backup-url", server.Url("/api/ip"), "--geo-url",
                            server.Url("/json"), "--ads-video-seconds", "1", "--script", dir + "/script.txt"},
                           180);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Script finished"), std::string::npos) << r.output;
  // The store is read after the process has ended. Cash is the starting 1000, plus 60 for the
  // first mission, plus three spins of 100, which makes 1360; a spin paid twice would show as
  // 1460.
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), "1360");
  // The second mission pays 3 gems and the doubled gift pays 10, on top of a starting 30.
  EXPECT_EQ(e2e::ReadPref(data, "save_gem_key"), "43");
  EXPECT_EQ(e2e::ReadPref(data, "WIN_XXX_MATCHESMS_ADS_PROGRESS"), "1");
  EXPECT_EQ(e2e::ReadPref(data, "SECERT_GIFT"), "2");
  EXPECT_EQ(e2e::ReadPref(data, "SECERT_GIFTMS_REWARDED"), "1");
  EXPECT_EQ(e2e::ReadPref(data, "NUM_OF_AD_TO_SPIN"), "0");
  // Only the presence of the key is checked, not its value.
  EXPECT_TRUE(e2e::ReadPref(data, "IsSpineAvalable").has_value());
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  // The name is searched for together with its quotes, so a longer event name that contains it
  // does not count. A failure prints the name that was not found.
  for (const char* name : {"dailytask_popup_open", "dailytask_claim_task", "dailytask_claim_secret_gift",
                           "dailyspin_open_popup", "dailyspin_click_spin", "dailyspin_click_get_more_spin"})
    EXPECT_NE(events.find(std::string("\"") + name + "\""), std::string::npos) << name;
}

}  // namespace
