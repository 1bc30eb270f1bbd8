#include "core/ScaleButtonAnim.h"

#include "engine/tween/Tween.h"

using namespace engine;

void ScaleButtonAnim::Press() {
  Tweens::Kill(gameObject());
  Sequence::Create(Ref<Object>(gameObject()))
      .Append(Tweens::Scale(transform(), scale, timer).SetEase(Ease::Linear))
      .Append(Tweens::Scale(transform(), 1.f, timer).SetEase(Ease::Linear));
}

void ScaleButtonAnim::OnPointerEnter(ui::PointerEventData&) {
  if (!hover) return;
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), scale, timer).SetEase(Ease::Linear);
}

void ScaleButtonAnim::OnPointerExit(ui::PointerEventData&) {
  if (!hover) return;
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), 1.f, timer).SetEase(Ease::Linear);
}

void ScaleLoopButton::OnEnable() {
  // A quick off and on leaves one pulse running, not two.
  Forget(Pulse(Ref<ScaleLoopButton>(this), ++generation_), "ScaleLoopButton");
}

Task<void> ScaleLoopButton::Pulse(Ref<ScaleLoopButton> self, int generation) {
  bool up = true;
  while (self && self->generation_ == generation && self->gameObject()->activeInHierarchy()) {
    float to = up ? self->maxScale : self->minScale;
    float seconds = self->duration;
    Tweens::Scale(self->transform(), to, seconds);
    co_await DelaySeconds(seconds * 2);
    up = !up;
  }
}
