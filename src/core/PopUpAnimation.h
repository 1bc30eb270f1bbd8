// The open and close animation of a popup: the body (puMain) springs in from scale 0, a dimming
// background (when the popup has one) fades in behind it with the "popup_open" sound; closing
// shrinks the body, fades the background out and switches the popup's object off. Every disable
// resets the popup (scale 0, clear background, no close under way, no tween left running), so a
// popup that is reused always opens clean, even one switched off in the middle of closing.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class PopUpAnimation : public engine::Component {
 public:
  static constexpr float kBackgroundAlpha = 0.75f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kOpenSeconds = 0.45f;
  static constexpr float kOpenBareSeconds = 0.25f;
  static constexpr float kCloseSeconds = 0.35f;

  engine::Ref<engine::ui::Image> background;  // may be absent
  engine::Ref<engine::GameObject> puMain;
  bool isCLick = false;  // a close is under way

  virtual void ShowPopUp();
  // The name is not used.
  void ClosePopUp(std::string name = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void KillTweens();
};
