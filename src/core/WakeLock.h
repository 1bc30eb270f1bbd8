// Keeps the processor running while the game is open (a partial wake lock; the screen may
// still turn off), from start to destruction. A lock that cannot be had is logged; the game
// runs on without it.
#pragma once
#include "engine/scene/Scene.h"

class WakeLock : public engine::Component {
 public:
  static constexpr const char* kTag = "MyWakeLockTag";
  bool held() const { return held_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool held_ = false;
};
