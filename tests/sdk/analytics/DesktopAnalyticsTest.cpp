#include "sdk/analytics/DesktopAnalytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "sdk/Services.h"
#include "sdk/analytics/RecordingAnalytics.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class DesktopAnalyticsTest : public ::testing::Test {
 protected:
  DesktopAnalyticsTest() {
    dir = fs::temp_directory_path() / ("bouquet_analytics_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Clock::Set(1700000000);
  }
  ~DesktopAnalyticsTest() override {
    engine::Clock::UseSystem();
    sdk::Services::Reset();
    fs::remove_all(dir);
  }
  std::vector<json> Lines() const {
    std::vector<json> out;
    std::ifstream in(dir / "events.jsonl");
    // Here parse throws on a malformed line, which fails the test at once.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
  fs::path dir;
};

TEST_F(DesktopAnalyticsTest, EveryEventIsOneJsonLineInTheDataFolder) {
  sdk::InstallDesktopAnalytics(dir.string());
  auto& s = sdk::Services::Get();
  ASSERT_TRUE(s.analytics && s.social);
  s.analytics->LogEvent({"shop_visit", {}});
  s.analytics->LogEvent({"buy_item_gem", {{"level", 3.0}, {"item", std::string("veil")}, {"day", int64_t{12}}}});
  s.social->LogAppEvent({"fb_mobile_purchase", {{"currency", std::string("USD")}}}, 0.25);
  // The byte 0xFF cannot occur in UTF-8, yet the event must still give a fourth line that parses;
  // how the value is rewritten is left open.
  s.analytics->LogEvent({"ui_button_click", {{"ui_button_click", std::string("Map_\xFF")}}});  // not UTF-8

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (json{{"service", "analytics"}, {"name", "shop_visit"}, {"params", json::object()},
                            {"timestamp", 1700000000}}));
  EXPECT_EQ(lines[1]["params"], (json{{"level", 3.0}, {"item", "veil"}, {"day", 12}}));
  EXPECT_EQ(lines[2]["service"], "social");
  EXPECT_EQ(lines[2]["params"], (json{{"currency", "USD"}, {"valueToSum", 0.25}}));
  EXPECT_EQ(lines[3]["name"], "ui_button_click");
}

TEST_F(DesktopAnalyticsTest, SocialStandInStartsAtOnceAndRecordsActivation) {
  sdk::DesktopSocialEvents social(dir.string());
  EXPECT_FALSE(social.IsInitialized());
  bool started = false;
  // Reading IsInitialized inside the callback proves two things: the callback runs before
  // Initialize returns, and the flag is set before the callback.
  social.Initialize([&] { started = social.IsInitialized(); });
  EXPECT_TRUE(started);
  social.ActivateApp();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "fb_mobile_activate_app");
}

TEST_F(DesktopAnalyticsTest, AnUnwritableFolderDropsEventsWithoutFailing) {
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  engine::Log::SetStderr(false);
  sdk::DesktopAnalytics analytics((dir / "file").string());  // a file where a folder should be
  analytics.LogEvent({"shop_visit", {}});
  engine::Log::SetStderr(true);
  EXPECT_FALSE(fs::exists(dir / "file" / "events.jsonl"));
}

TEST(RecordingAnalyticsTest, FindsParametersByName) {
  sdk::AnalyticsEvent e{"play_again", {{"level", 2.0}}};
  ASSERT_NE(e.Find("level"), nullptr);
  EXPECT_EQ(std::get<double>(*e.Find("level")), 2.0);
  EXPECT_EQ(e.Find("item"), nullptr);
}

}  // namespace
