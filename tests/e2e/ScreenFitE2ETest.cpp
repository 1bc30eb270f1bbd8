// How the game fits the phone's screen, through the real binary: the header below a notch (and
// not below a letterbox bar that already clears it), the bottom bar on the bottom edge, the
// banner strip sized on the map and in the match, and a low device drawing its frames at 0.8 of
// the screen's resolution. Screenshots go to <build>/screenshots/screenfit_*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"

namespace {
namespace fs = std::filesystem;

std::string Shot(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(dir);
  return dir + "/screenfit_" + name + ".png";
}

e2e::RunResult Play(const std::string& dir, const std::string& script, std::vector<std::string> more) {
  e2e::WriteFile(dir + "/script.txt", script);
  std::vector<std::string> args = {"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt",
                                   "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                                   "http://127.0.0.1:9/api/ip", "--geo-url", "http://127.0.0.1:9/json"};
  args.insert(args.end(), more.begin(), more.end());
  return e2e::RunBouquet(args);
}

// The design-frame rectangle dump-ui wrote for the object at path.
nlohmann::json RectOf(const std::string& dumpFile, const std::string& path) {
  std::istringstream in(e2e::ReadFile(dumpFile));
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("path", "") == path) return j["rect"];
  }
  return nullptr;
}

struct Size {
  int w = 0, h = 0;
};
// From the PNG's header chunk: big-endian width and height at bytes 16 and 20.
Size PictureSize(const std::string& file) {
  std::string png = e2e::ReadFile(file);
  if (png.size() < 24) return {};
  auto be = [&](size_t at) {
    return int((uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]));
  };
  return {be(16), be(20)};
}

const std::string kMap = "expect-scene Map 60\nwait 3\n";

TEST(ScreenFitE2E, HeaderSitsBelowTheNotchThatReachesIntoTheGameArea) {
  struct Case {
    const char* name;
    const char* size;
    const char* inset;
    float headerTop;  // design pixels
  };
  // A 1334-high window is the design frame; the 750x1600 one has bars of 133 that clear a
  // notch of 60, so only the no-notch margin of 15 is left; a notch of 200 reaches 67 into it.
  for (const Case& c : {Case{"no_notch", "750x1334", "0", 15}, Case{"notch60", "750x1334", "60", 60},
                        Case{"letterboxed", "750x1600", "60", 15}, Case{"deep_notch", "750x1600", "200", 67}}) {
    SCOPED_TRACE(c.name);
    std::string dir = e2e::FreshDir(std::string("screenfit_") + c.name);
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
    std::string dump = dir + "/ui.jsonl";
    auto r = Play(dir, kMap + "dump-ui " + dump + "\nscreenshot " + Shot(c.name) + "\n",
                  {"--size", c.size, "--device-safe-area", c.inset});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json bar = RectOf(dump, "Map/Header/safeArea/bar");
    ASSERT_TRUE(bar.is_object()) << "no header bar in the dump";
    EXPECT_NEAR(bar.value("y", -1.0), c.headerTop, 1.0);
    EXPECT_NEAR(bar.value("h", -1.0), 150, 1.0) << "the bar keeps its height";
    // The bottom bar keeps no banner room: its bottom edge is the frame's.
    nlohmann::json bottom = RectOf(dump, "Map/MapUIAssistant/HUD/BottomBar/bar");
    ASSERT_TRUE(bottom.is_object());
    EXPECT_NEAR(bottom.value("y", 0.0) + bottom.value("h", 0.0), 1334, 1.0);
  }
}

TEST(ScreenFitE2E, BannerStripIsSizedOnTheMapAndInTheMatch) {
  std::string dir = e2e::FreshDir("screenfit_banner");
  e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
  auto r = Play(dir, kMap + "expect-log \"xxx Device Info UI Banner height 0\"\nstart-match 5 0\nexpect-scene Game 10\nwait 2\n", {});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string log = e2e::ReadFile(dir + "/data/bouquet.log");
  const std::string line = "xxx Device Info UI Banner height 0 Configs.adaptiveBannerHeight 0";
  size_t first = log.find(line), scene = log.find("LoadScene_Complete: Game");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(scene, std::string::npos) << log;
  EXPECT_LT(first, scene) << "the map sizes it";
  EXPECT_NE(log.find(line, scene), std::string::npos) << "and so does the match";
}

TEST(ScreenFitE2E, LowDeviceDrawsItsFramesAtFourFifthsOfTheScreen) {
  struct Case {
    const char* name;
    const char* memory;
    int width, height;
  };
  for (const Case& c : {Case{"low_device", "3072", 864, 1920}, Case{"ordinary_device", "3073", 1080, 2400}}) {
    SCOPED_TRACE(c.name);
    std::string dir = e2e::FreshDir(std::string("screenfit_") + c.name);
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}, {"IsRewardPremium", "9999999999"}});
    std::string shot = Shot(c.name);
    auto r = Play(dir, kMap + "press btnSettings\nwait 1\npress btnCloseSetting\nwait 1\nscreenshot " + shot + "\n",
                  {"--device-memory", c.memory, "--device-screen", "1080x2400", "--size", "1080x2400"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool low = c.width == 864;
    EXPECT_EQ(r.output.find("IsLowDevice") != std::string::npos, low) << r.output;
    EXPECT_EQ(r.output.find("Screen resolution 864 x 1920") != std::string::npos, low) << r.output;
    EXPECT_EQ(r.output.find("Rendering at 864x1920, scaled to the window of 1080x2400") != std::string::npos, low);
    Size s = PictureSize(shot);
    EXPECT_EQ(s.w, c.width);
    EXPECT_EQ(s.h, c.height);
  }
}

}  // namespace
