#include "battle/EndGameController.h"

#include <string>

#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/log/Log.h"

using namespace engine;

void EndGameController::Awake() {
  if (!instance) instance = this;
}

void EndGameController::OnDestroy() {
  if (instance.get() == this) instance.reset();
  DynamicLoading::OnDestroy();
}

Task<void> EndGameController::ShowFinalBattle(RyFashionModelController* mainModelController) {
  if (isSubmit) return CompletedTask();
  isSubmit = true;
  TopicController* match = TopicController::instances.get();
  std::string task = match && match->currentTask ? match->currentTask->id : std::string("?");
  int score = mainModelController ? TopicController::GetModelScore(*mainModelController) : 0;
  Log::Info("Submit look: task " + task + ", score " + std::to_string(score));
  return StandInRun(Ref<EndGameController>(this));
}

Task<void> EndGameController::StandInRun(Ref<EndGameController> self) {
  co_await Delay(kHomeDelayMs);
  if (!self) co_return;
  if (TopicController* match = TopicController::instances.get()) match->BackToHome();
}

GameObject* EndGameController::Build(GameObject* parent) {
  GameObject* go = GameObject::Create("EndGameController", parent);
  go->AddComponent<EndGameController>();
  return go;
}
