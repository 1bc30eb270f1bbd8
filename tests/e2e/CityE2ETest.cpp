// Playing a city through the real binary: the popup's Play, the battle intro's search and roulette,
// Start loading "Game" with the match counted, and the first win flying on to the next city; a
// content folder whose first city offers no open topic; and the HUD's, popup's, level page's and
// intro's screens written to <build>/screenshots/city_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/Run.h"

namespace fs = std::filesystem;

namespace {

const std::pair<std::string, e2e::PrefValue> kBonusClaimed{"IsRewardPremium", "4102444800"};
const std::vector<std::string> kOffline = {"--geo-url", "http://127.0.0.1:9/json", "--time-url",
                                           "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                           "http://127.0.0.1:9/api/ip"};

e2e::RunResult Play(const std::string& dir, const std::string& script, std::vector<std::string> extra = {}) {
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt"};
  args.insert(args.end(), kOffline.begin(), kOffline.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return e2e::RunBouquet(args, 240);
}

std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(dir);
  return dir + "/city_" + name + ".png";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh player (tutorial done) claims the day's bonus, plays the first city, dresses a ready
// look, wins the battle (seed 4 wins it) and flies on to the second city.
TEST(CityE2E, MainRoad_PlayDressWinAndFlyToTheNextCity) {
  std::string dir = e2e::FreshDir("city_main_road");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  auto r = Play(dir,
                "expect-scene Map 30\n"
                "wait 3\n"
                "press btnClaim\n"  // the first day's bonus holds the city's popup back
                "wait 3\n"
                "expect-text \"Level 1\" 5\n"
                "press btnPlay\n"
                "expect-pref IS_OLD_PLAY_LEVEL 1\n"
                "wait 10\n"
                "press btnStart\n"
                "expect-scene Game 10\n"
                "expect-pref played_match 1\n"
                "expect-pref IS_OLD_PLAY_LEVEL 1\n"
                // Seed 4 deals task 27: a free dress, free shoes and a lipstick make a ready look.
                "wait 3\n"
                "press btnClose\nwait 1\n"
                "press tab_1\npress thumb_101020\nwait 0.5\n"
                "press tab_4\npress thumb_104016\nwait 0.5\n"
                "press btnGotoMakeup\nwait 0.5\n"
                "press tab_16\npress thumb_116003\nwait 0.5\n"
                "press btnBackDressUp\nwait 0.5\n"
                "press btnReview\nwait 0.5\n"
                "press btnSubmit\n"
                "expect-log \"of user = \" 90\n"
                "expect-log \"User win, reset percent win of user = 0\" 1\n"
                "expect-text \"Level 1 complete!\" 20\n"
                "wait 4\n"
                "press btnTxtNothanks\nwait 2\n"
                "press btnHome\n"
                "expect-scene Map 30\n"
                "expect-log XXXX 20\n"
                "wait 2\n"
                "expect-pref save_lock_city 1\n"
                "expect-pref IS_NEXT_LEVEL absent\n"
                "expect-text \"Versailles\" 5\n"
                "screenshot " + Shot("arrived") + "\n",
                {"--seed", "4", "--ads-video-seconds", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "Script: pressed Map/MapUIAssistant/HUD/CityContentBoxController/CityContentBox_1/tfMain/btnPlay"))
      << r.output;
  EXPECT_TRUE(Has(r.output, "Map_btn_show_battle_panel")) << r.output;
  EXPECT_TRUE(Has(r.output, "Result ")) << r.output;
  EXPECT_TRUE(Has(r.output, "Map_start_game_click")) << r.output;
  EXPECT_TRUE(Has(r.output, "LoadScene_Complete: Game")) << r.output;
  EXPECT_TRUE(Has(r.output, "pass level 1")) << r.output;
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  EXPECT_TRUE(Has(events, R"("name":"play_new_level","params":{"level":1.0})")) << events;
}

// The level page moves the camera to a passed city and opens its popup; the focus button then
// brings back the furthest city's.
TEST(CityE2E, LevelPageRowOpensItsCity_TheFocusButtonBringsBackTheCurrentOne) {
  std::string dir = e2e::FreshDir("city_level_page_focus");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 3}, kBonusClaimed});
  auto r = Play(dir,
                "expect-scene Map 30\n"
                "wait 3\n"
                "expect-text \"Level 4\" 5\n"
                "press btnLevelPage\n"
                "wait 1\n"
                "expect-text \"2. \"\n"
                "press level_1\n"
                "wait 2\n"
                "expect-text \"Play again\"\n"
                "press btnClose\n"
                "wait 1\n"
                "press btnFocus\n"
                "wait 2\n"
                "expect-text \"Win here to fly to the next city!\"\n"
                "press btnPlay\n"
                "expect-log \"Result \" 20\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  EXPECT_TRUE(Has(events, R"("name":"level_open_level","params":{"level":2})")) << events;
  EXPECT_TRUE(Has(events, R"("name":"play_new_level","params":{"level":4.0})")) << events;
}

// The bottom bar's vote button takes the player to the voting scene behind the clouds.
TEST(CityE2E, VoteButton_LoadsVoting) {
  std::string dir = e2e::FreshDir("city_vote");
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, kBonusClaimed});
  auto r = Play(dir, "expect-scene Map 30\nwait 3\npress btnVote\nexpect-scene Voting 15\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "Script: pressed Map/MapUIAssistant/HUD/BottomBar/bar/btnVote")) << r.output;
}

// City 0 of this content offers only topics that are not open at level 1 (or not in this region):
// its Play says why and the map stays usable.
TEST(CityE2E, CityWithoutAnOpenTopic_PlayLogsWhyAndTheMapStaysUsable) {
  fs::path pack = fs::path(BOUQUET_BUILD_DIR) / "Assets";
  ASSERT_TRUE(fs::exists(pack / "cms_ry58/levels.json")) << "this build has no asset pack";
  std::string dir = e2e::FreshDir("city_no_open_topic");
  fs::path content = fs::path(dir) / "content";
  fs::create_directories(content);
  fs::copy(pack, content / "Assets", fs::copy_options::recursive | fs::copy_options::create_hard_links);
  fs::path levels = content / "Assets/cms_ry58/levels.json";
  std::string text = e2e::ReadFile(levels.string());
  size_t first = text.find("\"topics\"");
  ASSERT_NE(first, std::string::npos);
  size_t open = text.find('[', first), close = text.find(']', open);
  text.replace(open, close - open + 1, R"(["6", "7", "17"])");
  fs::remove(levels);  // a hard link: the pack's own file stays as it is
  e2e::WriteFile(levels.string(), text);

  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 1}, kBonusClaimed});
  auto r = Play(dir,
                "expect-scene Map 30\nwait 3\n"
                "press btnLevelPage\nwait 1\npress level_0\nwait 2\n"
                "expect-text \"Level 1\"\n"
                "press btnPlay\n"
                "expect-log \"none of them open at level 1\" 5\n"
                "wait 1\n"
                "press btnClose\nwait 1\n"
                "press CityPoint_0\nwait 1.5\n"
                "expect-text \"Play again\"\n"
                "press btnLevelPage\nwait 1\n",
                {"--assets", content.string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "the intro closes and the map stays")) << r.output;
  EXPECT_TRUE(Has(r.output, "Script: pressed Map/MapAssistant/CityPoint_0")) << r.output;
  EXPECT_FALSE(Has(r.output, "Result ")) << r.output;
}

// The screens a player meets on the way (looked at by hand; the test only makes them).
TEST(CityE2E, Screens) {
  struct Run {
    std::string name;
    std::vector<std::pair<std::string, e2e::PrefValue>> seed;
    std::string script;
  };
  const std::vector<Run> runs = {
      {"current",
       {{"FINISH_TUTORIAL", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\nscreenshot " + Shot("popup_current") + "\n"},
      {"try_again",
       {{"FINISH_TUTORIAL", 1}, {"IS_OLD_PLAY_LEVEL", 1}, {"save_lock_city", 3}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\nscreenshot " + Shot("popup_try_again") + "\n"},
      {"passed",
       {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 12}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\npress btnLevelPage\nwait 1\nscreenshot " + Shot("level_page") +
           "\npress level_11\nwait 2\nscreenshot " + Shot("popup_passed") + "\n"},
      {"tooltip",
       {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\npress btnMoreGame\nwait 0.5\nscreenshot " + Shot("more_games_tooltip") + "\n"},
      {"intro",
       {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\npress btnPlay\nwait 1.6\nscreenshot " + Shot("intro_search") +
           "\nexpect-log \"Result \" 10\nwait 5\nscreenshot " + Shot("intro_settled") +
           "\npress card_5\nwait 0.5\nscreenshot " + Shot("intro_topic_tooltip") +
           "\ntap 375 200\nwait 0.5\nclick Map/MapUIAssistant/UIBattleModel/main/topicBox/card_1/btnChange\nwait 0.8\n"
           "screenshot " + Shot("change_topic") + "\n"},
      {"intro_mid",
       {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 59}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\npress btnPlay\nexpect-log \"Result \" 10\nwait 2.5\nscreenshot " +
           Shot("intro_mid_roulette") + "\nwait 5\nscreenshot " + Shot("intro_mid_settled") + "\n"},
      {"coming_soon",
       {{"FINISH_TUTORIAL", 1}, {"save_lock_city", 199}, {"IS_NEXT_LEVEL", 1}, kBonusClaimed},
       "expect-scene Map 30\nwait 3\nscreenshot " + Shot("coming_soon") + "\npress btnOk\nwait 1\nscreenshot " +
           Shot("coming_soon_button") + "\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    std::string dir = e2e::FreshDir("city_screens_" + run.name);
    e2e::SeedPrefs(dir + "/data", run.seed);
    auto r = Play(dir, run.script, {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  for (const char* name : {"popup_current", "popup_try_again", "level_page", "popup_passed", "more_games_tooltip",
                           "intro_search", "intro_settled", "intro_topic_tooltip", "change_topic", "intro_mid_roulette",
                           "intro_mid_settled", "coming_soon",
                           "coming_soon_button"})
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
}

}  // namespace
