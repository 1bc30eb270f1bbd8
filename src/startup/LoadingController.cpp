/*
 * Runs the boot as one chain: consent, content files, remote configuration, outside services,
 * language, start date, tutorial if unfinished, then the Map scene behind closed clouds. Unusable
 * content throws and ends in Fail, while a missing or failing service is logged and passed over.
 * Waits for consent and remote configuration have deadlines, so silence cannot hold the boot.
 * Long-running steps keep a Ref to the controller and test it after waiting. The controller also
 * owns the loaded content, which other code reads through CoreHooks, and the cloud and waiting
 * overlays.
 */
#include "startup/LoadingController.h"

#include <stdexcept>

#include "core/Configs.h"
#include "core/ContentCheck.h"
#include "core/CoreHooks.h"
#include "core/DatetimeController.h"
#include "core/FactorTypesController.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/WhiteCloudScene.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "services/CMPController.h"
#include "services/IAPController.h"
#include "services/ISAdQualityController.h"
#include "services/IronSourceController.h"
#include "services/ServiceHooks.h"
#include "startup/FirebaseController.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingScenes.h"

using namespace engine;

namespace {
constexpr const char* kTasks = "Assets/cms_ry58/tasks.json";
constexpr const char* kModels = "Assets/cms_ry58/models.json";
constexpr const char* kGroupsTask = "Assets/cms_ry58/groups_task.json";
constexpr const char* kLanguages = "Assets/cms_ry58/languages.json";
constexpr const char* kUnlockTopic = "Assets/cms_ry58/group_level_unlock_topic.json";
constexpr const char* kUnlockType = "Assets/cms_ry58/group_level_unlock_type.json";
constexpr const char* kLevels = "Assets/cms_ry58/levels.json";
constexpr const char* kMoreGame = "Assets/Resources_moved/moregame/moregamedb.json";
constexpr const char* kNames = "Assets/Resources_moved/Voting/names.json";

// A field of a type that does not fit its record (a list where a text belongs) makes the file
// unreadable like bad JSON does: the boot stops and names the file.
template <class T>
T ParseContent(const std::string& text, const std::string& address, bool wrapped) {
  // Filled by the parser with the number of fields whose type did not fit; the text can be valid
  // JSON and still be refused below for that.
  int wrongTypes = 0;
  std::optional<T> parsed =
      wrapped ? json::FromWrappedText<T>(text, address, &wrongTypes) : json::FromText<T>(text, address, &wrongTypes);
  if (!parsed) throw std::runtime_error("the content file " + address + " is not valid JSON");
  if (wrongTypes > 0)
    throw std::runtime_error("the content file " + address + " has " + std::to_string(wrongTypes) +
                             (wrongTypes == 1 ? " field" : " fields") + " of the wrong type");
  return std::move(*parsed);
}

// "Assets/cms_ry58/tasks.json" gives "tasks.json". Without a slash, rfind returns npos, and npos +
// 1 wraps to 0, so the whole address is kept.
std::string FileName(std::string_view address) { return std::string(address.substr(address.rfind('/') + 1)); }

// An empty file leaves its holder an empty list; the log says which file it was.
bool EmptyContent(const std::string& text, const std::string& address) {
  if (!text.empty()) return false;
  Log::Warning("The content file " + address + " is empty; its list stays empty");
  return true;
}

// A service that fails to start is logged and the boot goes on without it.
Task<void> StartService(std::string name, Task<void> start) {
  // The exception ends here and the awaiting chain sees a normal finish, which is what keeps one
  // service from stopping the boot.
  try {
    co_await std::move(start);
  } catch (const std::exception& e) {
    Log::Error("Boot: " + name + " failed to start (" + e.what() + "); going on without it");
  }
}
}  // namespace

void LoadingController::Awake() {
  // The first controller stays the holder. A later one returns without setting hooks, and Start
  // and OnDestroy make the same distinction.
  if (instances) return;
  instances = this;
  // The pointer leads into the controller itself, so it is valid only while the controller lives.
  CoreHooks::moreGames = []() -> const json::Value* {
    LoadingController* holder = instances.get();
    return holder ? &holder->moreGame : nullptr;
  };
}

void LoadingController::Start() {
  if (instances.get() != this) return;
  // The three maps must be empty before the loaders run, since they treat an id already present as
  // a repeated one and throw.
  ryTypes.clear();
  ryStyles.clear();
  listFashionModels.clear();
  Ref<LoadingController> self(this);
  ServiceHooks::showWaiting = [self](const std::string& title) {
    if (self) self->ShowWaiting(title);
  };
  ServiceHooks::hideWaiting = [self] {
    if (self) self->HideWaiting();
  };
  // Gives nullptr until the names are read and checked. The topic hook below has no such flag:
  // before its file is loaded it points to the group as it was constructed.
  CoreHooks::usernames = [self]() -> const Names* { return self && self->usernamesLoaded ? &self->usernames : nullptr; };
  CoreHooks::levelUnlockTopics = [self]() -> const LevelUnlockTopicGroup* {
    return self ? &self->levelUnLockTopic : nullptr;
  };
}

void LoadingController::OnDestroy() {
  // Only the holder clears the hooks; the base class's clean-up runs in both cases.
  if (instances.get() == this) {
    ServiceHooks::showWaiting = {};
    ServiceHooks::hideWaiting = {};
    CoreHooks::usernames = {};
    CoreHooks::levelUnlockTopics = {};
    CoreHooks::moreGames = {};
  }
  DynamicLoading::OnDestroy();
}

void LoadingController::Step(const std::string& name) {
  if (onBootStep) onBootStep(name);
}

// Ends the boot for good: nothing here tries again. The text is stored before the screen and the
// callback are told.
void LoadingController::Fail(const std::string& what) {
  bootError_ = what;
  Log::Error("The boot stopped: " + what);
  if (LoadingScenes::instance) LoadingScenes::instance->ShowBootError(what);
  if (onBootFailed) onBootFailed(what);
}

// ---- the chain ----------------------------------------------------------------------------

Task<void> LoadingController::InitializeRYDataAsync() {
  // The pause in ms after each of the four service steps: 3 s in total on a low device, 1 s on
  // others.
  int delay = Configs::IsLowDevice ? 750 : 250;
  // Runs beside the boot, not as part of it.
  if (LoadingScenes::instance) Forget(LoadingScenes::instance->FakeLoading(), "FakeLoading");
  Step("consent");
  Ref<LoadingController> self(this);
  if (!CMPController::instance) {
    Log::Warning("Boot: no consent controller; going on without consent");
    StartDataAndSdkOnce(delay);
    co_return;
  }
  // The timer and the consent answer race; whichever comes first starts the chain, and the other
  // finds dataAndSdkStarted_ set.
  Forget(WaitForConsent(self, delay), "consent time-out");
  CMPController::instance->GatherConsent([self, delay](const std::string&) {
    if (!self || self->dataAndSdkStarted_) return;  // an answer after the time-out changes nothing
    // Marks that an answer came, whatever its text says. The time-out path leaves the flag alone.
    Configs::IsCmpDone = true;
    self->StartDataAndSdkOnce(delay);
  });
}

Task<void> LoadingController::WaitForConsent(Ref<LoadingController> self, int delay) {
  co_await Delay(consentTimeoutMs);
  if (!self || self->dataAndSdkStarted_) co_return;
  Log::Warning("Boot: the consent service did not answer in " + std::to_string(consentTimeoutMs) +
               " ms; going on without consent");
  self->StartDataAndSdkOnce(delay);
}

void LoadingController::StartDataAndSdkOnce(int delay) {
  // Three paths lead here: no controller, an answer, a time-out. A second run would load
  // tasks.json again and stop on its first type id, already in ryTypes.
  if (dataAndSdkStarted_) return;
  dataAndSdkStarted_ = true;
  InitDataAndSDK(delay);
}

void LoadingController::InitDataAndSDK(int delay) {
  Forget(RunInitDataAndSDK(Ref<LoadingController>(this), delay), "InitDataAndSDK");
}

Task<void> LoadingController::RunInitDataAndSDK(Ref<LoadingController> self, int delay) {
  // Names the current phase for the error text, as in "loading content: the content file ... is
  // not valid JSON". Step reports progress separately under its own names.
  std::string step = "loading content";
  try {
    self->Step("content");
    // Tested before the list is built, because LoadFactor is called on this controller there.
    if (!FactorTypesController::instances) throw std::runtime_error("the topic list has no controller");
    // The loaders are awaited together, and those of this class fill separate members, so their
    // order here does not matter. Later steps rely on the content, so nothing goes on until the
    // whole group is done.
    std::vector<Task<void>> loaders;
    loaders.push_back(self->LoadLevelUnlockType());
    loaders.push_back(self->LoadLevelUnlockTopic());
    loaders.push_back(self->LoadFashionModels());
    loaders.push_back(self->LoadGameData());
    loaders.push_back(self->LoadLanguage());
    loaders.push_back(self->LoadMoreGameData());
    loaders.push_back(FactorTypesController::instances->LoadFactor());
    loaders.push_back(self->LoadGroupTasksData());
    loaders.push_back(self->LoadLevels());
    auto all = WhenAll(std::move(loaders));
    co_await std::move(all);
    if (!self) co_return;

    step = "remote configuration";
    self->Step("remote config");
    if (FirebaseController::instance) FirebaseController::instance->InitFireBase();
    else Log::Warning("Boot: no remote configuration controller; the built-in settings stay");
    // Not awaited: the loop below leaves as soon as the flag is set. If the values arrive early,
    // this timer still runs out later and sets the flag a second time.
    Forget(self->TimeOutGetRemoteConfig(), "TimeOutGetRemoteConfig");
    // The time-out sets the flag; without a controller the same deadline ends the wait.
    double deadline = GetTime().time + remoteConfigTimeoutMs / 1000.0;
    while (!(FirebaseController::instance && FirebaseController::instance->isRemoteConfigConfigured) &&
           GetTime().time < deadline)
      co_await NextFrame();

    step = "starting the outside services";
    self->Step("ad mediation");
    {
      // The services start one after another, each awaited and followed by a pause, so that their
      // start-up work does not fall into the same frames.
      auto start = StartService("ad mediation", IronSourceController::EnsureCreated()->InitIronSource());
      co_await std::move(start);
    }
    co_await Delay(delay);
    self->Step("ad quality");
    // Init is a plain call and not a task, so StartService cannot wrap it; this try gives it the
    // same treatment.
    try {
      ISAdQualityController::Init();
    } catch (const std::exception& e) {
      Log::Error(std::string("Boot: ad quality failed to start (") + e.what() + "); going on without it");
    }
    co_await Delay(delay);
    self->Step("social");
    {
      auto start = StartService("social events", LogEvent::InitFB());
      co_await std::move(start);
    }
    co_await Delay(delay);
    self->Step("store");
    if (IAPController::instances) {
      auto start = StartService("store", IAPController::instances->InitIap());
      co_await std::move(start);
    } else {
      Log::Warning("Boot: no store controller");
    }
    co_await Delay(delay);

    step = "applying the language";
    self->Step("language");
    if (LanguageLoader::instace) {
      auto lang = LanguageLoader::instace->Initlocalizayion();
      co_await std::move(lang);
    }
    step = "fixing the start date";
    self->Step("start date");
    DatetimeController::SetStartDate();
    co_await NextFrame();
    if (!self) co_return;
    if (LoadingScenes::instance) LoadingScenes::instance->LoadLoadingSplashData();

    // Awaited, so the tutorial's canvas is loaded before the map is requested. A failure here
    // stops the boot, unlike that of a service.
    if (!Configs::IsFinishTut) {
      step = "preparing the tutorial";
      self->Step("tutorial");
      auto tut = LoadResourceUI("TutorialCanvas");
      co_await std::move(tut);
    }
    self->Step("usernames");
    // Not awaited: the map may open before the names are there, and until then the usernames hook
    // gives nullptr.
    Forget(self->LoadUsernamesData(), "LoadUsernamesData");
    Log::Info("UserNameDone");
    co_await NextFrame();
    if (!self) co_return;
    self->Step("cloud");
    self->StartRoutine(self->CheckATT(), "CheckATT");
  } catch (const std::exception& e) {
    // With the controller gone there is no screen or callback left to tell, so the error goes to
    // the log alone.
    if (self) self->Fail(step + ": " + e.what());
    else Log::Error(std::string("The boot stopped: ") + e.what());
  }
}

Task<void> LoadingController::TimeOutGetRemoteConfig() {
  co_await Delay(remoteConfigTimeoutMs);
  // Sets the flag whether or not values came; it means that the boot may go on, not that the fetch
  // succeeded. The log line below appears in both cases.
  if (FirebaseController::instance) FirebaseController::instance->isRemoteConfigConfigured = true;
  Log::Info("RemoteConfigConfiguredTimout");
}

Task<void> LoadingController::CheckATT() {
  Configs::canShowBanner = true;
  Ref<LoadingController> self(this);
  // The map is requested from the callback, once the clouds have closed, so the scene change
  // happens out of sight. This routine itself ends a frame later, while they are still moving.
  ShowSplash([self] {
    if (!self) return;
    if (self->adsArea) self->adsArea->SetActive(true);
    self->Step("map");
    Forget(Configs::LoadScene("Map"), "LoadScene Map");
  });
  co_await NextFrame();
}

void LoadingController::ResquestBanner() {
  if (IronSourceController::instances) IronSourceController::instances->RequestBanner();
}

// ---- loaders ------------------------------------------------------------------------------

Task<void> LoadingController::LoadGameData() {
  auto load = LoadJsonAsync(kTasks);
  std::string text = co_await std::move(load);
  if (EmptyContent(text, kTasks)) co_return;
  gameData = ParseContent<RYData>(text, kTasks, true);
  // The check sees the whole list, including tasks that InitGameData then drops.
  content::CheckTasks(gameData.values, FileName(kTasks));
  InitGameData(gameData);
}

// Links types to their children and builds the lookups by id. With A (parent "0") followed by B
// (parent A), A gains the children A and B, and B gains itself. Only the direct parent is told, so
// a child of B is not added to A.
void LoadingController::InitGameData(RYData& data) {
  auto& types = data.values.types;
  for (auto& t : types) {
    if (t.parent_id != "0")
      for (auto& p : types)
        if (p.id == t.parent_id) p.children_id.push_back(t.id);
    t.children_id.push_back(t.id);
  }
  // The maps point at the elements inside data, so types and styles must not be resized or
  // replaced afterwards.
  for (auto& t : types)
    if (!ryTypes.emplace(t.id, &t).second) throw std::runtime_error("tasks.json repeats the type id \"" + t.id + "\"");
  for (auto& s : data.values.styles)
    if (!ryStyles.emplace(s.id, &s).second) throw std::runtime_error("tasks.json repeats the style id \"" + s.id + "\"");
  auto& tasks = data.values.tasks;
  // Keeps the tasks whose in_local is exactly "1". No lookup points into this list, so removing
  // elements is possible here.
  std::erase_if(tasks, [](const RyTask& task) { return task.in_local != "1"; });
}

Task<void> LoadingController::LoadFashionModels() {
  auto load = LoadJsonAsync(kModels);
  std::string text = co_await std::move(load);
  // Stored in the member before the loop, because listFashionModels keeps pointers to its
  // elements.
  ryFashionModels = ParseContent<RyFashionModels>(text, kModels, true);
  content::CheckModels(ryFashionModels, FileName(kModels));
  for (auto& m : ryFashionModels.values)
    if (!listFashionModels.emplace(m.id, &m).second)
      throw std::runtime_error("models.json repeats the model id \"" + m.id + "\"");
}

Task<void> LoadingController::LoadGroupTasksData() {
  auto load = LoadJsonAsync(kGroupsTask);
  std::string text = co_await std::move(load);
  if (EmptyContent(text, kGroupsTask)) co_return;
  groupTasks = ParseContent<GroupTasks>(text, kGroupsTask, true);
  content::CheckGroupTasks(groupTasks, FileName(kGroupsTask));
}

Task<void> LoadingController::LoadLanguage() {
  auto load = LoadJsonAsync(kLanguages);
  std::string text = co_await std::move(load);
  language = ParseContent<Language>(text, kLanguages, true);
  content::CheckLanguages(language, FileName(kLanguages));
}

Task<void> LoadingController::LoadLevelUnlockTopic() {
  auto load = LoadJsonAsync(kUnlockTopic);
  std::string text = co_await std::move(load);
  if (EmptyContent(text, kUnlockTopic)) co_return;
  levelUnLockTopic = ParseContent<LevelUnlockTopicGroup>(text, kUnlockTopic, true);
  content::CheckUnlockRows(levelUnLockTopic.values, FileName(kUnlockTopic));
}

Task<void> LoadingController::LoadLevelUnlockType() {
  auto load = LoadJsonAsync(kUnlockType);
  std::string text = co_await std::move(load);
  if (EmptyContent(text, kUnlockType)) co_return;
  levelUnLock = ParseContent<LevelUnlockGroup>(text, kUnlockType, true);
  content::CheckUnlockRows(levelUnLock.values, FileName(kUnlockType));
}

Task<void> LoadingController::LoadLevels() {
  auto load = LoadJsonAsync(kLevels);
  std::string text = co_await std::move(load);
  if (EmptyContent(text, kLevels)) co_return;
  levels = ParseContent<Levels>(text, kLevels, true);
}

Task<void> LoadingController::LoadMoreGameData() {
  auto load = LoadJsonAsync(kMoreGame);
  std::string text = co_await std::move(load);
  auto parsed = json::Parse(text);
  // Kept as raw JSON for the moreGames hook, so the root's type is the one thing tested; a list at
  // the root is refused too.
  if (!parsed.ok() || !parsed.value.is_object())
    throw std::runtime_error(std::string("the content file ") + kMoreGame + " is not valid JSON");
  moreGame = std::move(parsed.value);
}

Task<void> LoadingController::LoadUsernamesData() {
  auto load = LoadJsonAsync(kNames);
  std::string text = co_await std::move(load);
  usernames = ParseContent<Names>(text, kNames, false);
  content::CheckNames(usernames, FileName(kNames));
  // Set last: if parsing or the check throws, the hook goes on giving nullptr.
  usernamesLoaded = true;
}

// ---- overlays -----------------------------------------------------------------------------

void LoadingController::ShowSplash(Callback onShowSplash) {
  // The object was switched off when the last opening ended, so it has to be active before the
  // widget can animate.
  if (whiteCloudObject) whiteCloudObject->SetActive(true);
  look::PlaySfx(Configs::str_sfx_cloud_open);
  // Without a widget the callback runs at once, so a caller waiting to change the scene is not
  // left hanging.
  if (!whiteCloud) {
    if (onShowSplash) onShowSplash();
    return;
  }
  whiteCloud->RunAnimationClose([onShowSplash] {
    if (onShowSplash) onShowSplash();
  });
}

void LoadingController::HideSplash(Callback onShowSplash, float time) {
  if (whiteCloudObject) whiteCloudObject->SetActive(true);
  look::PlaySfx(Configs::str_sfx_cloud_close);
  Ref<GameObject> cloudObject = whiteCloudObject;
  // The caller's callback comes first, then the object is switched off. The lambda holds the cloud
  // object and not the controller, so it works without the latter.
  auto done = [onShowSplash, cloudObject] {
    if (onShowSplash) onShowSplash();
    if (cloudObject) cloudObject->SetActive(false);
  };
  if (!whiteCloud) {
    done();
    return;
  }
  whiteCloud->RunAnimationOpen(done, time);
}

void LoadingController::ShowWaiting(const std::string&) {
  // The title is not used. Calls are not counted, so a single HideWaiting ends the display after
  // several ShowWaiting calls.
  if (waitingObj) waitingObj->SetActive(true);
}

void LoadingController::HideWaiting() {
  if (waitingObj) waitingObj->SetActive(false);
}
