// Small helpers shared by the engine I/O tests: a temp folder, a log capture, running a task.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/task/Task.h"

namespace iotest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bouquet-io-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Collects log lines (any thread) and keeps stderr quiet while alive.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetStderr(false);
    id_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetStderr(true);
  }
  int Count(std::string_view part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_ = 0;
};

// Starts task and runs frames until it ends; nullopt if it did not within maxFrames.
template <class T>
std::optional<T> RunToEnd(engine::Loop& loop, engine::Task<T> task, int64_t maxFrames = 2000) {
  auto result = std::make_shared<std::optional<T>>();
  engine::Forget([](engine::Task<T> t, std::shared_ptr<std::optional<T>> out) -> engine::Task<void> {
    out->emplace(co_await std::move(t));
  }(std::move(task), result));
  loop.RunUntil([&] { return result->has_value(); }, maxFrames);
  return *result;
}

}  // namespace iotest
