// The first-play tutorial through the real binary: a new player led from the map through the
// first match to its submission, with a screenshot at every step (the target in the spotlight's
// hole); a saved level of 2 that skips it; a run stopped in the match that starts it again. The
// screenshots go to <build>/screenshots/tutorial_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/Run.h"

namespace {

std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir + "/tutorial_" + name + ".png";
}

std::vector<std::string> Args(const std::string& data, const std::string& script) {
  return {"--headless", "--data-dir", data, "--script", script, "--seed", "7",
          "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url", "http://127.0.0.1:9/api/ip",
          "--geo-url", "http://127.0.0.1:9/json"};
}

// The match's steps, each control pressed through the spotlight's hole, a screenshot after each.
std::string MatchSteps(const std::string& prefix) {
  std::string s;
  int n = 0;
  auto step = [&](const std::string& press, const std::string& name, const char* wait = "1") {
    s += "press " + press + "\nwait " + wait + "\n";
    ++n;
    s += "screenshot " + Shot(prefix + (n < 10 ? "0" : "") + std::to_string(n) + "_" + name) + "\n";
  };
  s += "expect-scene Game 20\nwait 4\n";
  s += "screenshot " + Shot(prefix + "00_task_popup") + "\n";
  step("btnClose", "hair", "1.5");
  step("thumb_132001", "dress_tab");
  step("tab_1", "dress");
  step("thumb_101002", "shoes_tab");
  step("tab_4", "shoes");
  step("thumb_104003", "go_to_makeup");
  step("btnGotoMakeup", "makeup", "1.5");
  step("thumb_117002", "back");
  step("btnBackDressUp", "preview", "1.5");
  step("btnReview", "submit", "1.5");
  s += "press btnSubmit\n"
       "expect-pref FINISH_TUTORIAL 1\n"
       "expect-pref IS_NEXT_LEVEL 1\n"
       "wait 1\n"
       "screenshot " + Shot(prefix + "11_after_submit") + "\n"
       "expect-log \"Tutorial: finished\"\n"
       // The battle: the first match is always won; the result panel, then home.
       "press btnTxtNothanks 30\n"
       "screenshot " + Shot(prefix + "12_result_panel") + "\n"
       "press btnHome 10\n"
       // On the map the vehicle flies to the next city.
       "expect-scene Map 30\n"
       "expect-log XXXX 20\n"
       "wait 1\n"
       "expect-pref save_lock_city 1\n"
       "expect-pref IS_NEXT_LEVEL absent\n"
       "screenshot " + Shot(prefix + "13_map_after_flight") + "\n";
  return s;
}

TEST(TutorialE2E, NewPlayer_IsLedThroughTheFirstMatch_ToItsSubmission) {
  for (const char* size : {"750x1334", "1080x2340", "1536x2048"}) {
    SCOPED_TRACE(size);
    std::string dir = e2e::FreshDir(std::string("tutorial_first_run_") + size);
    std::string data = dir + "/data";
    std::string prefix = std::string(size) + "_";
    e2e::WriteFile(dir + "/script.txt",
                   "expect-scene Map 30\n"
                   // The day's bonus comes first; its claim starts the map step.
                   "press btnClaim\n"
                   "wait 3\n"
                   "screenshot " + Shot(prefix + "a0_map_step") + "\n"
                   "press btnPlay\n"
                   "wait 1\n"
                   "screenshot " + Shot(prefix + "a1_intro_search") + "\n"
                   "expect-log \"Tutorial: the start spotlight\" 20\n"
                   "wait 1\n"
                   "screenshot " + Shot(prefix + "a2_start_step") + "\n"
                   "press btnStart\n" + MatchSteps(prefix + "b"));
    std::vector<std::string> args = Args(data, dir + "/script.txt");
    args.push_back("--size");
    args.push_back(size);
    auto r = e2e::RunBouquet(args, 300);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = e2e::ReadFile(data + "/bouquet.log");
    size_t at = 0;
    for (int step = 1; step <= 10; ++step) {
      std::string line = "Tutorial: step " + std::to_string(step);
      size_t found = log.find(line, at);
      ASSERT_NE(found, std::string::npos) << line << "\n" << log;
      at = found;
    }
  }
}

TEST(TutorialE2E, SavedLevelTwo_SkipsTheTutorial_AndTheHeaderTakesTaps) {
  std::string dir = e2e::FreshDir("tutorial_level2");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"save_lock_city", 2}});
  for (const char* size : {"750x1334", "1080x2340", "1536x2048"}) {
    SCOPED_TRACE(size);
    // The first run claims the day's bonus, which marks the tutorial finished; the others see the
    // map at once.
    e2e::WriteFile(dir + "/script.txt",
                   std::string("expect-scene Map 30\n") + (std::string(size) == "750x1334" ? "press btnClaim\n" : "") +
                       "wait 3\n"
                       "expect-pref FINISH_TUTORIAL 1\n"
                       "screenshot " + Shot(std::string(size) + "_c0_level2_map") + "\n"
                       "press btnSettings\n");
    std::vector<std::string> args = Args(data, dir + "/script.txt");
    args.push_back("--size");
    args.push_back(size);
    auto r = e2e::RunBouquet(args, 120);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
}

TEST(TutorialE2E, RunStoppedInTheMatch_LeavesItUnfinished_AndTheNextRunStartsAgain) {
  std::string dir = e2e::FreshDir("tutorial_relaunch");
  std::string data = dir + "/data";
  e2e::WriteFile(dir + "/first.txt",
                 "expect-scene Map 30\npress btnClaim\nwait 3\npress btnPlay\n"
                 "expect-log \"Tutorial: the start spotlight\" 20\nwait 1\npress btnStart\nwait 30\n");
  std::vector<std::string> args = Args(data, dir + "/first.txt");
  args.push_back("--exit-on-scene");
  args.push_back("Game");
  auto first = e2e::RunBouquet(args, 120);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(e2e::ReadPref(data, "FINISH_TUTORIAL"));

  e2e::WriteFile(dir + "/second.txt",
                 "expect-scene Map 30\nwait 3\n"
                 "screenshot " + Shot("d0_map_step_again") + "\n"
                 "expect-log \"TTT RunMapTutorial\"\n");
  auto second = e2e::RunBouquet(Args(data, dir + "/second.txt"), 120);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_FALSE(e2e::ReadPref(data, "FINISH_TUTORIAL"));
}

}  // namespace
