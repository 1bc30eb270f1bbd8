/*
 * Drives one bubble's scale with two flags: isShow stays true until the shrink completes, so a
 * Show during a hide returns early and the bubble still closes.
 */
#include "core/SingleToolTip.h"

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

using namespace engine;

void SingleToolTip::Show() {
  if (isShow) return;
  isShow = true;
  hiding_ = false;
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), 1.f, kSeconds);
}

void SingleToolTip::Hide() {
  // A hide under way is not restarted by every frame the pointer stays down.
  if (hiding_) return;
  hiding_ = true;
  Tweens::Kill(gameObject());
  Ref<SingleToolTip> self(this);
  // The Ref is tested first because the component may be gone when the tween completes.
  Tweens::Scale(transform(), 0.f, kSeconds).OnComplete([self] {
    if (!self || !self->hiding_) return;
    self->hiding_ = false;
    self->isShow = false;
  });
}

void SingleToolTip::Update() {
  if (!isShow) return;
  for (const auto& p : input::Input::Pointers())
    if (p.pressed) {
      Hide();
      return;
    }
}
