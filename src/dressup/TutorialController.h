// The first-play tutorial overlay, as far as the boot needs it: the "TutorialCanvas" UI asset
// creates it and it keeps itself alive into the map. The tutorial's own steps come later.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class TutorialController : public engine::Component {
 public:
  static inline engine::Ref<TutorialController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/TutorialCanvas.prefab";
  // Registers the UI asset unless one is registered already.
  static void RegisterPrefab();

  // The map's step, started when the map opens with the tutorial unfinished; only logged
  // until the tutorial's steps exist.
  engine::Task<void> RunMapTutorial();

 protected:
  void Awake() override;
};
