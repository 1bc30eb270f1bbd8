/*
 * Takes the program from its argument list to its exit code. The command line becomes one
 * process-wide AppOptions, the folders, log, saved progress and assets are set up from it, and
 * then host and Loop take turns frame by frame until a quit, a closed window or the frame limit.
 * Options and script commands live in two registries, which must be filled before the command line
 * is parsed or a script is played. A script is a coroutine that advances with those frames and
 * ends the run through Loop's Quit, whose code RunApp hands back.
 */
#include "app/App.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CheckCommands.h"
#include "app/Host.h"
#include "app/InputCommands.h"
#include "app/Scenes.h"
#include "app/ScriptTools.h"
#include "app/Services.h"
#include "core/LockFps.h"
#include "engine/log/Log.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/json/Json.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/util/Memory.h"
#include "engine/util/Random.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"

namespace bouquet {
namespace fs = std::filesystem;
using namespace engine;

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation. Adding an entry can move the others, so keep no pointer to one across a
// RegisterOption call.
std::vector<OptionSpec>& ExtraOptions() {
  static std::vector<OptionSpec> specs;
  return specs;
}
std::map<std::string, ScriptCommand>& Commands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}
AppOptions gOptions;

// The whole string has to be the number: "12x", "", "+5" and values beyond 64 bits all give false.
// Do not read out after a failure, since "12x" has already stored 12 there.
bool ParseInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable the folder is relative
  // to the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/bouquet";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/bouquet";
  return "bouquet-data";
}

std::string DefaultAssetsDir(const char* argv0) {
  // The pack is built next to the executable: <build>/bouquet and <build>/Assets.
  std::error_code ec;
  // The link names the real executable even when it was started through PATH or a symlink, where
  // argv[0] would lead to the wrong folder. argv[0] is only the fallback when the link cannot be
  // read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  return exe.parent_path().string();
}

// Empty when dir holds a pack: Assets/ with its content tables and screen pictures.
std::string AssetFolderProblem(const std::string& dir) {
  // With an error_code these checks answer false instead of throwing, so a folder that cannot be
  // examined is reported as a problem like a missing one.
  std::error_code ec;
  if (!fs::exists(dir, ec)) return "the asset folder " + dir + " does not exist";
  if (!fs::is_directory(dir, ec)) return "the asset folder " + dir + " is not a folder";
  fs::path assets = fs::path(dir) / "Assets";
  std::string missing;
  // Collects both parts before reporting, so one message can name "Assets/cms_ry58/ and
  // Assets/Resources_moved/" together.
  for (const char* part : {"cms_ry58", "Resources_moved"})
    if (!fs::is_directory(assets / part, ec)) missing += std::string(missing.empty() ? "" : " and ") + "Assets/" + part + "/";
  if (missing.empty()) return {};
  std::string problem = "the asset folder " + dir + " is not a pack: it has no " + missing;
  if (fs::is_directory(fs::path(dir) / "cms_ry58", ec)) problem += " (it looks like Assets/ itself: give the folder that holds it)";
  return problem;
}

// Empty when path names a script that can be read; else why not.
std::string ScriptFileProblem(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return "the script " + path + " does not exist";
  if (fs::is_directory(path, ec)) return "the script " + path + " is a folder, not a file";
  // Existence does not prove read permission, so the file is really opened. Folders are ruled out
  // first because opening one for reading can succeed on Linux.
  if (!std::ifstream(path)) return "the script " + path + " cannot be read";
  return {};
}

// The built-in script commands; other parts of the app add theirs with RegisterScriptCommand.
void RegisterCoreCommands() {
  // Commands are coroutines: args is taken by value so that it lives in the coroutine frame across
  // each wait. The lambda captures nothing, because captures would live in the registered function
  // object and not in that frame.
  RegisterScriptCommand("wait", [](std::vector<std::string> args) -> Task<void> {
    std::optional<double> seconds = args.size() == 1 ? ParseSeconds(args[0]) : std::nullopt;
    if (!seconds) throw ScriptError("wait takes SECONDS (0 to 86400)");
    co_await DelaySeconds(*seconds);
  });
  RegisterScriptCommand("expect-scene", [](std::vector<std::string> args) -> Task<void> {
    // Without a second word the timeout is 60 s. A second word that does not parse leaves given
    // empty, which the next check rejects.
    std::optional<double> given = args.size() == 2 ? ParseSeconds(args[1]) : std::optional<double>(60.0);
    if (args.size() < 1 || args.size() > 2 || !given)
      throw ScriptError("expect-scene takes NAME [TIMEOUT_SECONDS]");
    std::string name = args[0];
    double timeout = *given;
    // The deadline is in loop time: a timeout of 30 begun at 12 s fails once the time passes 42.
    // The scene is tested before the deadline, so one that is already open passes without waiting
    // a frame.
    double until = GetTime().time + timeout;
    // Waits for the scene to be open; a scene that never comes fails the run.
    while (!(Scenes().activeScene() && Scenes().activeScene()->name() == name)) {
      if (GetTime().time > until) {
        std::string now = Scenes().activeScene() ? Scenes().activeScene()->name() : "none";
        throw ScriptError("expected scene " + name + " within " + std::to_string(int(timeout)) +
                          " s, but the scene is " + now);
      }
      co_await NextFrame();
    }
  });
}

// Plays the file one line at a time, reading the next only when the current command has finished.
// The first bad line logs its path and number and quits with 1; reaching the end quits with 0.
// Each Quit is followed by a return, as the coroutine would otherwise go on to further commands.
// path is a copy because the coroutine outlives the call that starts it.
Task<void> RunScript(std::string path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Script: cannot open " + path);
    Loop::Current()->Quit(1);
    co_return;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string where = path + ":" + std::to_string(number) + ": ";
    std::string error;
    auto split = SplitScriptLine(line, &error);
    if (!split) {
      Log::Error("Script " + where + line + ": " + error);
      Loop::Current()->Quit(1);
      co_return;
    }
    auto& words = *split;
    // Blank lines and # lines are skipped after being counted, so reported numbers match the file.
    if (words.empty() || (!words[0].empty() && words[0][0] == '#')) continue;
    auto it = Commands().find(words[0]);
    if (it == Commands().end()) {
      Log::Error("Script " + where + "unknown command '" + words[0] + "'");
      Loop::Current()->Quit(1);
      co_return;
    }
    std::vector<std::string> args(words.begin() + 1, words.end());
    try {
      // Errors thrown inside the command, even many frames later, surface at this co_await and
      // fail the script here. The iterator survives the wait even if commands are added meanwhile,
      // as inserting into a map leaves it valid.
      co_await it->second(args);
    } catch (const std::exception& e) {
      Log::Error("Script " + where + line + ": " + e.what());
      Loop::Current()->Quit(1);
      co_return;
    }
  }
  Log::Info("Script finished: " + path);
  Loop::Current()->Quit(0);
}
}  // namespace

// The first registration of a name wins and repeats are dropped, so registering the same parts
// again in one process does not list an option twice in Usage.
void RegisterOption(OptionSpec spec) {
  for (auto& s : ExtraOptions())
    if (s.name == spec.name) return;
  ExtraOptions().push_back(std::move(spec));
}

// Unlike options, a later registration replaces the earlier command of that name.
void RegisterScriptCommand(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }

// The pointer stays valid while other commands are added; registering the same name again changes
// the function behind it.
const ScriptCommand* FindScriptCommand(const std::string& name) {
  auto it = Commands().find(name);
  return it == Commands().end() ? nullptr : &it->second;
}

// Holds plain defaults until RunApp has parsed the command line and filled in the folders.
const AppOptions& Options() { return gOptions; }

std::string Usage() {
  std::string u =
      "usage: bouquet [options]\n"
      "  --headless              run without a window\n"
      "  --frames N              stop after N frames\n"
      "  --exit-on-scene NAME    stop once scene NAME has loaded\n"
      "  --data-dir DIR          saved progress and logs (default $XDG_DATA_HOME/bouquet)\n"
      "  --assets DIR            folder holding Assets/ (default: beside the executable)\n"
      "  --seed N                fix randomness\n"
      "  --script FILE           play a script, one command a line: wait S, expect-scene NAME [S],\n"
      "                          tap X Y, click Scene/Path, press NAME [S], drag X1 Y1 X2 Y2 S,\n"
      "                          key NAME, type TEXT, screenshot FILE, dump-ui FILE, expect-cash N,\n"
      "                          expect-pref KEY VALUE|present|absent [S], expect-log TEXT [S],\n"
      "                          expect-text TEXT [S], open-ui NAME (a UI asset) (X, Y in 750x1334\n"
      "                          design pixels; \"quote\" words with blanks; a last number after TEXT\n"
      "                          is its timeout)\n"
      "  --screenshot FILE.png   write the last frame\n"
      "  --size WxH              window size\n";
  for (auto& s : ExtraOptions()) {
    std::string head = "  --" + s.name + (s.takesValue ? " VALUE" : "");
    // Pads the option to column 26, or by one blank if it is longer: an 8-character head grows to
    // 26, a 30-character one to 31.
    head.resize(std::max<size_t>(head.size() + 1, 26), ' ');
    u += head + s.help + "\n";
  }
  return u;
}

// Walks the words once, left to right; a repeated option overrides the earlier one. Folders left
// out stay empty here and get their defaults in RunApp.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions o;
  auto fail = [&](std::string msg) -> std::optional<AppOptions> {
    if (error) *error = std::move(msg);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Consumes the following word by moving i past it, whatever it looks like, so even a word
    // starting with "--" is taken as the value.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return fail("--frames takes a whole number of frames");
    } else if (a == "--exit-on-scene") {
      if (!value(o.exitOnScene) || o.exitOnScene.empty()) return fail("--exit-on-scene takes a scene name");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir takes a folder");
    } else if (a == "--assets") {
      if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets takes a folder");
    } else if (a == "--seed") {
      // Read as a signed number, so the largest seed is 2^63 - 1. Zero is a real seed, told apart
      // from no seed by the optional.
      int64_t s = 0;
      if (!value(v) || !ParseInt(v, s) || s < 0) return fail("--seed takes a whole number");
      o.seed = uint64_t(s);
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script takes a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot takes a file name");
    } else if (a == "--size") {
      int64_t w = 0, h = 0;
      // A missing value and a value without an x both end as npos, which the next test catches
      // before any substr. "750x1334" splits at 3 into "750" and "1334"; the limits of 100 and
      // 8192 keep both within an int.
      size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 100 || h < 100 ||
          w > 8192 || h > 8192)
        return fail("--size takes WIDTHxHEIGHT, e.g. 750x1334");
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--help" || a == "-h") {
      // An empty message marks a request for help, which RunApp answers with the usage text and
      // exit code 0.
      return fail("");
    } else {
      // Reached only when no built-in option matched, so a registered option cannot override a
      // built-in one.
      const OptionSpec* spec = nullptr;
      for (auto& s : ExtraOptions())
        if (a == "--" + s.name) spec = &s;
      if (!spec) return fail("unknown option " + a);
      if (spec->takesValue) {
        if (!value(v)) return fail(a + " takes a value");
        o.extra[spec->name] = v;
      } else {
        // A flag is stored as "1", so its presence in extra shows that it was given.
        o.extra[spec->name] = "1";
      }
    }
  }
  return o;
}

// Returns 2 for a bad command line, 1 for a failed start, an escaped exception or a failed
// screenshot, and otherwise the loop's own exit code.
int RunApp(int argc, char** argv) {
  engine::memory::TuneAllocator();
  // Pictures of the last screens stay decoded for their next visit, within this much memory.
  engine::render::SetTextureKeepBudget(int64_t{16} << 20);
  // From the first line on, so expect-log sees the whole run.
  LogHistory::Install();
  // Registration comes before ParseOptions, which rejects any option it does not find registered.
  RegisterCoreCommands();
  RegisterInputCommands();
  RegisterCheckCommands();
  RegisterAppParts();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseOptions(args, &error);
  if (!parsed) {
    if (!error.empty()) std::cerr << "bouquet: " << error << "\n";
    std::cerr << Usage();
    return error.empty() ? 0 : 2;
  }
  // A script that cannot be played is a bad option, said before anything starts.
  if (!parsed->script.empty())
    if (std::string problem = ScriptFileProblem(parsed->script); !problem.empty()) {
      std::cerr << "bouquet: " << problem << "; --script takes a file of script commands\n" << Usage();
      return 2;
    }
  gOptions = *parsed;
  if (gOptions.dataDir.empty()) gOptions.dataDir = DefaultDataDir();
  if (gOptions.assetsDir.empty()) gOptions.assetsDir = DefaultAssetsDir(argv[0]);
  std::error_code ec;
  // An existing folder is no error. This has to precede OpenFile, since the log lies inside this
  // folder.
  fs::create_directories(gOptions.dataDir, ec);
  if (ec) {
    std::cerr << "bouquet: cannot create the data folder " << gOptions.dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  Log::OpenFile(gOptions.dataDir + "/bouquet.log");
  // Said at once: without a pack the boot would stop later on some file it names instead.
  if (std::string problem = AssetFolderProblem(gOptions.assetsDir); !problem.empty()) {
    problem = "bouquet: " + problem + "; --assets takes the folder that holds Assets/ (the build folder)";
    Log::Error(problem);
    if (!gOptions.headless) ShowStartupError(problem);
    Log::CloseFile();
    return 1;
  }
  // Not fatal: the game still runs, and the log tells why progress is not kept.
  if (!Prefs::Open(gOptions.dataDir))
    Log::Error("Saved progress cannot be kept: the store in " + gOptions.dataDir + " could not be opened");
  Assets::SetRoot(gOptions.assetsDir);
  if (gOptions.seed) Random::Seed(*gOptions.seed);
  else Random::SeedFromTime();

  Loop::Options loopOptions;
  loopOptions.virtualTime = gOptions.headless;
  Loop loop(loopOptions);
  int sceneListener = -1;
  if (!gOptions.exitOnScene.empty()) {
    // Added before StartGame so that no scene load can be missed. It holds loop by reference,
    // which is fine as the scenes belong to that loop.
    sceneListener = loop.scenes().AddSceneLoadedListener([&loop](const std::string& name) {
      if (name == gOptions.exitOnScene) loop.Quit(0);
    });
  }

  int code = 0;
  // Exceptions from here on become exit code 1 and a log line, and control still reaches the
  // closing of Prefs and the log below.
  try {
    // Headless runs never open a sound device; clip lengths still drive the game's waits.
    if (gOptions.headless) Audio::UseSilentBackend();
    else Audio::OpenDevice();
    auto host = CreateHost(gOptions, loop);
    InstallDesktopServices(gOptions);
    // A plain pointer for the global setResolution callback below; host keeps ownership, so the
    // callback must be cleared before host goes out of scope.
    Host* shown = host.get();
    if (auto& device = sdk::Services::Get().device) shown->SetSafeAreaTop(device->Screen().safeAreaTop);
    LockFps::setResolution = [shown](ScreenResolution r) { shown->SetRenderResolution(r.width, r.height); };
    StartGame(gOptions, loop);
    // The script is started detached once the game has been started; the frames below carry it on,
    // and its result arrives as a Quit.
    if (!gOptions.script.empty()) Forget(RunScript(gOptions.script), "script");
    while (!loop.QuitRequested()) {
      if (!host->BeginFrame()) break;  // the window was closed
      loop.RunFrame();
      host->EndFrame();
      // Tested after a complete frame, so the last one is also presented; the default of -1 means
      // no limit.
      if (gOptions.frames >= 0 && loop.time().frameCount >= gOptions.frames) break;
    }
    // Taken before StopGame, while host and the last frame still exist. A failure sets 1, which
    // the next line keeps even if a script has quit with 0.
    if (!gOptions.screenshot.empty() && !host->Screenshot(gOptions.screenshot)) code = 1;
    code = code ? code : loop.ExitCode();
    StopGame(loop);
    // host is destroyed at the end of this block, and the callback would be left with a dangling
    // pointer.
    LockFps::setResolution = {};
  } catch (const std::exception& e) {
    Log::Error(std::string("bouquet stopped: ") + e.what());
    code = 1;
  }
  (void)sceneListener;
  // The log closes last, so a message logged while Prefs closes can still reach the file.
  Prefs::Close();
  Log::CloseFile();
  return code;
}

}  // namespace bouquet
