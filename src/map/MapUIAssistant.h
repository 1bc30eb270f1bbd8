// The map's HUD: it opens the map's features (daily missions, daily spin, profile, voting scene,
// level page), plays the arrival and passed-city effects, shows the out-of-levels button and
// panel, offers the daily bonus on a new bonus day, hands a city to the battle intro and then
// removes the map (the HUD and the map's objects) for it. "Refused in flight" handlers do
// nothing while the vehicle flies. One per scene (`instance`; a second copy destroys its own
// object). Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class UIBattleModel;

class MapUIAssistant : public DynamicLoading {
 public:
  static inline engine::Ref<MapUIAssistant> instance;
  static constexpr const char* kDailyMission = "DMControllerCanvas";
  static constexpr const char* kDailySpin = "DailySpinWheelCanvas";
  static constexpr const char* kRewardPremium = "PanelRewardPremium";
  static constexpr const char* kLevelComingSoon = "LevelComingSoon";
  static constexpr const char* kVotingScene = "Voting";
  static constexpr float kLevelPageFadeSeconds = 0.15f;
  static constexpr float kComingSoonSeconds = 0.25f;
  static constexpr int kComingSoonDelayMs = 100;

  engine::Ref<engine::render::ParticleEmitter> newCityEffect;
  engine::Ref<engine::render::ParticleEmitter> finishCityEffect;
  engine::Ref<UIBattleModel> uIBattleModel;
  engine::Ref<engine::GameObject> btnLevelCommingSoon;
  engine::Ref<engine::GameObject> btnDailySpin;
  engine::Ref<engine::GameObject> panelLevel;
  // The map's drag and pinch (the camera's gesture component).
  engine::Ref<engine::input::CameraPanZoom> touchGesture;
  bool isShowLevelPage = false;
  // The map's own objects (tiles, markers, vehicles, route), removed with the HUD for the intro.
  std::vector<engine::Ref<engine::GameObject>> mapContent;
  engine::Ref<engine::GameObject> btnMoreGame;
  engine::Ref<engine::GameObject> leftUI;
  bool isVoteClick = false;

  void ShowBattleMode(Level& level);
  void DestroyMapScene();
  void ShowNewCityOpenEffect(engine::Vec2 point);
  void ShowFinishCityVFX(engine::Vec2 point);
  void ShowLevelCommingSoon();
  void HideLevelCommingSoon();
  void ShowPanelLevelComingSoon();

  // The HUD's buttons.
  void ShowDailyMission();
  void ShowDailySpin();
  void ClickIconDmAction();
  void ShowUserProfile();
  void GotoVotingScene();
  void OpenLevelPage();
  void CloseLevelPage();
  // The more-games button of the HUD (shown when remote configuration asks for it).
  void ShowMoreGame();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> PanelLevelComingSoonRun(engine::Ref<MapUIAssistant> self);
  bool levelPageClosing_ = false;
};

// The out-of-levels panel (UI asset "LevelComingSoon"): grows in on its first frame; Close
// shrinks it and releases it, and brings the HUD's small coming-soon button back.
class LevelComingSoon : public engine::Component {
 public:
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/LevelComingSoon.prefab";
  engine::Ref<engine::GameObject> main;

  void Close();
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Start() override;

 private:
  bool closing_ = false;
};
