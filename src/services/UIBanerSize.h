// The strip of the screen kept free for a banner. No banner is shown, so it reserves no height.
#pragma once
#include "engine/scene/Scene.h"

namespace engine::ui {
class RectTransform;
}

class UIBanerSize : public engine::Component {
 public:
  static inline engine::Ref<UIBanerSize> instance;
  // The height an adaptive banner would take; none is shown.
  static constexpr float adaptiveBannerHeight = 0;
  engine::Ref<engine::ui::RectTransform> banner;
  engine::Ref<engine::Component> canvas;  // the canvas scaler; not read

  void SetAdsAreaSize();
  void SetMatchWidthOrHeight(float match) { (void)match; }

  // The strip along the bottom of the screen, under parent (a canvas of its own without one).
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
};
