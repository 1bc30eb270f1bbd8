/*
 * Animates an object's scale from two components that can sit on the same object. Press interrupts
 * the pulse before starting its pop, and the pulse loop asks IsPlaying before it starts a new
 * half.
 */
#include "core/ScaleButtonAnim.h"

using namespace engine;

void ScaleButtonAnim::Press() {
  tween_.Kill();
  if (auto* pulse = GetComponent<ScaleLoopButton>()) pulse->Interrupt();
  tween_ = Sequence::Create(Ref<Object>(gameObject()))
               .Append(Tweens::Scale(transform(), scale, timer).SetEase(Ease::Linear))
               .Append(Tweens::Scale(transform(), 1.f, timer).SetEase(Ease::Linear));
}

void ScaleButtonAnim::ScaleTo(float to) {
  tween_.Kill();
  tween_ = Tweens::Scale(transform(), to, timer).SetEase(Ease::Linear);
}

void ScaleButtonAnim::OnPointerEnter(ui::PointerEventData&) {
  if (hover) ScaleTo(scale);
}

void ScaleButtonAnim::OnPointerExit(ui::PointerEventData&) {
  if (hover) ScaleTo(1.f);
}

void ScaleButtonAnim::OnDisable() {
  if (!tween_.IsActive()) return;
  tween_.Kill();
  transform().SetLocalScale({1, 1});
}

// Raising generation_ makes an older loop fail its test when it wakes, which ends it.
void ScaleLoopButton::OnEnable() {
  // A quick off and on leaves one pulse running, not two.
  Forget(Pulse(Ref<ScaleLoopButton>(this), ++generation_), "ScaleLoopButton");
}

Task<void> ScaleLoopButton::Pulse(Ref<ScaleLoopButton> self, int generation) {
  bool up = true;
  while (self && self->generation_ == generation && self->gameObject()->activeInHierarchy()) {
    float seconds = self->duration;
    auto* pop = self->GetComponent<ScaleButtonAnim>();
    // A half skipped during a pop still waits and flips the direction, so the rhythm carries on.
    if (!pop || !pop->IsPlaying()) self->tween_ = Tweens::Scale(self->transform(), up ? self->maxScale : self->minScale, seconds);
    // Twice the tween's length: at 0.25 s the object moves for 0.25 s, then rests as long.
    co_await DelaySeconds(seconds * 2);
    up = !up;
  }
}
