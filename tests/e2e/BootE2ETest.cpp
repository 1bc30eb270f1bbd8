// The boot through the real binary, with a local time server and a local geolocation server:
// the served time, mission day and country end up in the saved store.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "e2e/Run.h"

namespace {

// Local HTTP server standing in for the time and geolocation services, living as long as the
// object. The constructor returns once the server is listening, so a test can hand Url() to the
// game at once, and the destructor ends the serving thread. Copies of the hit counters let a test
// tell a saved answer from a new request.
class Servers {
 public:
  Servers() {
    server_.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
      ++timeHits;
      // Both fields give the same instant: noon UTC on 10 March 2024 is 1710072000, the string the
      // first test expects in LastUnixString.
      res.set_content(R"({"datetime":"2024-03-10T12:00:00+00:00","unixtime":1710072000})", "application/json");
    });
    server_.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
      ++geoHits;
      res.set_content(R"({"status":"success","country":"Indonesia","countryCode":"ID"})", "application/json");
    });
    // Binding comes before the thread starts, so port_ is set before anything can call Url(). The
    // system picks a free port, which avoids clashes with whatever else runs on the machine.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, hence a thread of its own.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Servers() {
    // stop() makes the blocking listen return; without it the join would wait forever, and
    // destroying a thread still joinable would terminate the test program.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Atomic because the handlers count on the server's threads while the test reads from its own.
  std::atomic<int> timeHits{0}, geoHits{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// The time address reaches the game only through time_api_main in the remote config, and the
// backup points at /none, which has no handler. A saved 1710072000 therefore proves that the
// config was applied before the time was asked for.
TEST(BootE2E, ServedTimeDayAndCountryAreSavedAndRemoteCashApplies) {
  Servers servers;
  std::string dir = e2e::FreshDir("boot_served");
  std::string data = dir + "/data";
  e2e::WriteFile(dir + "/remote.json",
                 R"({"time_api_main": ")" + servers.Url("/api/ip") + R"(", "default_cash": 500})");
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map\nwait 2\nexpect-cash 500\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--remote-config", dir + "/remote.json", "--geo-url",
                            servers.Url("/json"), "--time-backup-url", servers.Url("/none"), "--script",
                            dir + "/script.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("LoadScene_Complete: Map"), std::string::npos);
  EXPECT_EQ(e2e::ReadPref(data, "LastUnixString"), "1710072000");
  EXPECT_EQ(e2e::ReadPref(data, "DAY_OF_MISSION"), "1");
  EXPECT_EQ(e2e::ReadPref(data, "IsStartNewMission"), "1");
  EXPECT_EQ(e2e::ReadPref(data, "tempCountry"), "Indonesia");
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), std::nullopt);  // a fresh store: the 500 is the starting cash
  EXPECT_EQ(servers.geoHits.load(), 1);

  // The second launch asks no country and keeps the mission day.
  e2e::WriteFile(dir + "/script2.txt", "expect-scene Map\nwait 1\n");
  // Same data folder and same Servers object as the first launch, so geoHits is a total over both:
  // still 1 means the saved country was enough.
  auto again = e2e::RunBouquet({"--headless", "--data-dir", data, "--remote-config", dir + "/remote.json",
                                "--geo-url", servers.Url("/json"), "--script", dir + "/script2.txt"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(servers.geoHits.load(), 1);
  EXPECT_EQ(e2e::ReadPref(data, "DAY_OF_MISSION"), "1");
}

// Port 9 on loopback normally has no listener, so these requests fail without leaving the machine.
// The country then falls back to ALL and no time is stored.
TEST(BootE2E, NoSourceNoNetworkStillReachesTheMapWithBuiltInCash) {
  std::string dir = e2e::FreshDir("boot_offline");
  e2e::WriteFile(dir + "/script.txt", "expect-scene Map 30\nexpect-cash 1000\n");
  auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/data", "--geo-url", "http://127.0.0.1:9/json",
                            "--time-url", "http://127.0.0.1:9/api/ip", "--time-backup-url",
                            "http://127.0.0.1:9/api/ip", "--script", dir + "/script.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(e2e::ReadPref(dir + "/data", "tempCountry"), "ALL");
  EXPECT_EQ(e2e::ReadPref(dir + "/data", "LastUnixString"), std::nullopt);
}

TEST(BootE2E, AMissingOrBrokenAssetFolderEndsAHeadlessRunWithCodeOne) {
  std::string dir = e2e::FreshDir("boot_broken");
  // A pack's shape with nothing in it: the boot itself stops on the first missing file.
  std::filesystem::create_directories(dir + "/hollow/Assets/cms_ry58");
  std::filesystem::create_directories(dir + "/hollow/Assets/Resources_moved");
  std::filesystem::create_directories(dir + "/plain");
  struct Case {
    std::string assets;
    std::string mentions;
  };
  // The first three folders are turned down by their shape; hollow has both expected directories,
  // so it passes that check and fails later, inside the boot.
  const Case cases[] = {
      {dir + "/missing", "the asset folder " + dir + "/missing does not exist"},
      {dir + "/plain", "is not a pack: it has no Assets/cms_ry58/ and Assets/Resources_moved/"},
      {dir + "/hollow/Assets", "it looks like Assets/ itself"},
      {dir + "/hollow", "The boot stopped"},
  };
  for (const auto& c : cases) {
    // The frame limit ends a run that wrongly keeps going, and since reaching it exits with 0,
    // such a run fails the check for 1.
    auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/data", "--assets", c.assets, "--frames", "2000"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    if (c.mentions != "The boot stopped") {
      // Said first, before the boot looks for any file of the pack.
      EXPECT_EQ(r.output.find("Localization"), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("[error]"), r.output.find("[error] bouquet: the asset folder")) << r.output;
    }
  }
}

}  // namespace
