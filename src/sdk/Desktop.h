// What the desktop stand-ins share: where they keep their files, the events.jsonl sink,
// delivery of callbacks on the main thread, and the system opener (xdg-open).
// Everything here is for stand-ins; game code never calls it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

// Settings every stand-in gets: the data folder and whether a window is shown.
struct DesktopContext {
  std::string dataDir;   // files of the stand-ins go here
  bool headless = true;  // no window: nothing is opened, dialogs answer by their settings
};

// Appends one object as a line to dataDir/fileName (created if missing). Lines are written
// whole with one append, so several writers in one process never interleave. False on failure (logged).
bool AppendJsonLine(const std::string& dataDir, std::string_view fileName, const nlohmann::json& line);

// One event line of events.jsonl, in the shape the analytics stand-in writes:
// {"service": ..., "name": ..., "params": {...}, "timestamp": true unix seconds}.
bool AppendEvent(const std::string& dataDir, std::string_view service, std::string_view name,
                 const nlohmann::json& params = nlohmann::json::object());
inline constexpr const char* kEventsFile = "events.jsonl";

// Removes the temporary files (*.tmp) that a write killed before its rename left in dataDir,
// one log line each. Called once at start, before any stand-in writes.
void RemoveStaleTempFiles(const std::string& dataDir);

// Runs fn on the main thread at the next task stage of the current loop. With no loop
// the callback is dropped with a log line: an SDK never calls back outside the frame loop.
void PostToMain(std::function<void()> fn);

// Hands a link or a file to the desktop's opener. Headless (or without xdg-open) the request
// is only recorded. Every request is recorded as a line in dataDir/opened.jsonl.
// The target is passed as one argument, never through a shell.
void OpenWithSystem(const DesktopContext& ctx, std::string_view kind, const std::string& target);
inline constexpr const char* kOpenedFile = "opened.jsonl";

// Reads at most maxBytes from a file, a device or a pipe. More than maxBytes is TooLarge (only
// one byte past the limit is read, so an endless source such as /dev/urandom ends too). A pipe
// that stays silent is TimedOut after timeoutMs of waiting (0 or less: no limit); one with no
// writer reads as empty. Blocks the calling thread meanwhile.
struct BoundedRead {
  enum class Outcome { Ok, Unreadable, TooLarge, TimedOut };
  Outcome outcome = Outcome::Unreadable;
  std::string bytes;  // only when Ok
  std::string error;  // why it is Unreadable
};
BoundedRead ReadAtMost(const std::string& path, size_t maxBytes, int timeoutMs);

// Reads a JSON object from dataDir/fileName; an absent file gives an empty object, a broken
// one an empty object and a log line naming the file.
nlohmann::json ReadSettingsFile(const std::string& dataDir, std::string_view fileName);
// Writes a JSON file whole (temporary file and rename, so a crash leaves the old or the new one).
bool WriteJsonFile(const std::string& path, const nlohmann::json& value);

}  // namespace sdk
