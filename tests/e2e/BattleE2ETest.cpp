// A match through the real binary up to the final battle: a level-0 match on topic 5 with a
// rented dress, free shoes and a lipstick, the battle, the result panel's x2 by video, the notice,
// the photo, the share and home. Screenshots go to <build>/screenshots/battle_e2e_*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"

namespace {
namespace fs = std::filesystem;

std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(dir);
  return dir + "/battle_e2e_" + name + ".png";
}

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::string text = e2e::ReadFile(path);
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    out.push_back(nlohmann::json::parse(text.substr(at, nl - at), nullptr, false));
  return out;
}

// The analytics events of that name.
std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (auto& e : lines)
    if (e.is_object() && e.value("service", "") == "analytics" && e.value("name", "") == name) out.push_back(e);
  return out;
}

// From the map into a level-0 match on topic 5, dressed in a rented dress and free shoes.
const std::string kDressOnTopic5 =
      "expect-scene Map 30\n"
      "start-match 5 0\n"
      "expect-scene Game 10\n"
      "wait 4\n"
      "press btnClose\nwait 0.5\n"
      "press tab_1\n"
      "press thumb_101008\nwait 0.5\n"
      "press btnRent\nwait 3\n"
      "press tab_4\n"
      "press thumb_104003\nwait 0.5\n";

TEST(BattleE2E, ALevel0Match_BattleResultX2PhotoShareAndHome) {
  std::string dir = e2e::FreshDir("battle_level0");
  std::string data = dir + "/data";
  std::string pictures = dir + "/pictures";
  fs::create_directories(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  // No daily bonus today: the cash starts at 1000.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  std::string script =
      kDressOnTopic5 +
      "press btnGotoMakeup\nwait 0.5\n"
      "press tab_16\n"
      "press thumb_116003\nwait 0.5\n"
      "press btnBackDressUp\nwait 0.5\n"
      "press btnReview\nwait 0.5\n"
      "press btnSubmit\n"
      "wait 2\n"
      "screenshot " + Shot("01_countdown") + "\n"
      "expect-log \"of user = \" 90\n"
      "screenshot " + Shot("02_winner") + "\n"
      // The win's 160 flies into the header, which shows it until the bar comes.
      "expect-text \"1160\" 20\n"
      "screenshot " + Shot("03a_reward_in_header") + "\n"
      "wait 4\n"
      "screenshot " + Shot("03_result_panel") + "\n"
      "press btnX2Reward\n"
      "wait 4\n"
      "expect-text \"You received\"\n"
      "screenshot " + Shot("04_bonus_notice") + "\n"
      "press btnCloseNotice\n"
      "wait 1.5\n"  // the bonus closes the panel by itself

      "screenshot " + Shot("05_button_box") + "\n"
      "press btnCapture\nwait 1\n"
      "press btnShare\n"
      "wait 2\n"
      "screenshot " + Shot("06_after_share") + "\n"
      // Before home: the map's flight consumes IS_NEXT_LEVEL. Seed 3 wins this match.
      "expect-log \"User win, reset percent win of user = 0\" 1\n"
      "expect-pref CURRENT_PERCENT_WIN 0\n"
      "expect-pref won_match 1\n"
      "expect-pref IS_NEXT_LEVEL 1\n"
      "press btnHome\n"
      "expect-scene Map 20\n";
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", dir + "/script.txt", "--seed", "3",
                                   "--ads-video-seconds", "1",
                                   "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                   "http://127.0.0.1:9/api/ip", "--geo-url", "http://127.0.0.1:9/json"};
  auto r = e2e::RunBouquet(args, 300);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string log = e2e::ReadFile(data + "/bouquet.log");
  ASSERT_NE(log.find("User win, reset percent win of user = 0"), std::string::npos) << log;

  // The win's 160 and the bonus of factor f (2 to 5): 1160 + 160 f.
  std::optional<std::string> cashText = e2e::ReadPref(data, "save_money_key");
  ASSERT_TRUE(cashText);
  int cash = std::stoi(*cashText), reward = 160;
  int f = (cash - 1160) / reward;
  EXPECT_EQ((cash - 1160) % reward, 0) << cash;
  EXPECT_GE(f, 2) << cash;
  EXPECT_LE(f, 5) << cash;

  // The photo in the album, the shared PNG, the share sheet's line and the events.
  std::vector<std::string> photos;
  for (auto& e : fs::directory_iterator(pictures + "/Bouquet")) photos.push_back(e.path().filename().string());
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].rfind("Bouquet_Capture1_", 0), 0u) << photos[0];
  EXPECT_EQ(photos[0].substr(photos[0].size() - 4), ".jpg");
  std::string jpeg = e2e::ReadFile(pictures + "/Bouquet/" + photos[0]);
  ASSERT_GE(jpeg.size(), 3u);
  EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
  std::string png = e2e::ReadFile(data + "/shared img.png");
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  int shares = 0;
  for (auto& line : Lines(data + "/opened.jsonl")) shares += line.is_object() && line.value("kind", "") == "share" && line.contains("subject");
  EXPECT_EQ(shares, 1) << e2e::ReadFile(data + "/opened.jsonl");
  auto events = Lines(data + "/events.jsonl");
  for (const char* name : {"x2_cash", "capture_result", "share_result"}) {
    auto found = Events(events, name);
    ASSERT_EQ(found.size(), 1u) << name;
    ASSERT_TRUE(found[0].contains("params") && found[0]["params"].contains("level")) << found[0].dump();
    EXPECT_EQ(found[0]["params"]["level"].get<double>(), 1.0) << name << " " << found[0].dump();
  }
}

// After the match the header has gone: the result panel's own shop and settings buttons open
// the shop, which then brings its own close and settings buttons, and a free offer's cross.
TEST(BattleE2E, ResultPanelWithoutHeader_OpensTheShopAndTheSettings) {
  std::string dir = e2e::FreshDir("battle_result_shop");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  const std::string shop = "DontDestroyOnLoad/LoadingController/Shop";
  std::string dump = dir + "/shop.jsonl", counting = dir + "/counting.jsonl";
  std::string script =
      kDressOnTopic5 +
      "press btnReview\nwait 0.5\n"
      "press btnSubmit\n"
      "wait 2\n"
      "press btnQuickSubmit 5\n"
      "expect-log \"of user = \" 90\n"
      "expect-text \"1160\" 20\n"
      "dump-ui " + counting + "\n"
      "press btnTxtNothanks 30\n"
      "wait 2\n"
      "press btnSetting\nwait 1\n"
      "press btnCloseSetting\nwait 1\n"
      "press btnShop\nwait 1\n"
      "screenshot " + Shot("07_shop_without_header") + "\n"
      "press btnShopSetting\nwait 1\n"
      "screenshot " + Shot("08_settings_over_shop") + "\n"
      "press btnCloseSetting\nwait 1\n"
      "click " + shop + "/contentPanel/adsBox/free_2/btnCloseOffer\nwait 0.5\n"
      "dump-ui " + dump + "\n"
      "press btnShopClose\nwait 1\n"
      "press btnHome\n"
      "expect-scene Map 20\n";
  e2e::WriteFile(dir + "/script.txt", script);
  // Seed 2 wins the battle, whose reward counts in to 1160.
  std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", dir + "/script.txt", "--seed", "2",
                                   "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                   "http://127.0.0.1:9/api/ip", "--geo-url", "http://127.0.0.1:9/json"};
  auto r = e2e::RunBouquet(args, 300);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // While the reward counts in, the blocker takes every tap; it is gone once the offer shows.
  auto blocker = [](const std::string& file) {
    for (auto& j : Lines(file))
      if (j.is_object() && j.value("path", "") == "Game/UICanvasMask/blocker") return j.value("active", false);
    return false;
  };
  EXPECT_TRUE(blocker(counting));
  EXPECT_FALSE(blocker(dump));
  std::string dumped = e2e::ReadFile(dump);
  EXPECT_NE(dumped.find(shop + "/contentPanel/adsBox/free_1\""), std::string::npos);
  EXPECT_EQ(dumped.find(shop + "/contentPanel/adsBox/free_2"), std::string::npos) << "the crossed offer is gone";
  EXPECT_EQ(Events(Lines(data + "/events.jsonl"), "shop_visit").size(), 1u);
  EXPECT_NE(r.output.find("Show ad full:Shop_Back"), std::string::npos) << r.output;
}

}  // namespace
