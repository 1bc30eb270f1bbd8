// The first-play tutorial overlay, as far as the boot needs it: the "TutorialCanvas" UI asset
// creates it and it keeps itself alive into the map. The tutorial's own steps come later.
#pragma once
#include "engine/scene/Scene.h"

class TutorialController : public engine::Component {
 public:
  static inline engine::Ref<TutorialController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/TutorialCanvas.prefab";
  // Registers the UI asset unless one is registered already.
  static void RegisterPrefab();

 protected:
  void Awake() override;
};
