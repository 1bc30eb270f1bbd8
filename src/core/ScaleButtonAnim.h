// Press and pulse animations: ScaleButtonAnim pops its object up and back on a press (and grows
// while hovered when `hover` is set); ScaleLoopButton pulses between two scales while active.
// Each owns only its own scale tween, so tweens that move or fade the object keep running; a
// press on a pulsing button pauses the pulse until the pop has ended.
#pragma once
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class ScaleButtonAnim : public engine::Component,
                        public engine::input::IColliderPointerHandler,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler {
 public:
  float scale = 1.1f;
  float timer = 0.2f;
  bool hover = false;

  void Press();
  bool IsPlaying() const { return tween_.IsActive(); }
  void OnMouseDown() override { Press(); }
  void OnPointerDown(engine::ui::PointerEventData&) override { Press(); }
  void OnPointerEnter(engine::ui::PointerEventData&) override;
  void OnPointerExit(engine::ui::PointerEventData&) override;

 protected:
  // A button switched off mid-pop comes back at its resting size.
  void OnDisable() override;

 private:
  void ScaleTo(float to);
  engine::Tween tween_;
};

class ScaleLoopButton : public engine::Component {
 public:
  float maxScale = 1;
  float minScale = 0.9f;
  float duration = 0.25f;

  // Stops the current half of the pulse (a press takes the scale over).
  void Interrupt() { tween_.Kill(); }

 protected:
  void OnEnable() override;

 private:
  static engine::Task<void> Pulse(engine::Ref<ScaleLoopButton> self, int generation);
  int generation_ = 0;
  engine::Tween tween_;
};
