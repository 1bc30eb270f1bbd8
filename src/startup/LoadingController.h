// The boot's controller and, for the rest of the run, the holder of the content model and of
// the two full-screen overlays (the cloud transition and the waiting overlay). It is created
// in "Loading" and survives every scene load. Holders are filled once by the boot and never
// cleared; a holder whose file is empty holds an empty list. The dictionaries point into the
// holders (types and styles into gameData, models into ryFashionModels). Main thread.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class WhiteCloudScene;

class LoadingController : public DynamicLoading {
 public:
  using Callback = std::function<void()>;
  static inline engine::Ref<LoadingController> instances;

  // How long the boot waits for the consent answer and for the localization tables.
  static inline int consentTimeoutMs = 10000;
  static inline int remoteConfigTimeoutMs = 5000;
  // Told of every step the boot reaches, by name (tests and the developer log).
  static inline std::function<void(const std::string& step)> onBootStep;
  // Told when the boot stops on an error, with what failed (the app quits headless runs).
  static inline std::function<void(const std::string& what)> onBootFailed;

  // Overlays and areas (scene data).
  engine::Ref<engine::GameObject> adsArea;
  engine::Ref<engine::GameObject> whiteCloudObject;
  engine::Ref<WhiteCloudScene> whiteCloud;
  engine::Ref<engine::GameObject> waitingObj;

  // The content model.
  RYData gameData;
  GroupTasks groupTasks;
  std::unordered_map<std::string, RyType*> ryTypes;
  std::unordered_map<std::string, RyStyle*> ryStyles;
  RyFashionModels ryFashionModels;
  std::unordered_map<std::string, RyFashionModel*> listFashionModels;
  LevelUnlockGroup levelUnLock;
  LevelUnlockTopicGroup levelUnLockTopic;
  Language language;
  Names usernames;
  Levels levels;
  engine::json::Value moreGame = engine::json::Value::object();  // the cross-promotion list as read
  bool usernamesLoaded = false;

  // The boot.
  engine::Task<void> InitializeRYDataAsync();
  void InitDataAndSDK(int delay);
  engine::Task<void> TimeOutGetRemoteConfig();
  void ResquestBanner();
  // True once the boot has stopped on an error.
  bool bootFailed() const { return !bootError_.empty(); }
  const std::string& bootError() const { return bootError_; }

  // The loaders: each ends when its file is parsed and stored, and faults when the file is
  // missing, not valid JSON, or repeats a type, style or model id.
  engine::Task<void> LoadGameData();
  engine::Task<void> LoadFashionModels();
  engine::Task<void> LoadGroupTasksData();
  engine::Task<void> LoadLanguage();
  engine::Task<void> LoadLevelUnlockTopic();
  engine::Task<void> LoadLevelUnlockType();
  engine::Task<void> LoadLevels();
  engine::Task<void> LoadMoreGameData();
  engine::Task<void> LoadUsernamesData();
  // Links types to their parents, indexes types and styles, drops tasks not offered.
  void InitGameData(RYData& data);

  // The overlays.
  void ShowSplash(Callback onShowSplash);
  void HideSplash(Callback onShowSplash, float time);
  void ShowWaiting(const std::string& txtTitle);
  void HideWaiting();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> RunInitDataAndSDK(engine::Ref<LoadingController> self, int delay);
  static engine::Task<void> WaitForConsent(engine::Ref<LoadingController> self, int delay);
  engine::Task<void> CheckATT();
  void StartDataAndSdkOnce(int delay);
  void Step(const std::string& name);
  void Fail(const std::string& what);
  bool dataAndSdkStarted_ = false;
  std::string bootError_;
};
