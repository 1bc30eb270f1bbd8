// A whole match through the real binary: from the map into topic 5, the task popup, a dress
// bought with cash (tapped twice), the missing-clothes popup, shoes rented by video, the
// no-make-up popup, a lipstick, the submission, the battle and home from its box; then a topic
// that has no task, and the photo-permission popup. The runs leave screenshots in <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"

namespace {

std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir + "/match_" + name + ".png";
}

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::string text = e2e::ReadFile(path);
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    out.push_back(nlohmann::json::parse(text.substr(at, nl - at), nullptr, false));
  return out;
}

// Analytics events of that name (with that item when given).
int Count(const std::vector<nlohmann::json>& events, const std::string& name, const std::string& item = "") {
  int n = 0;
  for (auto& e : events) {
    if (!e.is_object() || e.value("service", "") != "analytics" || e.value("name", "") != name) continue;
    if (!item.empty() && (!e.contains("params") || e["params"].value("item", "") != item)) continue;
    ++n;
  }
  return n;
}

std::vector<std::string> Args(const std::string& data, const std::string& script, const std::string& seed = "7") {
  return {"--headless", "--data-dir", data, "--script", script, "--seed", seed, "--ads-video-seconds", "2",
          "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url", "http://127.0.0.1:9/api/ip",
          "--geo-url", "http://127.0.0.1:9/json"};
}

TEST(MatchE2E, AWholeMatchOnTopic5_BuysRentsAndSubmits_ThenBattlesAndGoesHome) {
  std::string dir = e2e::FreshDir("match_topic5");
  std::string data = dir + "/data";
  // No daily bonus today: the cash figures are the starting 1000.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  e2e::WriteFile(dir + "/script.txt",
                 "expect-scene Map 30\n"
                 "start-match 5 0\n"
                 "expect-scene Game 10\n"
                 "wait 4\n"
                 "screenshot " + Shot("01_task_popup") + "\n"
                 "press btnClose\nwait 0.5\n"
                 "press tab_1\n"
                 "press thumb_101008\nwait 0.5\n"
                 "screenshot " + Shot("02_cash_panel") + "\n"
                 "press panelShopItemCoin\n"
                 "press panelShopItemCoin\n"
                 "expect-cash 900\n"
                 "wait 0.5\n"
                 "press btnReview\nwait 0.5\n"
                 "screenshot " + Shot("03_preview") + "\n"
                 "press btnSubmit\nwait 0.5\n"
                 "screenshot " + Shot("04_missing_clothes") + "\n"
                 "press btnBackToDressup\nwait 0.5\n"
                 "press thumb_104004\nwait 0.5\n"
                 "screenshot " + Shot("05_gem_panel") + "\n"
                 "press btnRent\n"
                 "wait 4\n"
                 "screenshot " + Shot("06_rental_countdown") + "\n"
                 "press btnReview\nwait 0.5\n"
                 "press btnSubmit\nwait 0.5\n"
                 "screenshot " + Shot("07_no_makeup") + "\n"
                 "press btnMakeup\nwait 0.5\n"
                 "press tab_16\n"
                 "press thumb_116003\nwait 0.5\n"
                 "screenshot " + Shot("08_makeup") + "\n"
                 "press btnBackDressUp\nwait 0.5\n"
                 "press btnReview\nwait 0.5\n"
                 "press btnSubmit\nwait 0.5\n"
                 "screenshot " + Shot("09_after_submit") + "\n"
                 // The battle, its result panel without the bonus, and home from the box.
                 "expect-log \"of user = \" 90\n"
                 "press btnTxtNothanks 20\n"
                 "press btnHome 10\n"
                 "expect-scene Map 20\n"
                 "expect-pref UnlockItem1101008 1\n"
                 "expect-pref RENT_KEY_104004 present\n");
  // Seed 4 deals the topic's first task and loses the battle.
  auto r = e2e::RunBouquet(Args(data, dir + "/script.txt", "4"), 240);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::string log = e2e::ReadFile(data + "/bouquet.log");
  size_t at = 0;
  for (const char* line : {"TTT 5", "Show ad full:back_makeup is turn off:False", "Submit look: task 51, score ",
                           "Show ad full:back_home is turn off:False", "LoadScene_Complete: Map"}) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "after position " << at << ": " << line << "\n" << log;
    at = found + 1;
  }
  auto events = Lines(data + "/events.jsonl");
  EXPECT_EQ(Count(events, "buy_item_cash"), 1);
  EXPECT_EQ(Count(events, "buy_item_cash", "101008"), 1);
  EXPECT_EQ(Count(events, "normal_buy_item_ad"), 1);
  EXPECT_EQ(Count(events, "normal_buy_item_ad", "104004"), 1);
  int submits = 0;
  for (auto& e : events)
    if (e.is_object() && e.value("name", "") == "ui_button_click" && e.contains("params") &&
        e["params"].value("ui_button_click", "") == "Game_submit")
      ++submits;
  EXPECT_EQ(submits, 1);
  // 900 after the dress; the lost battle pays the loser's 40.
  ASSERT_NE(log.find("Bot win,Current percent 100% Win of user = "), std::string::npos);
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), "940");

  // A topic without a task gives way to the map instead of waiting behind the cloud.
  e2e::WriteFile(dir + "/again.txt", "expect-scene Map 30\nstart-match 99 0\nwait 5\nexpect-scene Map\n");
  auto again = e2e::RunBouquet(Args(data, dir + "/again.txt"), 120);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("Match: no task for topic 99"), std::string::npos) << again.output;
}

TEST(MatchE2E, StartMatch_OnlyFromTheMap) {
  std::string dir = e2e::FreshDir("match_not_from_map");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nstart-match 5 0\n");
  auto r = e2e::RunBouquet(Args(data, dir + "/script.txt"), 120);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("a match starts from the Map, and the open scene is Game"), std::string::npos) << r.output;
}

// Right after the map loads, its opening still focuses the current city (3) and opens its popup,
// which sets the level; the match plays the level it was given all the same.
TEST(MatchE2E, StartMatchRightAfterTheMapLoads_PlaysTheLevelItWasGiven) {
  std::string dir = e2e::FreshDir("match_level_given");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}, {"save_lock_city", 3}});
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map 30\nstart-match 5 7\nexpect-scene Game 20\nexpect-text Lv.8 10\n");
  auto r = e2e::RunBouquet(Args(data, dir + "/script.txt"), 120);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The opening ran to its popup before the match began.
  size_t click = r.output.find("Map_city_click");
  ASSERT_NE(click, std::string::npos) << r.output;
  EXPECT_LT(click, r.output.find("LoadScene_Complete: Game")) << r.output;
}

TEST(MatchE2E, PermissionPopup_OpensTheAppSettingsPage) {
  std::string dir = e2e::FreshDir("match_permission");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  e2e::WriteFile(dir + "/script.txt",
                 "expect-scene Map 30\nstart-match 5 0\nexpect-scene Game 10\nwait 4\npress btnClose\nwait 0.5\n"
                 "open-game-popup pUPermission\nwait 0.3\n"
                 "screenshot " + Shot("10_permission") + "\n"
                 "press btnGotoSetting\nwait 0.6\n"
                 "press btnClose\nwait 0.3\n");
  auto r = e2e::RunBouquet(Args(data, dir + "/script.txt"), 120);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  bool asked = false;
  for (auto& line : Lines(data + "/opened.jsonl"))
    if (line.is_object() && line.value("kind", "") == "app_settings" &&
        line.value("target", "") == "package:com.bouquet.weddingdressup")
      asked = true;
  EXPECT_TRUE(asked);
}

}  // namespace
