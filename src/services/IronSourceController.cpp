/*
 * Runs the rewarded-video cycle on top of the mediation SDK. A successful init creates the ad
 * object and loads it; failed loads are retried after growing waits, and a close or a failed
 * display asks for the next load. ShowReward stores one Show and binds two per-show handlers to
 * it, which the SDK's events reach through OnClosed and OnRewarded, in either order. The flags
 * iswatchCompeleAds and isCheckRewardedEvent carry state between those two events. Impressions
 * take a separate path to the analytics and attribution services.
 */
#include "services/IronSourceController.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/DatetimeController.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "sdk/Services.h"
#include "sdk/ads/Mediation.h"
#include "services/AdjustManager.h"
#include "services/AppsFlyerAdsTrackingEvent.h"
#include "services/ISAdQualityController.h"
#include "services/LevelPlayConsent.h"
#include "services/ServiceHooks.h"

namespace Log = engine::Log;
using engine::Ref;

// One ShowReward that reached the SDK: its placement, its callbacks and what it has paid.
struct IronSourceController::Show {
  std::string placement;
  Callback done;
  Callback closed;
  Ref<engine::Object> owner;
  // Tells a show that was given no owner from one whose owner has been destroyed, as the Ref is
  // empty in both cases; only the second silences the callbacks.
  bool hasOwner = false;
  bool closedDelivered = false;  // `closed` ran: a late reward must not pay on top of it
  bool paid = false;
  bool OwnerGone() const { return hasOwner && !owner; }
};

namespace {
// An escape button in the top-right corner, above every screen and the waiting overlay; hidden.
engine::GameObject* CreateEscapeButton(engine::GameObject* parent, const char* name, std::function<void()> onClick) {
  namespace ui = engine::ui;
  auto* root = engine::GameObject::Create(std::string(name) + "Canvas", parent);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingLayer = "Vfx";
  canvas->sortingOrder = 32000;
  auto* go = engine::GameObject::Create(name, root);
  auto* rt = ui::RectOf(go);
  rt->Set({1, 1}, {1, 1}, {1, 1}, {-24, -24}, {88, 88});
  auto* bg = go->AddComponent<ui::Image>();
  bg->color = engine::Color::Rgba8(40, 24, 48, 200);
  auto* button = go->AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  auto* label = engine::GameObject::Create("x", go);
  ui::RectOf(label)->Stretch();
  auto* text = label->AddComponent<ui::Text>();
  text->text = "X";
  text->fontSize = 44;
  text->bold = true;
  // Only the button is hidden; its canvas stays active, so switching the returned object on is
  // enough to show it.
  go->SetActive(false);
  return go;
}
}  // namespace

IronSourceController* IronSourceController::EnsureCreated() {
  if (instances) return instances.get();
  auto* go = engine::GameObject::Create("IronSourceController");
  auto* controller = go->AddComponent<IronSourceController>();
  go->AddComponent<ISAdQualityController>();
  go->AddComponent<AppsFlyerAdsTrackingEvent>();
  controller->btnCloseRewardAds = CreateEscapeButton(go, "btnCloseRewardAds", [] {
    if (instances) instances->CloseErrorAdFull();
  });
  controller->btnCloseAdFull = CreateEscapeButton(go, "btnCloseAdFull", [] {
    if (instances) instances->CloseErrorAdFull();
  });
  engine::DontDestroyOnLoad(go);
  return controller;
}

void IronSourceController::Awake() {
  // A later copy leaves the slot alone and stays inert.
  if (!instances) instances = this;
}

void IronSourceController::OnDestroy() {
  if (RewardedAd) RewardedAd->SetListener({});
  DynamicLoading::OnDestroy();
}

// Two to the power of the attempt, with the exponent held in 0 to 6: attempt 1 waits 2 s, attempt
// 3 waits 8 s, and from attempt 6 on the wait stays at 64 s.
double IronSourceController::RetryDelaySeconds(int attempt) { return std::pow(2.0, std::min(6, std::max(0, attempt))); }

engine::Task<void> IronSourceController::InitIronSource() {
  auto& mediation = sdk::Services::Get().mediation;
  if (!mediation) {
    Log::Error("XXX LevelPlay init failed: no ad mediation service");
    co_return;
  }
  // The adapters' settings go in before Init, and so does the listener below, or an early answer
  // would find nobody to hear it.
  LevelPlayConsent::SetLevelPlayConsent();
  Ref<IronSourceController> self(this);
  sdk::Mediation::InitListener listener;
  listener.success = [self] {
    if (!self) return;
    Log::Info("XXX LevelPlay init success");
    self->isIronSourecInitialized = true;
    self->CreateRewarded();
    self->LoadIfNotReady();
  };
  listener.failure = [](const sdk::AdError& e) {
    Log::Error("XXX LevelPlay init failed " + std::to_string(e.code) + " " + e.message);
  };
  listener.impression = [self](const sdk::ImpressionData& d) {
    if (self) OnImpression(d);
  };
  mediation->SetInitListener(std::move(listener));
  mediation->Init(Configs::ironsource_app_key, "");
}

// Replaces the ad object. The old one is silenced first, and the show bound to it is detached. If
// the service returns no object, RewardedAd stays null, which IsRewardReady and LoadIfNotReady
// accept.
void IronSourceController::CreateRewarded() {
  auto& mediation = sdk::Services::Get().mediation;
  if (!mediation) return;
  if (RewardedAd) RewardedAd->SetListener({});
  show_.reset();
  showReward = {};
  currentOnAdRewardedEvent = {};
  RewardedAd = mediation->CreateRewardedAd(Configs::rewardAdUnitId);
  if (!RewardedAd) return;
  Ref<IronSourceController> self(this);
  // The ad object receives this listener, so a strong pointer inside it could form a cycle that
  // keeps the ad alive.
  std::weak_ptr<sdk::RewardedAd> ad = RewardedAd;
  // The permanent handlers; each runs before the per-show handler of the same event.
  sdk::RewardedAd::Listener l;
  l.loaded = [self](const sdk::AdInfo&) {
    if (self) self->retryAttemptReward = 0;
  };
  l.loadFailed = [self, ad](const sdk::AdError& e) {
    if (!self) return;
    // Counted before the wait is worked out: the first failure in a row waits 2 s, the second 4 s,
    // until a successful load sets the count back to 0.
    self->retryAttemptReward += 1;
    double wait = RetryDelaySeconds(self->retryAttemptReward);
    Log::Info("XXX Rewarded load failed " + std::to_string(e.code) + " " + e.message + ", retry in " +
              std::to_string(int(wait)) + " s");
    engine::Forget(RetryLoad(self, wait, ad.lock()), "rewarded retry");
  };
  l.displayed = [self](const sdk::AdInfo&) {
    if (self) self->OnDisplayed();
  };
  l.displayFailed = [self](const sdk::AdError& e, const sdk::AdInfo&) {
    if (!self) return;
    Log::Warning("XXX Rewarded display failed " + std::to_string(e.code) + " " + e.message);
    self->OnDisplayFailed();
  };
  l.closed = [self](const sdk::AdInfo&) {
    if (self) self->OnClosed();
  };
  l.rewarded = [self](const sdk::AdReward&, const sdk::AdInfo&) {
    if (self) self->OnRewarded();
  };
  RewardedAd->SetListener(std::move(l));
}

void IronSourceController::RequestRewarded() {
  CreateRewarded();
  LoadIfNotReady();
}

void IronSourceController::LoadIfNotReady() {
  if (RewardedAd && !RewardedAd->IsAdReady()) RewardedAd->Load();
}

engine::Task<void> IronSourceController::RetryLoad(Ref<IronSourceController> self, double seconds,
                                                   std::shared_ptr<sdk::RewardedAd> ad) {
  // Only a weak pointer is held through the wait, so a sleeping retry does not keep a replaced ad
  // alive. If that ad is gone by then, lock gives null, which differs from the new ad, and the
  // load is skipped.
  std::weak_ptr<sdk::RewardedAd> weak = ad;
  ad.reset();
  co_await engine::DelaySeconds(seconds);
  // A unit replaced meanwhile is not loaded again.
  if (self && weak.lock() == self->RewardedAd) self->LoadIfNotReady();
}

bool IronSourceController::IsRewardReady() const { return RewardedAd && RewardedAd->IsAdReady(); }

void IronSourceController::ShowReward(std::string placement, Callback done, Callback closed, Ref<engine::Object> owner) {
  auto& mediation = sdk::Services::Get().mediation;
  bool canShow = IsRewardReady() && mediation && !mediation->IsRewardedPlacementCapped(placement);
  if (canShow) {
    SetEscapeButtons(false, false);
    ServiceHooks::MuteBGSound(true);
    // Ends the escape timer of an earlier show before this one's starts. Otherwise a show begun 3
    // s after another would get its escape button after 2 s instead of 5.
    StopAllRoutines();
    ServiceHooks::ShowWaiting();
    muted_ = true;
    StartRoutine(EscapeRoutine(Ref<IronSourceController>(this)), "escape button");
    // The previous show's handlers go; this show's are bound to its placement and callbacks.
    auto show = std::make_shared<Show>();
    show->placement = placement;
    show->done = std::move(done);
    show->closed = std::move(closed);
    show->hasOwner = owner != nullptr;
    show->owner = owner;
    // This is the lasting owner. The handlers hold weak pointers, so replacing or resetting show_
    // turns an older show's handlers into no-ops.
    show_ = show;
    std::weak_ptr<Show> weak = show;
    Ref<IronSourceController> self(this);
    showReward = [self, weak] {
      auto s = weak.lock();
      if (!self || !s) return;
      ServiceHooks::MuteBGSound(false);
      self->StopAllRoutines();
      ServiceHooks::HideWaiting();
      self->muted_ = false;
      // With the reward first, currentOnAdRewardedEvent paid nothing because isCheckRewardedEvent
      // was still false, so the close pays here.
      if (self->iswatchCompeleAds) {
        if (!s->paid) {
          s->paid = true;
          if (s->done && !s->OwnerGone()) s->done();
          LogEvent::ad_reward_completed(s->placement);
        }
        self->isCheckRewardedEvent = false;
      } else {
        if (s->closed && !s->OwnerGone()) {
          s->closed();
          s->closedDelivered = true;
        }
        // Lets a reward that comes after the close be considered. If `closed` has run,
        // closedDelivered blocks it; if no close callback was given, `done` still runs then.
        self->isCheckRewardedEvent = true;
      }
      self->SetEscapeButtons(false, false);
    };
    currentOnAdRewardedEvent = [self, weak] {
      auto s = weak.lock();
      if (!self || !s) return;
      // A reward after the close still pays, unless the screen already took `closed`.
      if (self->isCheckRewardedEvent && !s->paid && !s->closedDelivered) {
        s->paid = true;
        if (s->done && !s->OwnerGone()) s->done();
        LogEvent::ad_reward_completed(s->placement);
      }
    };
    RewardedAd->ShowAd(placement);
  }
  LogEvent::ad_reward_impression(placement);
  if (AdjustManager::instance) AdjustManager::instance->PushEvent_Ad_reward_impression(placement);
}

// Both flags describe the video now on screen. A value left from the previous video would make
// this one pay at its close without a reward.
void IronSourceController::OnDisplayed() {
  iswatchCompeleAds = false;
  isCheckRewardedEvent = false;
  CountFirstDayDisplay();
}

void IronSourceController::OnDisplayFailed() {
  ServiceHooks::HideWaiting();
  ServiceHooks::MuteBGSound(false);
  muted_ = false;
  // Nothing is on screen any more: the escape timer stops and the screen hears `closed`.
  StopAllRoutines();
  SetEscapeButtons(false, false);
  if (auto s = show_) {
    // Cleared before the callback, which may call ShowReward again; clearing afterwards would wipe
    // the new show's handlers.
    show_.reset();
    showReward = {};
    currentOnAdRewardedEvent = {};
    if (s->closed && !s->OwnerGone()) s->closed();
  }
  LoadIfNotReady();
}

void IronSourceController::OnClosed() {
  LoadIfNotReady();
  if (showReward) {
    auto handler = showReward;  // the handler may be replaced while it runs
    handler();
  }
}

void IronSourceController::OnRewarded() {
  iswatchCompeleAds = true;
  if (currentOnAdRewardedEvent) {
    auto handler = currentOnAdRewardedEvent;
    handler();
  }
}

void IronSourceController::CountFirstDayDisplay() {
  auto& prefs = engine::Prefs::Get();
  int64_t firstJoin = prefs.GetInt(DatetimeController::FIRST_TIME_JOIN_GAME, 0);
  // A missing join time reads as 0, which puts the difference far above the limit, so nothing is
  // counted. Otherwise displays count while the difference is at most 86399 s, just under 24
  // hours.
  if (TGlobal::GetUnixTime() - firstJoin > 86399) return;
  int count = SavedInt::Add(SavedInt::Read(kDay0RewardImpsKey, 0), 1);
  prefs.SetInt(kDay0RewardImpsKey, count);
  // Each display in the window is saved, but only these totals send an event: the fifth sends
  // "d0_ad_reward_5imps", the sixth sends none.
  static constexpr int kReported[] = {1, 2, 3, 4, 5, 10, 15, 20};
  if (std::find(std::begin(kReported), std::end(kReported), count) != std::end(kReported))
    LogEvent::d0_ad_reward_Ximps("d0_ad_reward_" + std::to_string(count) + "imps");
}

engine::Task<void> IronSourceController::EscapeRoutine(Ref<IronSourceController> self) {
  if (self) self->SetEscapeButtons(false, false);
  co_await engine::DelaySeconds(kEscapeSeconds);
  if (self) self->SetEscapeButtons(true, false);
}

void IronSourceController::SetEscapeButtons(bool showRewardButton, bool showFullButton) {
  if (btnCloseRewardAds) btnCloseRewardAds->SetActive(showRewardButton);
  if (btnCloseAdFull) btnCloseAdFull->SetActive(showFullButton);
}

void IronSourceController::ShowAdsFull(const std::string& placementId, const Callback& showAdsDone) {
  auto& mediation = sdk::Services::Get().mediation;
  bool capped = mediation && mediation->IsInterstitialPlacementCapped(placementId);
  Log::Info("Show ad full:" + placementId + " is turn off:" + (capped ? "True" : "False"));
  // The callback runs whether or not the placement is capped; the cap reaches only the log line
  // above.
  if (showAdsDone) showAdsDone();
  StopAllRoutines();
}

void IronSourceController::RequestBanner() {
  Log::Info(std::string("XXX banner Configs.is_enable_banner_ads ") + (Configs::is_enable_banner_ads ? "True" : "False"));
}

// Clears the screen only: show_ and its handlers stay attached, so a close or reward that arrives
// after the escape is still delivered.
void IronSourceController::CloseErrorAdFull() {
  SetEscapeButtons(false, false);
  ServiceHooks::HideWaiting();
  ServiceHooks::MuteBGSound(false);
  muted_ = false;
}

void IronSourceController::OnApplicationPause(bool pause) {
  if (auto& mediation = sdk::Services::Get().mediation) mediation->SetPauseGame(pause);
}

void IronSourceController::OnImpression(const sdk::ImpressionData& d) {
  // An impression without a revenue value is reported to none of the services; a revenue of 0 is a
  // value and goes on.
  if (!d.revenue) return;
  double revenue = *d.revenue;
  LogEvent::log_ad_impression("ironSource", d.adNetwork, d.instanceName, d.adUnit, "USD", revenue);
  LogEvent::LogTroasCache(revenue);
  AdjustManager::OnImpression(d.adNetwork, revenue, d.adUnit, d.country, d.placement);
  ISAdQualityController::LogAdRevenue(d.adUnit, d.placement, revenue);
  AppsFlyerAdsTrackingEvent::Logevent(d.adNetwork, revenue, d.adFormat, d.placement,
                                      sdk::AdRevenueRecord::Mediation::IronSource);
}
