/*
 * Picks one of two buttons whenever the component is enabled, then opens and closes the hint
 * bubble with scale tweens. Readiness is read once per enabling, so a video arriving later changes
 * the buttons only at the next one. isBtnNoAdsClick flips when a tween completes, so Update
 * ignores presses until the bubble is fully open.
 */
#include "services/ButtonX2Reward.h"

#include "core/LogEvent.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "services/IronSourceController.h"

using namespace engine;

void ButtonX2Reward::OnEnable() {
  if (GameObject* hint = toolTips.get()) {
    // A tween left from the last showing could go on scaling the bubble after the reset.
    Tweens::Kill(hint);
    hint->transform().SetLocalScale({0, 0});
  }
  isBtnNoAdsClick = true;
  bool ready = IronSourceController::instances && IronSourceController::instances->IsRewardReady();
  if (auto* x2 = btnX2Reward.get()) x2->gameObject()->SetActive(ready);
  if (auto* noAds = btnNoAds.get()) {
    noAds->gameObject()->SetActive(!ready);
    if (!ready) {
      // Listeners would pile up otherwise: after three enablings, one tap would call ToggleHint
      // three times.
      noAds->onClick.RemoveAllListeners();
      Ref<ButtonX2Reward> self(this);
      noAds->onClick.AddListener([self] {
        if (self) self->ToggleHint();
      });
    }
  }
  LogEvent::ad_reward_prompt(placementAds);
}

void ButtonX2Reward::ToggleHint() {
  GameObject* hint = toolTips.get();
  if (!hint) return;
  Ref<ButtonX2Reward> self(this);
  if (isBtnNoAdsClick) {
    Tweens::Scale(hint->transform(), 1.f, kHintSeconds).OnComplete([self] {
      if (self) self->isBtnNoAdsClick = false;
    });
  } else {
    CloseHint();
  }
}

void ButtonX2Reward::CloseHint() {
  GameObject* hint = toolTips.get();
  if (!hint) return;
  Ref<ButtonX2Reward> self(this);
  Tweens::Scale(hint->transform(), 0.f, kHintSeconds).OnComplete([self] {
    if (self) self->isBtnNoAdsClick = true;
  });
}

void ButtonX2Reward::Update() {
  if (isBtnNoAdsClick) return;
  for (const auto& p : input::Input::Pointers())
    if (p.pressedThisFrame) {
      CloseHint();
      return;
    }
}
