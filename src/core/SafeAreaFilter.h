// Keeps a UI rectangle clear of the phone's notch (Top) or of a banner (Bot), once, at start.
#pragma once
#include "engine/scene/Scene.h"

enum class SafeAreD { Bot = 0, Top = 1 };

class SafeAreaFilter : public engine::Component {
 public:
  static constexpr float kNoNotchInset = 15;

  SafeAreD safeAreD = SafeAreD::Top;
  float distance = 0;

  // The notch above the safe area in units of a 1334-high design screen; 15 without a notch.
  // At start the screen is the game's area and the safe area the part of it below the notch.
  static float TopInset(float screenHeight, float safeAreaHeight, float safeAreaBottom);

 protected:
  void Start() override;
};
