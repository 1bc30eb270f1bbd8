// Signs in to the games service when its scene object starts. The answer only sets
// IsAuthenticated and is logged; a failure is a warning and the game goes on.
#pragma once
#include "engine/scene/Scene.h"

class GooglePlayGamesInit : public engine::Component {
 public:
  static inline bool IsAuthenticated = false;

  void SignIn();

 protected:
  void Start() override { SignIn(); }
};
