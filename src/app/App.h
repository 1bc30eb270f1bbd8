// The executable's wiring: command line, window or headless host, services, scenes.
// RunApp is main(); tests drive the same code through it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/Task.h"

namespace bouquet {

struct AppOptions {
  bool headless = false;
  int64_t frames = -1;  // stop after this many frames
  std::string exitOnScene;
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
  std::string script;
  std::string screenshot;
  int width = 0, height = 0;  // window size; 0 = fit the screen
  // Values of options that later parts of the app register (name without "--" -> value).
  std::map<std::string, std::string> extra;
};

// An option beyond the built-in ones: "--name VALUE" or a flag "--name".
struct OptionSpec {
  std::string name;
  std::string help;
  bool takesValue = true;
};
void RegisterOption(OptionSpec spec);

// Parses argv; on failure returns nullopt with a message in *error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string Usage();

// A script command: `name arg...`. Throws ScriptError (or anything) to fail the run.
using ScriptCommand = std::function<engine::Task<void>(std::vector<std::string> args)>;
void RegisterScriptCommand(const std::string& name, ScriptCommand command);
// A registered command, or null (tests run commands one by one).
const ScriptCommand* FindScriptCommand(const std::string& name);

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs frames until quit; returns the process exit code.
int RunApp(int argc, char** argv);
const AppOptions& Options();

}  // namespace bouquet
