#include "dressup/TutorialController.h"

#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

using namespace engine;

void TutorialController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

Task<void> TutorialController::RunMapTutorial() {
  Log::Info("TTT RunMapTutorial");
  co_return;
}

void TutorialController::PlayClick() {}
void TutorialController::ShowMaskStart() {}
void TutorialController::StartClick() {}

Task<void> TutorialController::RunGameTut() { return CompletedTask(); }
Task<void> TutorialController::CloseInfoTaskClick() { return CompletedTask(); }
Task<void> TutorialController::GameItemClick() { return CompletedTask(); }
Task<void> TutorialController::GameLabelClick() { return CompletedTask(); }

void TutorialController::RegisterPrefab() {
  if (SceneManager::HasPrefab(kAddress)) return;
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) -> GameObject* {
    GameObject* root = GameObject::Create("TutorialCanvas", parent);
    ui::RectOf(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 500;
    root->AddComponent<TutorialController>();
    return root;
  });
}
