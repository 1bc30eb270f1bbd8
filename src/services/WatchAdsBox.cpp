/*
 * Takes a free offer through its cycle: available, video watched, reward paid, cooling down,
 * available again. SetBox hands over the offer, and TimeCheck reads the saved claim time to choose
 * the state. While isCountingDown is set, Update runs the countdown and WatchAdsClick ignores
 * taps. OnReward pays and starts the next cool-down, and the key is deleted when that has run out.
 */
#include "services/WatchAdsBox.h"

#include <cstdio>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "services/AdjustManager.h"
#include "services/IronSourceController.h"
#include "services/ShopController.h"
#include "services/ShopElementDetails.h"
#include "services/ShopPopup.h"

using namespace engine;

std::string WatchAdsBox::FormatCountdown(int64_t seconds) {
  if (seconds < 3600) return TGlobal::SecondToMin(static_cast<float>(seconds));
  // The hours do not wrap at a day: 90061 seconds give 25:01:01.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

void WatchAdsBox::SetBox(const std::string& currencyType, int time, const std::string& offerId) {
  type = currencyType;
  bool cash = type == "SOFT";
  if (GameObject* coin = iconCoin.get()) coin->SetActive(cash);
  if (GameObject* gem = iconGem.get()) gem->SetActive(!cash);
  countdownTime = time;
  secDestination = time;
  // Must be set before TimeCheck, which looks up the claim under a key made from it.
  id = offerId;
  filled_ = true;
  TimeCheck();
}

void WatchAdsBox::OnEnable() {
  if (GameObject* tip = tooltips.get()) {
    // Stops a running scale first, so that it does not work against the reset below.
    Tweens::Kill(tip);
    tip->transform().SetLocalScale({0, 0});
  }
  isShowToolTips = false;
  // Before SetBox the box has no offer yet; the shop fills it at its first start.
  if (filled_) TimeCheck();
}

void WatchAdsBox::ShowButtons(bool watch) {
  if (GameObject* b = enableWatchButton.get()) b->SetActive(watch);
  if (GameObject* b = dissableWatchButton.get()) b->SetActive(!watch);
}

void WatchAdsBox::TimeCheck() {
  Prefs& prefs = Prefs::Get();
  if (!prefs.HasKey(Key())) {
    if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(false);
    isCountingDown = false;
    // With no saved claim the offer is open, but a video must be ready; no ad controller counts as
    // none ready.
    ShowButtons(IronSourceController::instances && IronSourceController::instances->IsRewardReady());
    return;
  }
  if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(true);
  saveTime = prefs.GetInt(Key());
  isCountingDown = true;
  ShowButtons(false);
  // The cool-down may have run out while the box was off: claimed at 1000 with 300 seconds to
  // wait, it is over from 1300 on.
  if (TGlobal::GetUnixTime() - saveTime >= secDestination) {
    isCountingDown = false;
    prefs.DeleteKey(Key());
    ShowButtons(true);
    if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(false);
  } else {
    // Fills in the countdown at once, so no old text stays until the next frame.
    Update();
  }
}

void WatchAdsBox::Update() {
  if (isShowToolTips)
    for (const auto& p : input::Input::Pointers())
      if (p.pressedThisFrame) {
        ShowTooltip(false);
        // One press is enough; a second finger in the same frame would only start the closing
        // again.
        break;
      }
  if (!isCountingDown) return;
  // Taken from the clock and not added up frame by frame, so time spent disabled or closed counts
  // too.
  sec = TGlobal::GetUnixTime() - saveTime;
  int64_t remaining = secDestination - sec;
  if (remaining > 0) {
    // The text changes once a second, not once a frame.
    if (remaining != shownRemaining_)
      if (auto* t = txtCountdown.get()) {
        t->text = FormatCountdown(remaining);
        shownRemaining_ = remaining;
      }
    ShowButtons(false);
    return;
  }
  Log::Info("Save time " + std::to_string(saveTime));
  isCountingDown = false;
  if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(false);
  Prefs::Get().DeleteKey(Key());
  ShowButtons(true);
  if (isShowToolTips) ShowTooltip(false);
}

void WatchAdsBox::ShowTooltip(bool open) {
  GameObject* tip = tooltips.get();
  if (!tip) return;
  Tweens::Kill(tip);
  Ref<WatchAdsBox> self(this);
  // The flag changes only when the scaling is done. While the hint is still opening, Update
  // therefore does not take a press, such as the one that opened it, as a reason to close it.
  Tweens::Scale(tip->transform(), open ? 1.f : 0.f, kTooltipSeconds).SetEase(Ease::Linear).OnComplete([self, open] {
    if (self) self->isShowToolTips = open;
  });
}

void WatchAdsBox::NoAdsClick() { ShowTooltip(!isShowToolTips); }

void WatchAdsBox::WatchAdsClick() {
  if (isCountingDown) return;
  look::PlayTap();
  if (IronSourceController* ads = IronSourceController::instances.get()) {
    Ref<WatchAdsBox> self(this);
    ads->ShowReward(
        kPlacement,
        [self] {
          if (self) self->OnReward();
        },
        nullptr, Ref<Object>(this));
  }
  LogEvent::ad_reward_impression(kPlacement);
  if (AdjustManager::instance) AdjustManager::instance->PushEvent_Ad_reward_impression(kPlacement);
  LogEvent::shop_get_free_cash();
}

void WatchAdsBox::OnReward() {
  auto* details = GetComponent<ShopElementDetails>();
  // The amount comes from the offer element on the same object; without one it is 0.
  int value = details ? details->value : 0;
  bool cash = type == "SOFT";
  if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(true);
  int64_t now = TGlobal::GetUnixTime();
  saveTime = now;
  {
    // The cool-down and the reward are one write: a kill leaves both or neither.
    Prefs::Batch batch;
    Prefs::Get().SetInt(Key(), now);
    ShopController::AddMoneyAmin(value, cash ? "1" : "2");
    if (!batch.Commit()) {
      Log::Error("Shop: the free offer " + id + " could not be saved; nothing was paid");
      if (auto* t = txtCountdown.get()) t->gameObject()->SetActive(false);
      ShopController::Instance_onUpdateCurrencyUI();
      // Leaves before isCountingDown is set, so the watch button still takes a tap and the player
      // can try again.
      return;
    }
  }
  isCountingDown = true;
  // Shows the first countdown text and the disabled button straight away. With a cool-down of 0 it
  // deletes the key again and reopens the offer.
  Update();
  if (ShopController* shop = ShopController::instance.get())
    if (ShopPopup* popup = shop->puShop.get()) {
      popup->gameObject()->SetActive(true);
      popup->ShowSucess(value, cash ? 1 : 2, true);
    }
  LogEvent::ad_reward_completed(kPlacement);
}

// Destroys the object this box sits on, along with any other component there, and does not call
// the ShopController.
void WatchAdsBox::CloseShop() { Destroy(gameObject()); }
