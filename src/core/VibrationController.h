// The light haptic tick when an item is tapped, unless the player switched vibration off
// ("TURN_OFF_VIBRATION" present). The first controller made is the one used.
#pragma once
#include "engine/scene/Scene.h"

class VibrationController : public engine::Component {
 public:
  static inline engine::Ref<VibrationController> instances;
  static constexpr const char* kVibrationOffKey = "TURN_OFF_VIBRATION";

  void Haptic();

 protected:
  void Awake() override;
};
