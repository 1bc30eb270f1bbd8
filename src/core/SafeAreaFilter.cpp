#include "core/SafeAreaFilter.h"

#include "core/Configs.h"
#include "core/TGlobal.h"
#include "engine/ui/Ui.h"

using namespace engine;

float SafeAreaFilter::TopInset(float screenHeight, float safeAreaHeight, float safeAreaBottom) {
  if (screenHeight <= 0) return kNoNotchInset;
  float inset = (screenHeight - (safeAreaHeight + safeAreaBottom)) * 1334.f / screenHeight;
  return inset <= 0 ? kNoNotchInset : inset;
}

void SafeAreaFilter::Start() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  if (safeAreD == SafeAreD::Top) {
    ui::ScreenInfo s = ui::GetScreen();
    float h = static_cast<float>(s.windowHeight);
    RectTransformExtensions::SetTop(*rect, TopInset(h, h - s.safeTop - s.safeBottom, s.safeBottom));
  } else {
    float banner = Configs::bannerHeight();
    RectTransformExtensions::SetBottom(*rect, banner + (banner == 0 ? 0 : distance));
  }
}
