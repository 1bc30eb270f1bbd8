// A loop on virtual time and an empty data folder for the desktop stand-ins.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "sdk/Desktop.h"

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    // Process id plus test name keeps parallel runs of the binary apart, and emptying the folder
    // before use covers a leftover from an earlier run with the same id.
    dir = (std::filesystem::temp_directory_path() /
           ("bq-sdk-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ctx = sdk::DesktopContext{dir, true};
    engine::Log::SetStderr(false);
    // The listener captures this and appends to lines, so the destructor removes it before the
    // members go away.
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  }
  ~SdkTest() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderr(true);
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir + "/" + name) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<nlohmann::json> JsonLines(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::istringstream in(Read(name));
    // Parsing runs with exceptions off: a malformed line becomes a discarded value that keeps its
    // place, so the size still equals the number of lines.
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l, nullptr, false));
    return out;
  }
  bool Logged(std::string_view part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  engine::Loop loop;
  std::string dir;
  sdk::DesktopContext ctx;
  std::vector<std::string> lines;

 private:
  int listener_ = 0;
};
