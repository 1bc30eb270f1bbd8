// Dressing the model through the real binary: tabs and thumbnails by name, what is worn and
// its score, make-up and the preview, and the first-play tutorial's rules. Each run also
// leaves screenshots of the screens it passes in <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/Run.h"

namespace {

// The folder is made while the script text is still being put together, so it exists before the
// binary has to save a picture there. Making a folder that is already present is not an error, so
// each call can do it.
std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir + "/dressup_" + name + ".png";
}

TEST(DressupE2E, DressingTask11_WearsScoresAndTestsTheLook) {
  std::string dir = e2e::FreshDir("dressup_task11");
  std::string data = dir + "/data";
  // With the tutorial marked as finished, the other tabs open. The task 51 test seeds nothing, and
  // its tabs stay locked.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  // The expected scores follow the outfit as it changes. The dress 101012 gives 90 and keeps its
  // place at 90 when the top 102001 is put on over it with 150, so hiding a piece does not take it
  // off. The dress 101013 is worn at 285 but never bought, and opening tab_4 leaves slot 1 empty.
  e2e::WriteFile(dir + "/script.txt",
                 "expect-scene Map 60\n"
                 "open-game 11\n"
                 "press btnClose\nwait 0.6\n"  // the task popup
                 "screenshot " + Shot("01_start_task11") + "\n"
                 "press thumb_132001\nwait 0.5\n"
                 "expect-worn 32 132001 160\n"
                 "press tab_1\npress thumb_101012\nwait 0.5\n"
                 "expect-worn 1 101012 90\n"
                 "screenshot " + Shot("02a_dress_worn") + "\n"
                 "press tab_2\npress thumb_102001\nwait 0.5\n"
                 "expect-worn 2 102001 150\n"
                 "expect-worn 1 101012 90\n"
                 "screenshot " + Shot("02b_dress_hidden_under_top") + "\n"
                 "press tab_3\npress thumb_103004\nwait 0.5\n"
                 "press tab_1\npress thumb_101013\nwait 0.5\n"
                 "expect-worn 1 101013 285\n"
                 "screenshot " + Shot("03_price_view") + "\n"
                 "press tab_4\n"
                 "expect-worn 1 none\n"
                 "press thumb_104010\nwait 0.5\n"
                 "press btnGotoMakeup\nwait 0.5\n"
                 "press thumb_140001\nwait 0.5\n"
                 "expect-worn 40 140001 32\n"
                 "screenshot " + Shot("05_face_view") + "\n"
                 // The screens beyond the checks: the ornament under two hairstyles, the preview.
                 "press btnBackDressUp\nwait 0.6\n"
                 "press tab_19\npress thumb_119001\nwait 0.5\n"
                 "press tab_32\npress thumb_132016\nwait 0.5\npress thumb_132001\nwait 0.5\n"
                 "screenshot " + Shot("04a_ornament_masked_by_132001") + "\n"
                 "press thumb_132016\nwait 0.5\n"
                 "screenshot " + Shot("04b_ornament_not_masked_by_132016") + "\n"
                 "press btnReview\nwait 0.5\n"
                 "screenshot " + Shot("06_preview") + "\n");
  // The script waits after taps that change the screen, because the next line looks for objects by
  // name and needs them to be there.
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/script.txt"}, 240);
  // A failed script ends the test here, since the log checks below mean little for a run that
  // stopped halfway. The output is printed to show which step failed.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Updating item at index 0/10"), std::string::npos);
  EXPECT_NE(r.output.find("Haptics: selection"), std::string::npos);
  // The comparison with npos is turned round here: this message must not appear anywhere in the
  // run.
  EXPECT_EQ(r.output.find("Position Wrong"), std::string::npos);
}

TEST(DressupE2E, TutorialTask51_KeepsAWornItem_AndItsTabsStayLocked) {
  std::string dir = e2e::FreshDir("dressup_task51");
  // The second press on thumb_132003 would take the hair off if a tap toggled it, so the unchanged
  // 180 shows that the tutorial keeps it on. After the tap on the locked tab, the third press can
  // find the thumbnail only while the hair list is still open.
  e2e::WriteFile(dir + "/script.txt",
                 "expect-scene Map 60\n"
                 "open-game 51\n"
                 "press btnClose\nwait 0.6\n"
                 "press thumb_132003\nwait 0.5\n"
                 "press thumb_132003\nwait 0.5\n"
                 "expect-worn 32 132003 180\n"
                 // A tap on the locked dress tab (tab_1, centred at 460, 324) changes nothing: the
                 // hair is still listed. press and click refuse a locked tab, so it is a plain tap.
                 "tap 460 324\nwait 0.5\n"
                 "press thumb_132003\nwait 0.5\n"
                 "expect-worn 32 132003 180\n"
                 "screenshot " + Shot("08_tutorial_task51") + "\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt"}, 240);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Position Wrong"), std::string::npos);
}

TEST(DressupE2E, OpenGame_OpensEachRolesTask_AndRefusesAnUnknownOne) {
  std::string dir = e2e::FreshDir("dressup_roles");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  // The unknown task comes last, so tasks 41 and 61 have already been opened and pictured when the
  // script meets the step that must fail.
  e2e::WriteFile(dir + "/script.txt",
                 "expect-scene Map 60\n"
                 "open-game 41\npress btnClose\nwait 0.6\n"
                 "screenshot " + Shot("07_task41") + "\n"
                 "open-game 61\npress btnClose\nwait 0.6\n"
                 "screenshot " + Shot("07_task61") + "\n"
                 "open-game 999\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--script", dir + "/script.txt"}, 240);
  // Failure is the expected result here. Exit code 1 alone does not tell which step failed, so the
  // log must also show both good tasks as ready and name 999 as the missing one.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Match: task 41 ready"), std::string::npos);
  EXPECT_NE(r.output.find("Match: task 61 ready"), std::string::npos);
  EXPECT_NE(r.output.find("open-game: there is no task 999"), std::string::npos) << r.output;
}

}  // namespace
