// A clean boot for every startup test: a fresh loop, an empty store in memory, settings at
// their defaults, fakes for consent and remote configuration, a small content pack written to
// a temporary asset folder, and the log captured. Helpers answer the fakes when asked.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "dressup/TutorialController.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "sdk/Services.h"
#include "sdk/consent/FakeConsent.h"
#include "sdk/remote_config/FakeRemoteConfig.h"
#include "services/ServiceHooks.h"
#include "startup/APILoadingController.h"
#include "startup/BootScenes.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/LocalizationSettings.h"

namespace boottest {
namespace fs = std::filesystem;

// Lets a test play the outside world for the game's boot, one answer at a time. The BootTest
// constructor resets process-wide state, lays out the files, installs the fakes and hooks that
// record steps and failures; the destructor takes it all down. A test calls StartBoot,
// AnswerConsent and AnswerRemote in that order, or BootToMap for all three, and the answering
// helpers run the loop until the boot has made the call they answer. StepTime, Reached and Logged
// then read the records. NewRun replaces the loop and the fakes but keeps settings, stored
// preferences and log lines. LocalServer answers real HTTP requests from a thread of its own.
inline void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The smallest content that boots: every file the boot reads.
inline std::map<std::string, std::string> ContentFiles() {
  // Tests rely on single records: task "2" is there to be dropped, and "cash_1" is the first
  // product the shop test expects. The j in the raw strings matters, because a name like "English
  // (en)" contains the two characters that would end a plain raw string.
  return {
      {"Assets/cms_ry58/tasks.json",
       R"j({"tasks":[{"id":"1","in_local":"1"},{"id":"2","in_local":"0"}],
            "types":[{"id":"1","parent_id":"0"},{"id":"2","parent_id":"1"}],
            "styles":[{"id":"s1","name":"Cute"}],"categories":[],"version":"1"})j"},
      {"Assets/cms_ry58/models.json", R"j([{"id":"m1","name":"Bride"}])j"},
      {"Assets/cms_ry58/groups_task.json", R"j([{"id":1,"from":0,"to":10,"reward":50,"currency":1}])j"},
      {"Assets/cms_ry58/languages.json",
       R"j([{"id":0,"name":"English","symbol":"en"},{"id":1,"name":"Tiếng Việt","symbol":"vi"}])j"},
      {"Assets/cms_ry58/group_level_unlock_topic.json", R"j([{"id":1,"name":"a","level":1}])j"},
      {"Assets/cms_ry58/group_level_unlock_type.json", R"j([{"id":1,"name":"a","level":1}])j"},
      {"Assets/cms_ry58/levels.json", R"j([{"name":"Paris","topics":["1"]}])j"},
      {"Assets/cms_ry58/topics.json", R"j([{"id":"1","name":"Beach","countries":["ALL"],"group_level_id":"1"}])j"},
      {"Assets/Resources_moved/moregame/moregamedb.json", R"j({"games":[]})j"},
      {"Assets/Resources_moved/Voting/names.json", R"j({"boys":["Tom"],"girls":["Ann"],"last":["Lee"]})j"},
      {"Assets/Resources_moved/Shop/shop.json", R"j({"soft_data":[{"id":1,"value":100,"product_id":"cash_1"}],"hard_data":[]})j"},
      {"Assets/Resources_moved/DM/listMissionByDay.json",
       R"j({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
            {"missionType":"WIN_XXX_MATCHES","require":2,"rewardValue":60,"rewardType":"SOFT"}]}]})j"},
      {"Assets/Resources_moved/Localization/locales.json",
       R"j({"locales":[{"code":"en","name":"English (en)"},{"code":"vi","name":"Tiếng Việt (vi)"}],"tables":["Common"]})j"},
      {"Assets/Resources_moved/Localization/Common.json", R"j({"txt_hello":{"en":"Hello","vi":"Xin chào"}})j"},
  };
}

// A local HTTP server answering path -> (body, delay ms); counts hits per path.
class LocalServer {
 public:
  struct Answer {
    std::string body;
    int delayMs = 0;
  };
  // Returns only when the server is running, so a request made right after construction finds it
  // listening.
  explicit LocalServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    for (auto& [path, answer] : answers_) {
      // The handler outlives this loop and runs on the server's thread, so it captures its own
      // copy of the path and looks the answer up in the member.
      std::string p = path;
      server_.Get(p, [this, p](const httplib::Request&, httplib::Response& res) {
        const Answer& a = answers_.at(p);
        // Counted before the delay, so a request whose caller gives up waiting is still a hit.
        ++hits_[p];
        if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        res.set_content(a.body, "application/json");
      });
    }
    // The system picks a free port, so test processes running side by side do not collide. The
    // port is known before listening starts, and Url builds on it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Stopping makes the listen call return; without it the join would wait forever, and a thread
    // destroyed unjoined ends the process.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Hits(const std::string& path) { return hits_[path].load(); }

 private:
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::atomic<int>> hits_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// The test framework builds a new fixture object for each test, so the constructor and destructor
// below run around every single one.
class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    CleanState();
    // A fixed wall clock keeps results from depending on the day the tests run.
    engine::Clock::Set(1710072000);
    engine::Log::SetStderr(false);
    // The listener holds this object, so the destructor has to remove it before the members go
    // away.
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    static int counter = 0;
    // The process id separates test programs running at once, the counter separates the tests
    // within one.
    root = fs::temp_directory_path() / ("bouquet_boot_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root);
    for (auto& [address, text] : ContentFiles()) Write(root / address, text);
    engine::Assets::SetRoot(root.string());
    consent = std::make_shared<sdk::FakeConsent>();
    remote = std::make_shared<sdk::FakeRemoteConfig>();
    // The service table and the fixture share each fake: the game calls it through the table, the
    // test completes the calls through its own pointer.
    sdk::Services::Get().consent = consent;
    sdk::Services::Get().remoteConfig = remote;
    startup::RegisterBootScenes();
    dressup::RegisterDressupPrefabs();
    LoadingController::onBootStep = [this](const std::string& step) { steps.push_back({step, engine::GetTime().time}); };
    LoadingController::onBootFailed = [this](const std::string& what) { failures.push_back(what); };
  }
  ~BootTest() override {
    // The loop goes first, while the services, hooks and settings its objects may use are still in
    // place.
    loop.reset();
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderr(true);
    engine::Clock::UseSystem();
    CleanState();
    fs::remove_all(root);
  }

  // Resets the globals that outlive a fixture. It runs before and after each test, so a test may
  // change a hook, time-out or address without restoring it, provided it is listed here.
  static void CleanState() {
    engine::Prefs::Close();
    Configs::ResetToDefaults();
    CoreHooks::Reset();
    ServiceHooks::Reset();
    sdk::Services::Reset();
    LocalizationSettings::Reset();
    LoadingController::onBootStep = {};
    LoadingController::onBootFailed = {};
    // Time-outs are in milliseconds and set explicitly because tests measure them: 10000 here is
    // the 10.0 s expected between "consent" and "content".
    LoadingController::consentTimeoutMs = 10000;
    LoadingController::remoteConfigTimeoutMs = 5000;
    LanguageLoader::localizationTimeoutMs = 10000;
    APILoadingController::requestTimeoutMs = 4000;
    APILoadingController::geoApiUrl = "http://127.0.0.1:9/json";  // nobody listens there
    Configs::timeApiMain = "http://127.0.0.1:9/api/ip";
    Configs::timeApiBackup = "http://127.0.0.1:9/api/ip";
  }

  engine::Loop& L() { return *loop; }
  // A new run in the same test: a new loop (the old one goes first) and new fakes.
  void NewRun() {
    // Assigning the new loop directly would build it while the old one is still alive.
    loop.reset();
    loop = std::make_unique<engine::Loop>();
    consent = std::make_shared<sdk::FakeConsent>();
    remote = std::make_shared<sdk::FakeRemoteConfig>();
    // The table must get the same new objects, or the test would answer fakes that the game never
    // called.
    sdk::Services::Get().consent = consent;
    sdk::Services::Get().remoteConfig = remote;
    // StepTime returns the first match, so steps left from the previous run would hide the new
    // ones.
    steps.clear();
    failures.clear();
  }
  // Searches every line since the test began, including those from before a NewRun, so a match may
  // come from an earlier run.
  bool Logged(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // The default limit of 3000 frames is 50 s of virtual time, not of real time.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000) { return loop->RunUntil(pred, maxFrames); }
  // Gives the time of the first step with this name, or -1 when there is none; Reached relies on
  // that, as a real time is never below 0.
  double StepTime(const std::string& name) const {
    for (auto& s : steps)
      if (s.name == name) return s.time;
    return -1;
  }
  bool Reached(const std::string& name) const { return StepTime(name) >= 0; }
  bool InScene(const std::string& name) {
    auto* s = loop->scenes().activeScene();
    return s && s->name() == name;
  }

  // Starts the game at the first scene.
  void StartBoot() { loop->scenes().LoadScene(startup::kFirstScene); }
  // Answers consent at once with no form needed.
  void AnswerConsent() {
    // Set before the update completes, so that no form is asked for.
    consent->canRequestAds = true;
    // A failed assertion leaves only this helper, not the test that called it; the test is marked
    // as failed but runs on.
    ASSERT_TRUE(RunUntil([&] { return !consent->calls.empty(); }));
    consent->CompleteUpdate();
  }
  // Walks the remote configuration through dependencies, defaults, fetch and activation.
  void AnswerRemote(std::map<std::string, std::string> values) {
    // Matches the start of a recorded call, so text after the name does not matter.
    auto called = [&](const std::string& prefix) {
      return std::any_of(remote->calls.begin(), remote->calls.end(), [&](auto& c) { return c.rfind(prefix, 0) == 0; });
    };
    ASSERT_TRUE(RunUntil([&] { return called("CheckAndFixDependencies"); }));
    remote->CompleteDependencies(sdk::DependencyStatus::Available);
    ASSERT_TRUE(RunUntil([&] { return called("SetDefaults"); }));
    remote->CompleteDefaults();
    ASSERT_TRUE(RunUntil([&] { return called("Fetch"); }));
    // The values have to be in place before the fetch completes, since the activation below puts
    // the fetched values into force.
    remote->remote = std::move(values);
    remote->CompleteFetch(true);
    ASSERT_TRUE(RunUntil([&] { return called("Activate"); }));
    remote->CompleteActivate();
  }
  // The whole boot with answers at once; true when "Map" was reached.
  bool BootToMap(std::map<std::string, std::string> values = {}) {
    StartBoot();
    AnswerConsent();
    AnswerRemote(std::move(values));
    return RunUntil([&] { return InScene("Map"); }, 6000);
  }

  struct StepAt {
    std::string name;
    double time;
  };
  fs::path root;
  // Created before the constructor body runs. Held by pointer so that NewRun and the destructor
  // can end it at a chosen moment.
  std::unique_ptr<engine::Loop> loop = std::make_unique<engine::Loop>();
  std::shared_ptr<sdk::FakeConsent> consent;
  std::shared_ptr<sdk::FakeRemoteConfig> remote;
  std::vector<std::string> lines;
  std::vector<StepAt> steps;
  std::vector<std::string> failures;

 private:
  int listener_ = -1;
};

}  // namespace boottest
