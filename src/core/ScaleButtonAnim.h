// Press and pulse animations: ScaleButtonAnim pops its object up and back on a press (and grows
// while hovered when `hover` is set); ScaleLoopButton pulses between two scales while active.
#pragma once
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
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
  void OnMouseDown() override { Press(); }
  void OnPointerDown(engine::ui::PointerEventData&) override { Press(); }
  void OnPointerEnter(engine::ui::PointerEventData&) override;
  void OnPointerExit(engine::ui::PointerEventData&) override;
};

class ScaleLoopButton : public engine::Component {
 public:
  float maxScale = 1;
  float minScale = 0.9f;
  float duration = 0.25f;

 protected:
  void OnEnable() override;

 private:
  static engine::Task<void> Pulse(engine::Ref<ScaleLoopButton> self, int generation);
  int generation_ = 0;
};
