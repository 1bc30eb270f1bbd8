// What the game's benchmarks stand on, so each bench file holds only what it measures:
//  - the built pack: its files under the build folder, and the skip when they are missing;
//  - World: a loop with the game's state around it (store, screen, render stage, input, audio,
//    assets, the boot's content), set up in one fixed order and torn down when it goes;
//  - an open match dressed in given items;
//  - runs of the real binary with local files only and the web requests refused at once.
// Main thread; one World at a time (it is the current loop).
#pragma once
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/FactorTypesController.h"
#include "dressup/PuInfo.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "map/MapHooks.h"
#include "startup/LoadingController.h"

extern char** environ;

namespace bench {

inline const std::string kBuild = BOUQUET_BUILD_DIR;

// A file of the build folder (the pack is under Assets/).
inline std::string Built(const std::string& file) { return kBuild + "/" + file; }

// True when every file is in the build folder; else the bench is skipped, saying why.
inline bool HavePack(benchmark::State& state, const std::vector<std::string>& files,
                     const char* why = "build the asset pack first") {
  for (const std::string& f : files)
    if (!std::filesystem::exists(Built(f))) {
      state.SkipWithError(why);
      return false;
    }
  return true;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Logging goes off first; then, in this order and each only when asked for: a fresh store with
// the settings at their defaults; the pack before the screen; the 750 x 1334 screen (always);
// the render stage; input; silent audio; the pack after the screen; the tutorial done (written
// to the store, so with a fresh one right after its defaults). Benchmarks are compared across
// runs, so a bench keeps the order it was measured with.
// The destructor destroys every object, clears the map's hooks, closes and removes the store
// and turns logging on again.
class World {
 public:
  enum class Pack { None, BeforeScreen, AfterScreen };
  struct Options {
    bool wallClock = false;       // frames on the wall clock; else virtual frames of 1/60 s
    const char* store = nullptr;  // a fresh store in temp/bouquet_bench_<store>_<pid>
    bool tutorialDone = false;
    Pack pack = Pack::AfterScreen;
    bool renderStage = true;
    bool input = false;
    bool silentAudio = false;
  };

  explicit World(Options o) : loop(engine::Loop::Options{!o.wallClock, 1.0 / 60}) {
    engine::Log::SetStderr(false);
    if (o.store) {
      data = std::filesystem::temp_directory_path() /
             ("bouquet_bench_" + std::string(o.store) + "_" + std::to_string(::getpid()));
      std::filesystem::remove_all(data);
      engine::Prefs::Open(data.string());
      Configs::ResetToDefaults();
      if (o.tutorialDone) Configs::IsFinishTut = true;
    }
    if (o.pack == Pack::BeforeScreen) engine::Assets::SetRoot(kBuild);
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    if (o.renderStage) engine::render::InstallRenderStage(loop);
    if (o.input) engine::input::Input::Install();
    if (o.silentAudio) engine::Audio::UseSilentBackend();
    if (o.pack == Pack::AfterScreen) engine::Assets::SetRoot(kBuild);
    if (o.tutorialDone && !o.store) Configs::IsFinishTut = true;
  }
  ~World() {
    engine::Scenes().DestroyEverything();
    MapHooks::Reset();
    if (!data.empty()) {
      engine::Prefs::Close();
      std::filesystem::remove_all(data);
    }
    engine::Log::SetStderr(true);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The boot's content holder, kept across scene loads, with the topics on it when asked for.
  LoadingController* AddContent(const char* holder = "LoadingController", bool withTopics = false) {
    engine::GameObject* go = engine::GameObject::Create(holder);
    content = go->AddComponent<LoadingController>();
    if (withTopics) topics = go->AddComponent<FactorTypesController>();
    engine::DontDestroyOnLoad(go);
    return content;
  }

  // The pack's cities into the content holder.
  void ReadLevels() {
    if (auto levels = engine::json::FromWrappedText<Levels>(ReadFile(Built("Assets/cms_ry58/levels.json")), "levels.json"))
      content->levels = *levels;
  }

  // What the boot loads for a match: the records, the models, the task groups and the topics
  // (AddContent with the topics first).
  engine::Task<void> LoadBootContent() {
    co_await content->LoadGameData();
    co_await content->LoadFashionModels();
    co_await content->LoadGroupTasksData();
    co_await topics->LoadFactor();
  }

  // Runs frames until the task has ended, 100000 at the most.
  void Await(engine::Task<void> task, std::string what = "task") {
    bool done = false;
    engine::Forget(Finish(std::move(task), &done), std::move(what));
    loop.RunUntil([&] { return done; }, 100000);
  }

  engine::Loop loop;
  std::filesystem::path data;  // the store's folder; empty without one
  LoadingController* content = nullptr;
  FactorTypesController* topics = nullptr;

 private:
  static engine::Task<void> Finish(engine::Task<void> task, bool* done) {
    co_await std::move(task);
    *done = true;
  }
};

// The open match's task popup closed and its model wearing the topic's items of these ids.
inline void DressOpenMatch(const std::vector<std::string>& ids) {
  if (PuInfo* info = PuInfo::instances.get()) info->Close();
  auto* model = TopicController::instances->modelController.get();
  for (auto& t : TopicController::instances->currentTopic.types)
    for (auto& i : t.items)
      if (std::find(ids.begin(), ids.end(), i.id) != ids.end()) model->InitRYFashionItem(&i);
}

// ---- The real binary ---------------------------------------------------------------------

inline std::string Exe() { return Built("bouquet"); }

inline bool HaveGame(benchmark::State& state, const std::vector<std::string>& files) {
  const char* why = "build bouquet and its asset pack first";
  if (std::filesystem::exists(Exe())) return HavePack(state, files, why);
  state.SkipWithError(why);
  return false;
}

// A headless run on that data folder; extra goes before the web addresses, which refuse at once.
inline std::vector<std::string> GameArgs(const std::string& data, std::vector<std::string> extra) {
  std::vector<std::string> args{Exe(), "--headless", "--data-dir", data};
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"--geo-url", "http://127.0.0.1:9/json", "--time-url", "http://127.0.0.1:9/api/ip",
                           "--time-backup-url", "http://127.0.0.1:9/api/ip"});
  return args;
}

// A first launch's folder (no store returned), or a player past the tutorial with today's bonus
// taken and three cities open; the store is returned open for more keys.
inline std::unique_ptr<engine::Prefs> FreshData(const std::string& data, bool seeded) {
  std::filesystem::remove_all(data);
  if (!seeded) return nullptr;
  auto store = engine::Prefs::OpenAt(data);
  store->SetInt("FINISH_TUTORIAL", 1);
  store->SetString("IsRewardPremium", "9999999999");
  store->SetInt("save_lock_city", 3);
  return store;
}

// A script file in the temp folder; its path.
inline std::string Script(const std::string& name, const std::string& text) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << text;
  return path;
}

// Starts bouquet with its output where the file actions send it (they are used up); its pid,
// or 0 when it did not start.
inline pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(actions);
  return spawned == 0 ? pid : 0;
}

// Runs bouquet with its output dropped; true when it exited with 0. maxRssKb gets its peak.
inline bool RunQuiet(const std::vector<std::string>& args, long* maxRssKb = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = Spawn(args, &actions);
  if (pid == 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  if (maxRssKb) *maxRssKb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
