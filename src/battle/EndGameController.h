// The final battle's director on the "Game" scene, as far as the match needs it until the
// battle itself is built: ShowFinalBattle runs once per match, logs the submitted look
// ("Submit look: task <id>, score <n>") and a second later goes home through the match.
// It books nothing (no missions, win chance or next level). The battle replaces this file
// with the real director; the match only calls `instance`, ShowFinalBattle and Build.
// One per scene (the first made). Main thread.
#pragma once
#include "core/DynamicLoading.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class RyFashionModelController;

class EndGameController : public DynamicLoading {
 public:
  static inline engine::Ref<EndGameController> instance;
  static constexpr int kHomeDelayMs = 1000;

  // The battle has begun; a second call is ignored.
  bool isSubmit = false;

  // The whole battle for the player's dressed model (scores set).
  engine::Task<void> ShowFinalBattle(RyFashionModelController* mainModelController);

  // The director's object on the battle stage (under the scene's world).
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> StandInRun(engine::Ref<EndGameController> self);
};
