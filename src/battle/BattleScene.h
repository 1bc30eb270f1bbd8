// The final battle's parts of the "Game" scene: the director and its stage under the world
// (EndGameController::Build), and on the screen the two models' boxes, the countdown, the result
// panel, the notice popup, the avatar check and the photo camera. Main thread.
#pragma once
#include "engine/scene/Scene.h"

class PanelFinalBattleResult;
class PanelWaitOpponent;

namespace battle {

struct BattleScreen {
  PanelWaitOpponent* panelWaitOpponent = nullptr;
  PanelFinalBattleResult* panelFinalBattleResult = nullptr;
};

// Builds the screen parts under the game screen's root and the photo camera under the world,
// and hands the boxes to the scene's EndGameController.
BattleScreen BuildBattleScreen(engine::GameObject* ui, engine::GameObject* world);
// The notice popup of a scene: one line of text and an OK button.
engine::GameObject* BuildNoticePopup(engine::GameObject* parent);
// The battle's UI assets ("RewardAvatarUI"). Once per process.
void RegisterBattlePrefabs();

}  // namespace battle
