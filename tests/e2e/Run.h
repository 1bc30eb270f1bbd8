// Runs the real bouquet binary for end-to-end tests.
#pragma once
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs build/<cfg>/bouquet with these arguments; the data folder is fresh per call
// unless one is given in args.
RunResult RunBouquet(const std::vector<std::string>& args, int timeoutSeconds = 120);
std::string FreshDir(const std::string& name);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace e2e
