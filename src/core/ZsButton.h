// A tap-guarded button: 50 ms after a tap its button switches off for a cool-down (CoolDown), or
// until the component is disabled (OneTime), so a double tap cannot run an action twice. The
// button's own action runs normally on the tap. JumpOut is the press animation beside it.
#pragma once
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

// The press animation: the object shrinks a little while pressed and springs back on release.
class JumpOut : public engine::Component {
 public:
  float pressedScale = 0.9f;
  void JumpOutAnim();  // pointer down
  void JumpInAnim();   // pointer up
};

enum class ButtonType { CoolDown = 0, OneTime = 1, None = 2 };

class ZsButton : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
 public:
  static constexpr int kBlockAfterMs = 50;

  JumpOut* jumpOut = nullptr;
  ButtonType buttonType = ButtonType::CoolDown;
  bool isCoolDown = false;
  float time = 0.25f;  // seconds of cool-down after the first 50 ms
  std::optional<engine::CancellationSource> cancellationTokenSource;
  engine::ui::Button* button = nullptr;

  void OnPointerDown(engine::ui::PointerEventData&) override;
  void OnPointerUp(engine::ui::PointerEventData&) override;
  void OnPointerClick(engine::ui::PointerEventData&) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Task<void> Guard(engine::Ref<ZsButton> self, engine::CancellationToken token);
};
