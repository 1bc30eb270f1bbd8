#include "app/Scenes.h"

#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "core/Configs.h"
#include "core/CoreUi.h"
#include "battle/BattleUi.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "dressup/TutorialController.h"
#include "live/LiveUi.h"
#include "live/VotingScene.h"
#include "map/CameraController.h"
#include "map/ChooseAvatarGrid.h"
#include "map/HeaderUserProfile.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"
#include "map/MapScene.h"
#include "map/MapUIAssistant.h"
#include "map/MapUi.h"
#include "map/ProfileHooks.h"
#include "map/ProfileUi.h"
#include "map/UserProfileAssistant.h"
#include "services/MoreGameController.h"
#include "services/PanelRewardPremium.h"
#include "services/ServiceHooks.h"
#include "services/ServiceUi.h"
#include "startup/BootScenes.h"
#include "startup/LoadingController.h"

namespace bouquet {
using namespace engine;

namespace {
int gMapListener = 0;
}  // namespace

void RegisterAppParts() {
  // The map's own scene takes the name before the boot's empty placeholder can.
  mapscene::RegisterMapScene();
  // The map's HUD, city popups, level page, bottom bar and battle intro.
  mapui::RegisterMapUi();
  // The daily bonus panel and the map: the panel holds back the camera's focus and the
  // tutorial's map step until its claim, which then starts both.
  MapHooks::dailyBonusPanelExists = [] { return bool(PanelRewardPremium::instance); };
  MapHooks::dailyBonusWaiting = [] { return PanelRewardPremium::instance && !PanelRewardPremium::instance->calmClick; };
  ServiceHooks::focusCurrentCity = [] {
    if (CameraController::instance) CameraController::instance->FocusCurrentCity();
  };
  ServiceHooks::runMapTutorial = [] {
    if (TutorialController* tut = TutorialController::For("RunMapTutorial")) Forget(tut->RunMapTutorial(), "RunMapTutorial");
  };
  // The profile and the map: the clouds open once the avatar chooser has its cells, the badge
  // shows the level the flight reached, and the more-games popup holds the camera still.
  MapHooks::profileChooserReady = [] { return !ChooseAvatarGrid::instance || ChooseAvatarGrid::instance->isRechieveDone; };
  MapHooks::updateHeaderLevel = [] {
    if (HeaderUserProfile::instance) HeaderUserProfile::instance->UpdateLevel();
  };
  // The HUD's profile and more-games taps open the popups the profile and cross-promotion bring;
  // the header badge goes through the HUD when the map has one.
  MapHooks::openUserProfile = [] {
    if (UserProfileAssistant* p = UserProfileAssistant::instance.get()) {
      p->gameObject()->SetActive(true);
      p->Show();
    }
  };
  ProfileHooks::showUserProfile = [] {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowUserProfile();
    else UserProfileAssistant::Open();
  };
  MapHooks::openMoreGames = [] {
    if (MoreGameController* m = MoreGameController::instance.get()) m->OnClickMoreGame();
  };
  MoreGameController::lockMapCamera = [](bool locked) {
    if (CameraController* camera = CameraController::instance.get()) locked ? camera->LockCamera() : camera->UnlockCamera();
  };
  startup::RegisterBootScenes();
  dressup::RegisterDressupPrefabs();
  coreui::RegisterCoreUi();
  battle::RegisterGameScene();
  battle::RegisterBattlePrefabs();
  // A stand-in "Game" only for a build without the match.
  battleui::RegisterBattleUi();
  live::RegisterLiveUi();
  live::RegisterVotingScene();
  profileui::RegisterProfileUi();
  serviceui::RegisterServiceUi();
  size_t count = 0;
  const startup::BootOption* options = startup::BootOptions(&count);
  for (size_t i = 0; i < count; ++i) RegisterOption({options[i].name, options[i].help, true});
  // The cash a player holds now (the starting cash until something is stored).
  RegisterScriptCommand("expect-cash", [](std::vector<std::string> args) -> Task<void> {
    if (args.size() != 1) throw ScriptError("expect-cash takes AMOUNT");
    int cash = Configs::Cash;
    if (std::to_string(cash) != args[0]) throw ScriptError("expected " + args[0] + " cash, the player has " + std::to_string(cash));
    co_return;
  });
  // Starts a match from the map as the battle intro does: topic, level, the cloud, "Game". The
  // map's opening ends in the current city's popup, which sets the level: it finishes first.
  RegisterScriptCommand("start-match", [](std::vector<std::string> args) -> Task<void> {
    for (double until = GetTime().time + 30;;) {
      MapAssistant* map = MapAssistant::instance.get();
      if (!map || map->OpeningSettled()) break;
      if (GetTime().time >= until) throw ScriptError("start-match: the map's opening has not ended within 30 s");
      co_await NextFrame();
    }
    std::string failed = co_await dressup::StartMatchCommand(std::move(args));
    if (!failed.empty()) throw ScriptError(failed);
  });
  // Opens "Game" on a task at once and waits until its task popup is shown.
  RegisterScriptCommand("open-game", [](std::vector<std::string> args) -> Task<void> {
    std::string failed = co_await dressup::OpenGameCommand(std::move(args));
    if (!failed.empty()) throw ScriptError(failed);
  });
  // Opens a popup of the game screen whose caller is still to come (the photo's permission popup).
  RegisterScriptCommand("open-game-popup", [](std::vector<std::string> args) -> Task<void> {
    std::string failed = dressup::OpenGamePopupCommand(args);
    if (!failed.empty()) throw ScriptError(failed);
    co_return;
  });
  // What the first slot of a clothing type wears, and its score within 0.01 (waits up to 5 s).
  RegisterScriptCommand("expect-worn", [](std::vector<std::string> args) -> Task<void> {
    std::string failed = co_await dressup::ExpectWornCommand(std::move(args));
    if (!failed.empty()) throw ScriptError(failed);
  });
  // Opens a UI asset by name on the current scene, as a screen's button would
  // ("open-ui DMControllerCanvas" loads Assets/Resources_moved/UI/DMControllerCanvas.prefab).
  RegisterScriptCommand("open-ui", [](std::vector<std::string> args) -> Task<void> {
    if (args.size() != 1) throw ScriptError("open-ui takes NAME (a UI asset under Assets/Resources_moved/UI/)");
    std::string address = "Assets/Resources_moved/UI/" + args[0] + ".prefab";
    if (!SceneManager::HasPrefab(address)) throw ScriptError("open-ui: there is no UI asset " + address);
    if (!Scenes().Instantiate(address)) throw ScriptError("open-ui: " + address + " could not be opened");
    co_return;
  });
  // Opens a scene behind the cloud transition, as the game's own scene changes do, and waits
  // until it has loaded ("load-scene Voting").
  RegisterScriptCommand("load-scene", [](std::vector<std::string> args) -> Task<void> {
    if (args.size() != 1) throw ScriptError("load-scene takes NAME");
    if (!SceneManager::HasScene(args[0])) throw ScriptError("load-scene: there is no scene " + args[0]);
    if (LoadingController* content = LoadingController::instances.get()) {
      CompletionSource<> closed;
      content->ShowSplash([closed]() mutable { closed.SetResult(); });
      co_await closed.Wait();
    }
    co_await Configs::LoadScene(args[0]);
  });
}

void StartGame(const AppOptions& options, Loop& loop) {
  startup::ApplyBootOptions(options.extra);
  // A boot that stops leaves its message on the loading screen; a headless run ends with it.
  bool headless = options.headless;
  LoadingController::onBootFailed = [headless](const std::string&) {
    if (headless && Loop::Current()) Loop::Current()->Quit(1);
  };
  // The profile, its header badge and the more-games popup join every map.
  gMapListener = loop.scenes().AddSceneLoadedListener([](const std::string& name) {
    if (name == "Map") profileui::PlaceInMap();
  });
  loop.scenes().LoadScene(startup::kFirstScene);
}

void StopGame(Loop& loop) {
  LoadingController::onBootFailed = {};
  loop.scenes().RemoveSceneLoadedListener(gMapListener);
}

}  // namespace bouquet
