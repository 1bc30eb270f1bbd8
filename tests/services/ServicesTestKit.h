// A clean run for the ad and attribution tests: a fresh loop on virtual time, a saved store
// in a temporary folder, settings at their defaults, every outside service a fake, the
// analytics gate open, a fixed wall clock, and the waiting overlay and mute hooks recorded.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "sdk/Services.h"
#include "sdk/ads/FakeMediation.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/attribution/FakeAttribution.h"
#include "services/ServiceHooks.h"

// Gives each test a known world and takes it down again, so that no state passes between tests
// through the static settings, hooks and services. The constructor cleans first, then opens a
// store in its own folder, fixes the clock, and installs fakes and recording hooks. Tests drive
// the code through the typed fakes, then read back lines, hooks and the recorded events. The
// destructor undoes this in an order that keeps the store and services alive until the scene
// objects are gone.
class ServicesTest : public ::testing::Test {
 protected:
  // 2024-03-10 12:00 UTC.
  static constexpr int64_t kNoon = 1710072000;

  ServicesTest() {
    // Must come before the fakes and hooks are installed, since it resets the same statics and
    // would wipe them.
    CleanState();
    // Process id and test name together keep tests that run side by side out of each other's
    // store. The folder is emptied before use in case an earlier run left one with the same name.
    dataDir = (std::filesystem::temp_directory_path() /
               ("bq-services-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
    std::filesystem::remove_all(dataDir);
    engine::Prefs::Open(dataDir);
    engine::Clock::Set(kNoon);
    engine::Log::SetStderr(false);
    // The listener holds this, so the destructor removes it before lines is destroyed.
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto& s = sdk::Services::Get();
    s.mediation = mediation = std::make_shared<sdk::FakeMediation>();
    s.adQuality = adQuality = std::make_shared<sdk::FakeAdQuality>();
    s.attribution = attribution = std::make_shared<sdk::FakeAttribution>();
    s.adRevenueAttribution = revenueAttribution = std::make_shared<sdk::FakeAdRevenueAttribution>();
    s.analytics = analytics = std::make_shared<sdk::RecordingAnalytics>();
    s.social = social = std::make_shared<sdk::RecordingSocialEvents>();
    CoreHooks::analyticsStarted = [] { return true; };
    ServiceHooks::muteBGSound = [this](bool mute) { hooks.push_back(mute ? "mute" : "unmute"); };
    ServiceHooks::showWaiting = [this](const std::string&) { hooks.push_back("showWaiting"); };
    ServiceHooks::hideWaiting = [this] { hooks.push_back("hideWaiting"); };
    engine::SceneManager::RegisterScene("ServicesTest", [](engine::Scene&) {});
    loop.scenes().LoadScene("ServicesTest");
  }
  ~ServicesTest() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderr(true);
    engine::Clock::UseSystem();
    // Runs before CleanState, so objects that save or call a service while being destroyed still
    // find them in place.
    loop.scenes().DestroyEverything();
    CleanState();
    // With an error code a failed delete is ignored; a throw from a destructor would end the whole
    // test program.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  static void CleanState() {
    engine::Prefs::Close();
    Configs::ResetToDefaults();
    CoreHooks::Reset();
    ServiceHooks::Reset();
    sdk::Services::Reset();
  }

  // The saved store as a killed and restarted app finds it.
  void RestartStore() {
    // Only the store is reopened, on the same folder. Scene objects, hooks, fakes and the clock
    // stay as they were.
    engine::Prefs::Close();
    engine::Prefs::Open(dataDir);
  }

  // Searches every line since the constructor, so a match may come from an earlier step of the
  // test.
  bool Logged(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int CountEvents(std::string_view name) const {
    return int(std::count_if(analytics->events.begin(), analytics->events.end(),
                             [&](const sdk::AnalyticsEvent& e) { return e.name == name; }));
  }
  // Searches from the newest event back. The pointer leads into the recorder's own list, so read
  // it before more events are recorded.
  const sdk::AnalyticsEvent* LastEvent(std::string_view name) const {
    for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  // Gives -1 for a missing event, a missing parameter or one not held as a double; an integer
  // value therefore also reads as -1.
  static double Number(const sdk::AnalyticsEvent* e, std::string_view param) {
    if (!e) return -1;
    auto* v = e->Find(param);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
  }
  // The two marker texts let a failed comparison tell a missing event from a missing or non-text
  // parameter.
  static std::string Text(const sdk::AnalyticsEvent* e, std::string_view param) {
    if (!e) return "<no event>";
    auto* v = e->Find(param);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<no text>";
  }

  engine::Loop loop;
  std::string dataDir;
  std::vector<std::string> lines;
  // Mute and waiting calls in one list, in the order they came; the text passed to showWaiting is
  // not kept.
  std::vector<std::string> hooks;
  std::shared_ptr<sdk::FakeMediation> mediation;
  std::shared_ptr<sdk::FakeAdQuality> adQuality;
  std::shared_ptr<sdk::FakeAttribution> attribution;
  std::shared_ptr<sdk::FakeAdRevenueAttribution> revenueAttribution;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  std::shared_ptr<sdk::RecordingSocialEvents> social;

 private:
  int listener_ = 0;
};
