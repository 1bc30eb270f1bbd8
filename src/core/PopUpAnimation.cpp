/*
 * Runs a popup's open and close tweens, tied to its object being switched on and off. OnEnable
 * starts the opening; ClosePopUp queues the shrink, the fade and a callback that deactivates the
 * object. isCLick stays set during that sequence, so a second close is ignored, and OnDisable
 * restores the state from which the next opening starts.
 */
#include "core/PopUpAnimation.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Look.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
Tween FadeImage(ui::Image* image, float alpha, float seconds) {
  return Tween::To<float>(
      Ref<Object>(image), [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
      seconds);
}
}  // namespace

void PopUpAnimation::OnEnable() { ShowPopUp(); }

void PopUpAnimation::ShowPopUp() {
  GameObject* body = puMain.get();
  // Without a background there is no opening sound, and the body springs in over 0.25 s instead of
  // 0.45 s.
  if (ui::Image* bg = background.get()) {
    look::PlaySfx(Configs::str_sfx_popup_open);
    bg->gameObject()->SetActive(true);
    FadeImage(bg, kBackgroundAlpha, kFadeSeconds);
    if (body) Tweens::Scale(body->transform(), 1.f, kOpenSeconds).SetEase(Ease::OutBack);
  } else if (body) {
    Tweens::Scale(body->transform(), 1.f, kOpenBareSeconds).SetEase(Ease::OutBack);
  }
}

void PopUpAnimation::ClosePopUp(std::string) {
  if (isCLick) return;
  isCLick = true;
  look::PlayTap();
  Ref<PopUpAnimation> self(this);
  // The steps run one after another: 0.35 s for the body, then 0.2 s for the fade, so the callback
  // comes about 0.55 s after the call.
  Sequence seq = Sequence::Create(Ref<Object>(this));
  if (GameObject* body = puMain.get()) seq.Append(Tweens::Scale(body->transform(), 0.f, kCloseSeconds).SetEase(Ease::InBack));
  else seq.AppendInterval(kCloseSeconds);
  // Without a background the fade's time still passes, so every popup closes in the same time.
  if (ui::Image* bg = background.get()) seq.Append(FadeImage(bg, 0.f, kFadeSeconds));
  else seq.AppendInterval(kFadeSeconds);
  seq.AppendCallback([self] {
    if (!self) return;
    if (ui::Image* bg = self->background.get()) bg->gameObject()->SetActive(false);
    self->isCLick = false;
    self->gameObject()->SetActive(false);
  });
}

void PopUpAnimation::KillTweens() {
  // The close sequence is tied to this component but a fade to its image, so killing one target
  // alone would leave other tweens running.
  Tweens::Kill(this);
  if (GameObject* body = puMain.get()) Tweens::Kill(body);
  if (ui::Image* bg = background.get()) Tweens::Kill(bg);
}

void PopUpAnimation::OnDisable() {
  // A close cut short by a switch-off must not finish later on the reopened popup.
  KillTweens();
  isCLick = false;
  if (ui::Image* bg = background.get()) {
    bg->gameObject()->SetActive(false);
    bg->color = Color::Clear();
  }
  if (GameObject* body = puMain.get()) body->transform().SetLocalScale({0, 0});
}
