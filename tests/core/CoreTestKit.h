// A clean game state for every core test: a fresh loop, an empty saved store in memory,
// settings at their defaults, no hooks or services, a fixed wall clock and seed, and the log
// captured instead of printed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "sdk/Services.h"
#include "sdk/analytics/RecordingAnalytics.h"

class CoreTest : public ::testing::Test {
 protected:
  // 2024-03-10 12:00 UTC.
  static constexpr int64_t kNoon = 1710072000;

  CoreTest() {
    CleanState();
    engine::Clock::Set(kNoon);
    engine::Random::Seed(7);
    engine::Log::SetStderr(false);
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~CoreTest() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderr(true);
    engine::Clock::UseSystem();
    CleanState();
  }

  static void CleanState() {
    engine::Prefs::Close();
    Configs::ResetToDefaults();
    CoreHooks::Reset();
    sdk::Services::Reset();
    UserInfo::Score = 0;
  }

  bool Logged(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // Installs recording analytics with the gate open or shut.
  void UseAnalytics(bool started) {
    analytics = std::make_shared<sdk::RecordingAnalytics>();
    social = std::make_shared<sdk::RecordingSocialEvents>();
    sdk::Services::Get().analytics = analytics;
    sdk::Services::Get().social = social;
    CoreHooks::analyticsStarted = [this] { return analyticsOpen; };
    analyticsOpen = started;
  }

  engine::Prefs& prefs() { return engine::Prefs::Get(); }

  engine::Loop loop;
  std::vector<std::string> lines;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  std::shared_ptr<sdk::RecordingSocialEvents> social;
  bool analyticsOpen = false;

 private:
  int listener_ = -1;
};
