/*
 * Guards a button against repeated taps. A click sets isCoolDown and starts Guard, which switches
 * the button off after a short delay and, unless it is OneTime, on again after the cool-down.
 * Disabling the component cancels the wait and restores the button, so it is usable when enabled
 * again.
 */
#include "core/ZsButton.h"

#include "engine/tween/Tween.h"

using namespace engine;

void JumpOut::JumpOutAnim() {
  // A release may still be animating; ending it first keeps two tweens from writing the same
  // scale.
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), pressedScale, 0.08f);
}

void JumpOut::JumpInAnim() {
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), 1.f, 0.15f).SetEase(Ease::OutBack);
}

void ZsButton::OnEnable() {
  jumpOut = GetComponent<JumpOut>();
  button = GetComponent<ui::Button>();
  isCoolDown = false;
}

void ZsButton::OnDisable() {
  isCoolDown = false;
  if (button) button->SetEnabled(true);
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void ZsButton::OnPointerDown(ui::PointerEventData&) {
  if (jumpOut) jumpOut->JumpOutAnim();
}

void ZsButton::OnPointerUp(ui::PointerEventData&) {
  if (jumpOut) jumpOut->JumpInAnim();
}

void ZsButton::OnPointerClick(ui::PointerEventData&) {
  if (isCoolDown) return;
  cancellationTokenSource.emplace();
  isCoolDown = true;
  Forget(Guard(Ref<ZsButton>(this), cancellationTokenSource->Token()), "ZsButton");
}

// The component can be destroyed during either wait, so self is tested after each one before it is
// used.
Task<void> ZsButton::Guard(Ref<ZsButton> self, CancellationToken token) {
  try {
    co_await Delay(kBlockAfterMs, token);
    if (!self) co_return;
    if (self->button) self->button->SetEnabled(false);
    if (self->buttonType == ButtonType::OneTime) co_return;
    // The disable step already put the button back when the source was cancelled.
    if (token.IsCancellationRequested()) co_return;
    // The second wait gets its own source, stored in the member so that OnDisable can cancel it.
    // With time at 0.25 it lasts 250 ms, which brings the button back about 300 ms after the tap.
    self->cancellationTokenSource.emplace();
    CancellationToken coolDown = self->cancellationTokenSource->Token();
    co_await Delay(static_cast<int64_t>(self->time * 1000), coolDown);
    if (!self) co_return;
    self->isCoolDown = false;
    if (self->button) self->button->SetEnabled(true);
  } catch (const OperationCanceled&) {
  }
}
