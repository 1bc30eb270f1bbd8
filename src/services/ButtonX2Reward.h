// The reward panels' double-by-video button. With a video ready it shows the x2 button;
// otherwise a "no video" button whose tap opens a hint bubble, closed again by any press.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class ButtonX2Reward : public engine::Component {
 public:
  static constexpr float kHintSeconds = 0.2f;

  std::string placementAds;
  engine::Ref<engine::ui::Button> btnX2Reward;
  engine::Ref<engine::ui::Button> btnNoAds;
  engine::Ref<engine::GameObject> toolTips;
  bool isBtnNoAdsClick = true;  // true while the hint is closed

  // The tap on btnNoAds.
  void ToggleHint();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void CloseHint();
};
