// What the settings popup's and the developer panel's tests share: the core screen state, the
// boot's scenes and UI assets, a scene of the test's choosing ("Map", "Game" or a bare one),
// the sound service with the effects it is asked for recorded, fakes for analytics, support and
// links, and a content holder with two language rows and 200 levels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CoreScreenKit.h"
#include "core/CoreUi.h"
#include "core/SoundController.h"
#include "dressup/TutorialController.h"
#include "engine/scene/Scene.h"
#include "sdk/links/Links.h"
#include "sdk/support/Support.h"
#include "services/QWCustomerCare.h"
#include "services/ServiceHooks.h"
#include "startup/BootScenes.h"
#include "startup/DebugTool.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/SettingController.h"

class SettingsTest : public CoreScreenTest {
 protected:
  static constexpr const char* kBareScene = "SettingsFixture";

  SettingsTest() {
    ResetStatics();
    startup::RegisterBootScenes();
    dressup::RegisterDressupPrefabs();
    coreui::RegisterCoreUi();
    for (const char* name : {kBareScene, "Game"})
      if (!engine::SceneManager::HasScene(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    UseAnalytics(true);
    support = std::make_shared<sdk::FakeSupport>();
    links = std::make_shared<sdk::FakeLinks>();
    sdk::Services::Get().support = support;
    sdk::Services::Get().links = links;
    Open(kBareScene);
  }
  ~SettingsTest() override {
    engine::Scenes().DestroyEverything();
    ResetStatics();
  }

  static void ResetStatics() {
    SettingController::closeShopPanel = {};
    DebugTool::inBuild = false;
    UILanguageController::setLanguageName = {};
    ServiceHooks::Reset();
  }

  // Opens a scene with the run's kept services: sound, content holder.
  void Open(const std::string& scene) {
    loop.scenes().LoadScene(scene);
    if (!SoundController::instance) {
      engine::GameObject::Create("sound")->AddComponent<SoundController>();
      // Effects are only recorded: the tests have no sound files.
      CoreHooks::playSound = [this](const std::string& name) { sounds.push_back(name); };
    }
    if (!LoadingController::instances) {
      engine::GameObject* holder = engine::GameObject::Create("LoadingController");
      auto* content = holder->AddComponent<LoadingController>();
      content->language.values = {{0, "English", "en"}, {1, "Tiếng Việt", "vi"}};
      content->levels.values.resize(200);
      engine::DontDestroyOnLoad(holder);
    }
    loop.RunFrames(1);
  }

  // The popup of the active scene, opened as the header's settings button does.
  SettingController* OpenSettings() {
    HeaderHooks::showSetting();
    loop.RunFrames(1);
    return SettingController::instance.get();
  }

  int Count(const std::vector<std::string>& list, const std::string& name) const {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
  }
  int Events(const std::string& name) const { return Count(analytics->Names(), name); }
  int Sounds(const std::string& name) const { return Count(sounds, name); }
  static float ScaleOf(engine::Ref<engine::ui::RectTransform> rt) { return rt->gameObject()->transform().localScale().x; }

  std::shared_ptr<sdk::FakeSupport> support;
  std::shared_ptr<sdk::FakeLinks> links;
  std::vector<std::string> sounds;
};
