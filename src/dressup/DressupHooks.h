// What the match asks of the final battle, which sits above it: the battle filled in while its
// director and its intro exist. Main thread.
#pragma once
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class RyFashionModelController;

struct DressupHooks {
  // The submitted look goes to the final battle (EndGameController::ShowFinalBattle).
  static inline std::function<engine::Task<void>(RyFashionModelController*)> startFinalBattle;
  // The battle intro's start button, for the tutorial's spotlight.
  static inline std::function<engine::GameObject*()> battleStartButton;
  static void Reset() {
    startFinalBattle = {};
    battleStartButton = {};
  }
};
