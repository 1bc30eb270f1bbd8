// Runs the real bouquet binary for end-to-end tests.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs build/<cfg>/bouquet with these arguments; the data folder is fresh per call
// unless one is given in args. The device counts as one with 8192 MB of memory unless args
// give --device-memory, so frames do not follow the machine's memory.
RunResult RunBouquet(const std::vector<std::string>& args, int timeoutSeconds = 120);
// The same with another executable of the build folder (bouquet_devpanel).
RunResult RunBinary(const std::string& name, const std::vector<std::string>& args, int timeoutSeconds = 120);
std::string FreshDir(const std::string& name);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// A value to seed: an int (kind "int"), a float (kind "float", written as a REAL) or a string.
struct PrefValue {
  std::variant<int64_t, double, std::string> value;
  PrefValue(int v) : value(int64_t(v)) {}
  PrefValue(int64_t v) : value(v) {}
  PrefValue(double v) : value(v) {}
  PrefValue(const char* v) : value(std::string(v)) {}
  PrefValue(std::string v) : value(std::move(v)) {}
};
// Writes rows into dataDir/prefs.sqlite the way the game's store keeps them (the table is
// created when missing; a key already there is replaced), for a run that starts after it.
// Throws std::runtime_error when the store cannot be written.
void SeedPrefs(const std::string& dataDir, const std::vector<std::pair<std::string, PrefValue>>& rows);
// A saved value as SQLite gives it as text; nullopt when the key (or the store) is absent.
std::optional<std::string> ReadPref(const std::string& dataDir, const std::string& key);

}  // namespace e2e
