// The settings popup and the developer panel through the real game: the header's settings
// button on a seeded map, a lasting sound switch, the developer button that the default build
// does not have, a build with the panel (bouquet_devpanel: main.cpp as
// -DBOUQUET_DEVELOPER_PANEL=ON compiles it), the option itself, and the screens at three sizes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "e2e/Run.h"

namespace {
namespace fs = std::filesystem;

// Added to every run by Play, so that the location and time lookups go to this machine and the
// results do not depend on the network.
const std::vector<std::string> kOffline = {"--geo-url", "http://127.0.0.1:9/json", "--time-url",
                                           "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                           "http://127.0.0.1:9/api/ip"};

// Runs one script in dir and returns the exit code and output. Saved data stays in dir/data, so a
// second call with the same dir continues as the same player, while script.txt is overwritten each
// time. Options in extra come after the common ones.
e2e::RunResult Play(const std::string& binary, const std::string& dir, const std::string& script,
                    std::vector<std::string> extra = {}) {
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt"};
  args.insert(args.end(), kOffline.begin(), kOffline.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return e2e::RunBinary(binary, args);
}

// Counts over the whole file, so after several runs on the same data folder it can include events
// of the earlier ones. A line that is not JSON throws and fails the test.
int CountEvents(const std::string& dataDir, const std::string& name) {
  std::istringstream in(e2e::ReadFile(dataDir + "/events.jsonl"));
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && nlohmann::json::parse(line).value("name", "") == name) ++n;
  return n;
}

// The dump-ui line of the object whose path ends so; an empty object when there is none.
nlohmann::json Dumped(const std::string& dumpFile, const std::string& pathEnd) {
  std::istringstream in(e2e::ReadFile(dumpFile));
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions gives a discarded value for a bad line. That is not an object, so
    // the line is passed over.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("path", "").ends_with(pathEnd)) return j;
  }
  // An empty object lets the callers ask for a key without a throw: value("text", "") gives an
  // empty string and ["rect"] gives null, and their own checks then fail with a readable message.
  return nlohmann::json::object();
}

// The map, with the day's bonus (300 cash, 5 gems) claimed first where its panel covers it.
const std::string kMap = "expect-scene Map 60\nwait 3\npress btnClaim\nwait 2\n";
// A later run of the same day: the bonus is taken.
const std::string kMapAgain = "expect-scene Map 60\nwait 3\n";
}  // namespace

// Two runs share one data folder. In the first, switching the sound off stores 0 and switching it
// on again removes the key, so absent, not 1, is the stored form of sound on. The second run
// starts with kMapAgain because the first has claimed the day's bonus.
TEST(SettingsE2E, SeededMap_SettingsOpenAndTheSoundSwitchLasts_WithoutADeveloperButton) {
  std::string dir = e2e::FreshDir("settings_sound");
  e2e::SeedPrefs(dir + "/data", {{"save_lock_city", 2}, {"FINISH_TUTORIAL", 1}});
  auto r = Play("bouquet", dir,
                kMap +
                    "press btnSettings\n"
                    "wait 1\n"
                    "press btnSound\n"
                    "expect-pref TURN_OFF_SOUND 0\n"
                    "press btnSound\n"
                    "expect-pref TURN_OFF_SOUND absent\n"
                    "press btnCloseSetting\n"
                    "wait 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Script: pressed Map/Header/safeArea/bar/btnSettings"), std::string::npos);
  // Two presses but one event: only switching off is counted under this name.
  EXPECT_EQ(CountEvents(dir + "/data", "setting_sound_off"), 1);

  // The default build has no developer panel, so its button stays hidden.
  r = Play("bouquet", dir, kMapAgain + "press btnSettings\nwait 1\npress btnDebug 1\n");
  // The press gives up after its one second. The output must mention both the button and
  // "inactive", which tells a hidden button from one that does not exist.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("btnDebug"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("inactive"), std::string::npos) << r.output;
}

TEST(SettingsE2E, DeveloperPanelBuild_AddsCashAndResetLeavesNoKeys) {
  std::string dir = e2e::FreshDir("settings_devpanel");
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"USER_NAME", "Ann"}});
  // The 1300 includes the 300 of the claimed bonus, so the player had 1000 before it; btnAddCash
  // then adds 5000 to make 6300. The scene in the last line does not exist: had the script got
  // that far, it would have failed, so exit code 0 already says that the reset ended the run.
  auto r = Play("bouquet_devpanel", dir,
                kMap +
                    "press btnSettings\n"
                    "wait 1\n"
                    "press btnDebug\n"
                    "expect-cash 1300\n"
                    "press btnAddCash\n"
                    "expect-cash 6300\n"
                    "press btnResetData\n"
                    "wait 5\n"
                    "expect-scene Never\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("every saved key is deleted"), std::string::npos) << r.output;
  // The run ended at the reset, before the script's last lines.
  EXPECT_EQ(r.output.find("Script finished"), std::string::npos) << r.output;
  // Covers the two seeded keys and two that were not seeded, so the reset has to remove more than
  // what the test put there.
  for (const char* key : {"FINISH_TUTORIAL", "USER_NAME", "save_money_key", "firstTime"})
    EXPECT_EQ(e2e::ReadPref(dir + "/data", key), std::nullopt) << key;
}

TEST(SettingsE2E, DeveloperPanelOption_ChangesOnlyTheGamesMain) {
  // Configuring is enough to see what the option compiles; building it again would cost minutes.
  std::string dir = e2e::FreshDir("settings_option");
  // The paths are in single quotes for the shell, and both output streams go to a log that the
  // assertion below prints if configuring fails.
  std::string cmd = std::string("'") + BOUQUET_CMAKE_COMMAND + "' -S '" + BOUQUET_SOURCE_DIR + "' -B '" + dir +
                    "' -G '" BOUQUET_CMAKE_GENERATOR "' -DBOUQUET_DEVELOPER_PANEL=ON -DBOUQUET_TESTS=OFF -DBOUQUET_BENCH=OFF"
                    " -DBOUQUET_PACK=OFF > '" + dir + "/configure.log' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << e2e::ReadFile(dir + "/configure.log");
  // Reads a build folder's compile_commands.json and tells, for each object made from the game's
  // main.cpp, whether the panel's define is on its command line. Keyed by object and not by
  // source, because two targets compile the same main.cpp.
  auto defined = [](const std::string& buildDir) {
    std::map<std::string, bool> out;  // object of a main.cpp, from the build folder -> compiled with the panel
    for (auto& e : nlohmann::json::parse(e2e::ReadFile(buildDir + "/compile_commands.json"))) {
      std::string command = e.value("command", "");
      // The object's name runs from behind " -o " to the next blank; entries without that option
      // are left out.
      size_t at = command.find(" -o ");
      if (e.value("file", "").ends_with("src/app/main.cpp") && at != std::string::npos) {
        // Ninja names objects from the build folder, Makefiles from the target's own folder.
        fs::path object = fs::path(e.value("directory", "")) / command.substr(at + 4, command.find(' ', at + 4) - at - 4);
        // Both paths are normalised before one is taken relative to the other, so either generator
        // gives the same key, such as src/CMakeFiles/bouquet.dir/app/main.cpp.o.
        std::string fromBuild = object.lexically_normal().lexically_relative(fs::path(buildDir).lexically_normal()).string();
        out[fromBuild] = command.find("-DBOUQUET_DEVELOPER_PANEL=1") != std::string::npos;
      }
    }
    return out;
  };
  auto on = defined(dir);
  // Compared as a whole map: with the tests switched off, the game's own object must be the only
  // one built from main.cpp.
  EXPECT_EQ(on, (std::map<std::string, bool>{{"src/CMakeFiles/bouquet.dir/app/main.cpp.o", true}}));
  // This build: the game without the panel, and the tests' copy with it.
  auto here = defined(BOUQUET_BUILD_DIR);
  EXPECT_EQ(here["src/CMakeFiles/bouquet.dir/app/main.cpp.o"], false);
  EXPECT_EQ(here["src/CMakeFiles/bouquet_devpanel.dir/app/main.cpp.o"], true);
  fs::remove_all(dir);
}

// For each size, two runs on the same data: the default build takes the settings and language
// pictures, then the panel build shows its toast. The second run therefore uses kMapAgain, and the
// size in the file names keeps the three rounds apart.
TEST(SettingsE2E, Screens_SettingsWithASwitchOff_TheLanguageList_AndThePanelsToast) {
  std::string shots = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  for (const char* size : {"750x1334", "1080x2340", "1536x2048"}) {
    SCOPED_TRACE(size);
    std::string dir = e2e::FreshDir(std::string("settings_screens_") + size);
    // The tutorial's map step would cover the header.
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}});
    std::string settings = shots + "/settings_music_off_" + size + ".png";
    std::string language = shots + "/settings_language_" + size + ".png";
    std::string toast = shots + "/devpanel_toast_" + size + ".png";
    auto r = Play("bouquet", dir,
                  kMap + "press btnSettings\nwait 1\npress btnMusic\nwait 1\nscreenshot " + settings +
                      "\npress btnLanguage\nwait 1\nscreenshot " + language + "\n",
                  {"--size", size});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The number is typed into the focused field and ended with return before btnNextDayTest is
    // pressed; the toast must repeat it. expect-text waits until the toast is up, so the picture
    // is not taken too early.
    r = Play("bouquet_devpanel", dir,
             kMapAgain + "press btnSettings\nwait 1\npress btnDebug\npress ipfTimeAdd\ntype 86400\nkey return\n"
                    "press btnNextDayTest\nexpect-text \"Ok!Tong so giay da them la 86400 giay\"\nwait 0.5\nscreenshot " +
                 toast + "\n",
             {"--size", size});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Only shows that a picture of some substance was written; what is on it is not compared.
    for (const std::string& file : {settings, language, toast}) EXPECT_GT(fs::file_size(file), 10000u) << file;
  }
}

TEST(SettingsE2E, PrivacyOptions_OnlyWhereRequired_OpenTheConsentForm) {
  std::string shots = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(shots);
  struct Case {
    const char* consent;
    bool shown;
  };
  for (const Case& c : {Case{"required", true}, Case{"not-required", false}}) {
    SCOPED_TRACE(c.consent);
    std::string dir = e2e::FreshDir(std::string("settings_privacy_") + c.consent);
    // This data folder is new, yet the script uses kMapAgain and claims no bonus. The tests in
    // this file that do so on new data all seed IsRewardPremium as well, so keep the two together.
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
    std::string shot = shots + "/settings_privacy_" + c.consent + ".png";
    auto r = Play("bouquet", dir,
                  kMapAgain + "press btnSettings\nwait 1\nscreenshot " + shot + "\npress btnPrivacyOptions 1\nwait 0.5\n",
                  {"--consent", c.consent});
    // The button is inactive here, so the press fails after its second and the run ends with 1.
    // The screenshot comes earlier in the script, so it is taken in both cases. The form must not
    // have been asked for.
    if (!c.shown) {
      EXPECT_EQ(r.exitCode, 1) << r.output;
      EXPECT_NE(r.output.find("inactive"), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("Showing privacy options form."), std::string::npos) << r.output;
      continue;
    }
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t asked = r.output.find("Showing privacy options form.");
    ASSERT_NE(asked, std::string::npos) << r.output;
    // The search starts at the request's position, so the form has to be reported as shown after
    // it was asked for, not just somewhere in the output.
    EXPECT_NE(r.output.find("Desktop consent: the privacy options form was shown", asked), std::string::npos) << r.output;
    EXPECT_EQ(CountEvents(dir + "/data", "privacy_options_shown"), 1);
  }
}

TEST(SettingsE2E, LanguageListTitle_FollowsTheChosenLanguage) {
  std::string dir = e2e::FreshDir("settings_language_title");
  // The run starts in French, so the first title shows that the saved language is applied and the
  // second that a change reaches a list that is already open.
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}, {"CURRENT_LANGUAGE", "fr"},
                                 {"firstTime", 0}});
  std::string before = dir + "/before.jsonl", after = dir + "/after.jsonl";
  auto r = Play("bouquet", dir,
                kMapAgain + "press btnSettings\nwait 1\npress btnLanguage\nwait 1\nexpect-text Langue\ndump-ui " + before +
                    "\npress language_5\nwait 0.5\nexpect-text Idioma\ndump-ui " + after + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // expect-text accepts the word anywhere on the screen; the dumps tie it to the popup's title.
  EXPECT_EQ(Dumped(before, "LanguagePopup/panel/title").value("text", ""), "Langue");
  EXPECT_EQ(Dumped(after, "LanguagePopup/panel/title").value("text", ""), "Idioma");
  // The choice is also saved, as "es", and not only shown.
  EXPECT_EQ(e2e::ReadPref(dir + "/data", "CURRENT_LANGUAGE"), "es");
}

TEST(SettingsE2E, DeveloperPanel_IsDraggedByItsFrame) {
  std::string dir = e2e::FreshDir("settings_devpanel_drag");
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  std::string before = dir + "/before.jsonl", after = dir + "/after.jsonl";
  // The drag goes from (375, 250) to (455, 330), 80 design pixels right and 80 down in half a
  // second, and must start on the panel's frame to move it. The short wait lets the panel settle
  // before the second dump.
  auto r = Play("bouquet_devpanel", dir,
                kMapAgain + "press btnSettings\nwait 1\npress btnDebug\nwait 0.5\ndump-ui " + before +
                    "\ndrag 375 250 455 330 0.5\nwait 0.2\ndump-ui " + after + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // If the panel is missing from a dump, its rect is null here and the assertion below stops the
  // test before any numbers are compared.
  nlohmann::json a = Dumped(before, "DebugTool/window/panel")["rect"], b = Dumped(after, "DebugTool/window/panel")["rect"];
  ASSERT_TRUE(a.is_object() && b.is_object()) << e2e::ReadFile(before).substr(0, 2000);
  // The panel must follow the pointer one to one; two pixels either way are allowed.
  EXPECT_NEAR(b.value("x", 0.0) - a.value("x", 0.0), 80, 2);
  EXPECT_NEAR(b.value("y", 0.0) - a.value("y", 0.0), 80, 2);
}
