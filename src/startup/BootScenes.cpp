#include "startup/BootScenes.h"

#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/DatetimeController.h"
#include "core/FactorTypesController.h"
#include "core/LockFps.h"
#include "core/LogEvent.h"
#include "core/SoundController.h"
#include "core/VibrationController.h"
#include "core/WakeLock.h"
#include "core/WhiteCloudScene.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "services/AdjustManager.h"
#include "services/CMPController.h"
#include "services/GooglePlayGamesInit.h"
#include "services/IAPController.h"
#include "services/NotificationController.h"
#include "services/PanelRewardPremium.h"
#include "services/QWNativeCode.h"
#include "services/ShopController.h"
#include "startup/APILoadingController.h"
#include "startup/DailyMissionApi.h"
#include "startup/DebugTool.h"
#include "startup/FirebaseController.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/LoadingScenes.h"
#include "startup/SettingController.h"

using namespace engine;
using namespace engine::ui;

namespace startup {
namespace {
const Color kCoverPink = Color::Rgba8(253, 228, 236);

void BuildFirstScene(Scene&) {
  GameObject* root = GameObject::Create("APILoadingController");
  kit::MakeCanvas(root, 2000)->sortingLayer = "Vfx";
  auto* controller = root->AddComponent<APILoadingController>();
  RectTransform* cover = kit::FullBox(root, "mask");
  Image* mask = kit::AddImage(cover, kCoverPink);
  mask->raycastTarget = true;  // nothing under the cover takes taps
  controller->mask = mask;
  // Attribution starts with the app, before consent or remote configuration.
  AdjustManager::EnsureCreated();
  // Test builds: the panel is there before anything asks whether it exists.
  if (DebugTool::inBuild && !DebugTool::instance) DebugTool::Build(nullptr);
}

GameObject* BuildWaiting(GameObject* parent) {
  GameObject* root = GameObject::Create("waitingObj", parent);
  // Above the popups it waits for, below the cloud.
  kit::MakeCanvas(root, 1000)->sortingLayer = "Vfx";
  Image* dim = kit::AddImage(kit::FullBox(root, "dim"), Color::Rgba8(30, 10, 25, 140));
  dim->raycastTarget = true;
  RectTransform* box = kit::CenterBox(root, "box", {0, 0}, {300, 120});
  kit::AddImage(box, Color::Rgba8(255, 255, 255, 235));
  auto* dots = kit::FullBox(box->gameObject(), "label")->gameObject()->AddComponent<LoadingDots>();
  dots->word = "Please wait";
  dots->label = kit::AddText(RectOf(dots->gameObject()), "Please wait", 30, Color::Rgba8(190, 70, 120), true, true);
  root->SetActive(false);
  return root;
}

void BuildLoadingScene(Scene&) {
  GameObject* screen = GameObject::Create("LoadingScreen");
  kit::MakeCanvas(screen, 0);
  LoadingScenes::Build(screen);

  // The run's controllers: one object, kept across every scene load.
  GameObject* services = GameObject::Create("GameServices");
  services->AddComponent<AddressablesManager>();
  services->AddComponent<LockFps>();  // first: the boot reads the device class it sets
  services->AddComponent<SoundController>();
  services->AddComponent<VibrationController>();
  services->AddComponent<WakeLock>();
  services->AddComponent<LogEvent>();
  services->AddComponent<DatetimeController>();
  services->AddComponent<FactorTypesController>();
  services->AddComponent<FirebaseController>();
  services->AddComponent<LanguageLoader>();
  services->AddComponent<CMPController>();
  services->AddComponent<IAPController>();
  services->AddComponent<QWNativeCode>();
  services->AddComponent<DailyMissionApi>();
  DontDestroyOnLoad(services);

  GameObject* holder = GameObject::Create("LoadingController");
  auto* controller = holder->AddComponent<LoadingController>();
  GameObject* ads = GameObject::Create("adsArea", holder);
  RectOf(ads);
  ads->SetActive(false);
  controller->adsArea = ads;
  // The clouds are a canvas of their own, over every screen and kept like the controller.
  GameObject* cloud = WhiteCloudScene::Build(nullptr);
  controller->whiteCloud = cloud->GetComponent<WhiteCloudScene>();
  controller->whiteCloudObject = cloud;
  cloud->SetActive(false);
  DontDestroyOnLoad(cloud);
  controller->waitingObj = BuildWaiting(holder);
  // The shop waits switched off under the holder until the header first opens it.
  Scenes().Instantiate(ShopController::kAddress, holder);
  DontDestroyOnLoad(holder);

  // Reminders and the games sign-in start with the loading screen and go with it.
  GameObject* startServices = GameObject::Create("StartServices");
  startServices->AddComponent<NotificationController>();
  startServices->AddComponent<GooglePlayGamesInit>();
}

// The map's own scene comes later; until then it shows the world with the currency header,
// opens the clouds and offers the daily bonus as the map's HUD will.
class EmptyMap : public Component {
 protected:
  void Start() override {
    if (LoadingController::instances) {
      LoadingController::instances->ResquestBanner();
      LoadingController::instances->HideSplash(nullptr, 1.5f);
    }
    PanelRewardPremium::OpenIfDue();
  }
};

void BuildMapScene(Scene&) {
  GameObject* root = GameObject::Create("MapRoot");
  kit::MakeCanvas(root, 0);
  kit::AddImage(kit::FullBox(root, "sea"), Color::Rgba8(169, 219, 236));
  RectTransform* world = kit::CenterBox(root, "world", {1500, 0}, {2 * 4096.f, 2 * 409.f});
  kit::SetSpriteFrom(kit::AddImage(world), "Assets/Resources_moved/Map/world_map.png");
  root->AddComponent<EmptyMap>();
  Scenes().Instantiate(coreui::kHeaderAddress);
}

const BootOption kOptions[] = {
    {"remote-config", "remote configuration: a JSON file or http(s) URL of keys"},
    {"time-url", "the main time service (answers {\"unixtime\": ...})"},
    {"time-backup-url", "the backup time service"},
    {"geo-url", "the geolocation service (answers {\"country\": ...})"},
};
}  // namespace

const BootOption* BootOptions(size_t* count) {
  *count = std::size(kOptions);
  return kOptions;
}

void RegisterBootScenes() {
  SceneManager::RegisterScene(kFirstScene, BuildFirstScene);
  SceneManager::RegisterScene("Loading", BuildLoadingScene);
  // The map's own scene takes the name once it is registered.
  if (!SceneManager::HasScene("Map")) SceneManager::RegisterScene("Map", BuildMapScene);
  UILanguageController::RegisterPrefab();
  ShopController::RegisterPrefab();
  PanelRewardPremium::RegisterPrefab();
  SettingController::RegisterPrefab();
  DebugTool::RegisterPrefab();
}

void ApplyBootOptions(const std::map<std::string, std::string>& extra) {
  if (auto it = extra.find("time-url"); it != extra.end()) Configs::timeApiMain = it->second;
  if (auto it = extra.find("time-backup-url"); it != extra.end()) Configs::timeApiBackup = it->second;
  if (auto it = extra.find("geo-url"); it != extra.end()) APILoadingController::geoApiUrl = it->second;
}

}  // namespace startup
