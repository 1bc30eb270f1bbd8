/*
 * Builds the countdown card and plays it as one coroutine that fades the card in, rewrites the
 * label at each step and then scales the card down to nothing. Show hands the coroutine a Ref
 * instead of a plain pointer, because the panel can be destroyed during a wait and is tested again
 * after each one.
 */
#include "battle/PanelWaitOpponent.h"

#include <string>

#include "core/Look.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::ui;

Task<void> PanelWaitOpponent::Show() { return ShowRun(Ref<PanelWaitOpponent>(this)); }

Task<void> PanelWaitOpponent::ShowRun(Ref<PanelWaitOpponent> self) {
  if (!self) co_return;
  // A finished run leaves the scale at 0, so without this reset a second showing would stay
  // invisible.
  self->gameObject()->transform().SetLocalScale({1, 1});
  if (CanvasGroup* group = self->canvasGroup.get()) Tween::Field(group, &CanvasGroup::alpha, 1.f, kFadeSeconds);
  co_await Delay(kFirstMs);
  for (int n = kFrom; n >= 1; --n) {
    if (!self) co_return;
    // The fixed "0:0" prefix holds for one digit, which kFrom = 3 keeps to; a start of 10 would
    // read "0:010".
    if (Text* t = self->txtCountdown.get()) t->text = "0:0" + std::to_string(n);
    co_await Delay(kStepMs);
  }
  if (!self) co_return;
  Tween shrink = Tweens::Scale(self->gameObject()->transform(), 0.f, kShrinkSeconds);
  co_await shrink;
}

PanelWaitOpponent* PanelWaitOpponent::Build(GameObject* parent) {
  RectTransform* root = kit::CenterBox(parent, "panelWaitOpponent", {160, 40}, {340, 250});
  GameObject* r = root->gameObject();
  auto* group = r->AddComponent<CanvasGroup>();
  // Starts transparent, since ShowRun fades up to 1 from whatever alpha it finds.
  group->alpha = 0;
  group->blocksRaycasts = false;
  look::Picture(kit::FullBox(r, "bg"), "Panels/card")->preserveAspect = false;
  Text* title = kit::AddText(kit::CenterBox(r, "txtTitle", {0, 70}, {300, 70}), "", 26,
                                look::kInk, true, true);
  look::LanguageLabel::Attach(title, "Game", "txt_opponent_dressing", "Your opponent is getting dressed", false);
  look::Picture(kit::CenterBox(r, "timer", {-92, -36}, {76, 76}), "Icons/timer");
  Text* count = kit::AddText(kit::CenterBox(r, "txtCountdown", {26, -36}, {170, 90}), "0:03", 62,
                             Color::Rgba8(214, 64, 120), true);
  auto* panel = r->AddComponent<PanelWaitOpponent>();
  panel->txtCountdown = count;
  panel->canvasGroup = group;
  r->SetActive(false);
  return panel;
}
