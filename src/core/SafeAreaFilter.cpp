/*
 * Sets a rectangle's top or bottom offset from the screen or the banner. Top measures the insets
 * within the viewport and converts them through TopInset; Bot takes the banner height from Configs
 * and adds distance only when that height is not zero.
 */
#include "core/SafeAreaFilter.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/TGlobal.h"
#include "engine/ui/Ui.h"

using namespace engine;

float SafeAreaFilter::TopInset(float screenHeight, float safeAreaHeight, float safeAreaBottom) {
  if (screenHeight <= 0) return kNoNotchInset;
  // For a height of 2668, a safe area of 2568 and a bottom of 0: 100 * 1334 / 2668 = 50.
  float inset = (screenHeight - (safeAreaHeight + safeAreaBottom)) * 1334.f / screenHeight;
  return inset <= 0 ? kNoNotchInset : inset;
}

void SafeAreaFilter::Start() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  if (safeAreD == SafeAreD::Top) {
    ui::ScreenInfo s = ui::GetScreen();
    // Only what reaches into the game's area counts: a letterbox bar already clears a notch.
    const ui::ScreenRect& v = s.viewport;
    float top = std::max(0.f, s.safeTop - v.y);
    float bottom = std::max(0.f, s.safeBottom - (static_cast<float>(s.windowHeight) - v.y - v.h));
    RectTransformExtensions::SetTop(*rect, TopInset(v.h, v.h - top - bottom, bottom));
  } else {
    float banner = Configs::bannerHeight();
    RectTransformExtensions::SetBottom(*rect, banner + (banner == 0 ? 0 : distance));
  }
}
