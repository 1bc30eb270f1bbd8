/*
 * Writes each message to stderr, then to an optional log file, then to the registered listeners.
 * One State holds the outputs and listeners behind one mutex. Write keeps that mutex for the
 * output and releases it before calling listeners.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine::Log {
namespace {
struct State {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  int nextId = 1;
  std::map<int, Listener> listeners;
};
State& S() {
  static State* s = new State();  // never destroyed: logging may happen during static teardown
  return *s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Write(LogLevel level, std::string_view message) {
  // Listeners run from this copy, outside the lock, so one may log or change the listener list
  // without deadlocking on the non-recursive mutex. One removed meanwhile can still get this
  // message.
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(S().mutex);
    if (S().toStderr) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
    }
    if (S().file) {
      std::fprintf(S().file, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
      // Flushed per line, so lines already written survive a crash of the process.
      std::fflush(S().file);
    }
    listeners = S().listeners;
  }
  for (auto& [id, fn] : listeners) fn(level, message);
}

void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }

bool OpenFile(const std::string& path) {
  std::lock_guard lock(S().mutex);
  if (S().file) std::fclose(S().file);
  S().file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  // Closing counts as success. After a failed open no file is in use, as the old one is already
  // closed.
  return path.empty() || S().file != nullptr;
}
void CloseFile() { OpenFile(""); }
void SetStderr(bool enabled) {
  std::lock_guard lock(S().mutex);
  S().toStderr = enabled;
}
int AddListener(Listener listener) {
  std::lock_guard lock(S().mutex);
  int id = S().nextId++;
  S().listeners[id] = std::move(listener);
  return id;
}
void RemoveListener(int id) {
  std::lock_guard lock(S().mutex);
  S().listeners.erase(id);
}
}  // namespace engine::Log
