// Opens the game's page in the platform's store for the rate-us dialogue, then closes the
// dialogue. One per scene: a second copy destroys its own object.
#pragma once
#include "engine/scene/Scene.h"

class ReviewAssistant : public engine::Component {
 public:
  static inline engine::Ref<ReviewAssistant> instance;

  void ShowReview();

 protected:
  void Awake() override;
};
