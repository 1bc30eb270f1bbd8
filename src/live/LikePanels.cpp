/*
 * Pays cash for collected likes through two panels, one for a reward and one for the likes
 * gathered while the player was away. A showing begins with NewShowing and a routine that counts
 * up the likes and their cash. A plain claim goes straight to StoreAndPay, while a doubled one
 * first passes through RequestVideo and pays from its callback. The calimClick flag blocks a
 * second claim while one is under way, and paid_ blocks it once the showing has paid. Money is
 * stored at the claim; the header's gain lands later, when the pay-out starts or the panel goes
 * away.
 */
#include "live/LikePanels.h"

#include "services/ButtonX2Reward.h"
#include "core/Configs.h"
#include "core/Currency.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "live/ReactController.h"
#include "services/IronSourceController.h"

using namespace engine;
using namespace engine::ui;

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}
}  // namespace

// ---- LikePanel --------------------------------------------------------------------------------

std::string LikePanel::ExchangeText() { return std::to_string(Configs::OneCashToHeart) + "    = 1    )"; }

// An amount stored at the tap is shown even if the panel closes or goes before its pay-out.
void LikePanel::OnDisable() { gain_.Land(); }

// PayOut, OnDisable and OnDestroy can each call Land for the same gain, so Land has to tolerate
// being called again.
void LikePanel::OnDestroy() { gain_.Land(); }

// Must run at the start of a showing. Request numbers restart at 0 here, so they repeat: showings
// 3 and 4 can both have a request 1. The growing showing_ tells them apart and makes a late video
// answer from showing 3 do nothing in showing 4.
void LikePanel::NewShowing() {
  ++showing_;
  paid_ = false;
  videoOpen_ = false;
  request_ = 0;
}

// The caller sets calimClick first; it is cleared again when no video is ready or the video closes
// unpaid. The paid callback has to reach StoreAndPay, because that sets paid_, which keeps a
// repeated reward from paying twice.
void LikePanel::RequestVideo(std::function<void()> paid) {
  IronSourceController* ads = IronSourceController::instances.get();
  if (!ads || !ads->IsRewardReady()) {
    // Nothing is shown, so nothing will answer: the claim stays open.
    Log::Warning("Likes: no rewarded video is ready; the claim stays open");
    calimClick = false;
    return;
  }
  int request = ++request_;
  int showing = showing_;
  videoOpen_ = true;
  Ref<LikePanel> self(this);
  ads->ShowReward(
      "",
      [self, request, showing, paid] {
        // Only the latest request of this showing pays, and only once.
        if (!self || self->paid_ || self->request_ != request || self->showing_ != showing) return;
        self->videoOpen_ = false;
        if (paid) paid();
      },
      [self, request, showing] {
        if (!self || self->request_ != request || self->showing_ != showing) return;
        // Closing does not cancel the request: a reward reported after the close still pays,
        // unless the showing has been paid or a newer request has begun.
        self->videoOpen_ = false;
        if (!self->paid_) self->calimClick = false;
      },
      self);
}

// Stores the amount at once and leaves the header's gain pending in gain_. An amount of 0 stores
// nothing but still marks the showing as paid and plays the pay-out. A panel that is not active
// cannot show the count, so its gain lands immediately.
void LikePanel::StoreAndPay(int amount, Ref<Text> cashText) {
  paid_ = true;
  if (amount > 0) {
    gain_.Set(Currency::StoreCurrency(amount, "SOFT"), "SOFT");
  }
  if (isActiveAndEnabled()) StartRoutine(PayOut(amount, std::move(cashText)), "likes pay-out");
  else gain_.Land();
}

Task<void> LikePanel::PayOut(int amount, Ref<Text> cashText) {
  co_await DelaySeconds(kPayDelaySeconds);
  gain_.Land();
  auto show = [cashText](const std::string& s) { SetText(cashText, s); };
  // The end value comes before the start value, as in CountUp: with an amount of 50 the text runs
  // from 50 down to 0.
  co_await TGlobal::RunNumberCount(show, 0, amount, 1.f);
  SetText(cashText, "0");
}

Task<void> LikePanel::CountUp(Ref<Text> text, int to) {
  auto show = [text](const std::string& s) { SetText(text, s); };
  co_await TGlobal::RunNumberCount(show, to, 0, kCountSeconds);
  SetText(text, std::to_string(to));
}

// ---- ReactRewardedPanel ----------------------------------------------------------------------

bool ReactRewardedPanel::showing() const { return bg && bg->activeInHierarchy() && notiBox && notiBox->activeSelf(); }

bool ReactRewardedPanel::x2BoxShowing() const { return rewardX2Box && rewardX2Box->activeInHierarchy(); }

void ReactRewardedPanel::Show(int react, int) {
  NewShowing();
  amount_ = ReactController::ReactToCash(react);
  kit::Show(bg, true);
  SetText(txtReactReceived, "0");
  SetText(txtCashReceived, "0");
  kit::Show(btnClaim, false);
  kit::Show(btnClaimX2, false);
  if (GameObject* box = notiBox.get()) {
    // Stops a closing tween still running from Hide, which would otherwise shrink the box while
    // this showing opens it.
    Tweens::Kill(box);
    box->SetActive(true);
    box->transform().SetLocalScale({0, 0});
    Tweens::Scale(box->transform(), 1.f, 0.35f);
  }
  // The exchange line is refreshed as it is switched off and on.
  if (Text* t = txtValueExchange.get()) {
    t->gameObject()->SetActive(false);
    t->text = ExchangeText();
    t->gameObject()->SetActive(true);
  }
  StopAllRoutines();
  StartRoutine(Count(react), "like reward count");
}

Task<void> ReactRewardedPanel::Count(int react) {
  co_await DelaySeconds(Random::Range(0.2f, 1.f));
  co_await CountUp(txtReactReceived, react);
  co_await CountUp(txtCashReceived, amount_);
  co_await DelaySeconds(0.5);
  co_await DelaySeconds(1.0);
  // The buttons appear 1.5 seconds after the cash count ends, and a showing already paid must not
  // get them back.
  if (paid()) co_return;
  kit::Show(btnClaim, true);
  kit::Show(btnClaimX2, true);
}

void ReactRewardedPanel::ClaimClick() {
  if (calimClick || paid()) return;
  calimClick = true;
  kit::Show(btnClaim, false);
  kit::Show(btnClaimX2, false);
  StoreAndPay(amount_, txtCashReceived);
}

// The buttons stay visible until the video pays, so after a missing or unfinished video the player
// can still choose either one. Meanwhile calimClick makes further taps do nothing. An amount of 40
// is stored and shown as 80.
void ReactRewardedPanel::ClaimX2Click() {
  if (calimClick || paid()) return;
  LogEvent::x2_cash_collect_like();
  calimClick = true;
  Ref<ReactRewardedPanel> self(this);
  RequestVideo([self] {
    if (!self) return;
    kit::Show(self->btnClaim, false);
    kit::Show(self->btnClaimX2, false);
    int doubled = 2 * self->amount_;
    SetText(self->txtCashReceived, std::to_string(doubled));
    self->StoreAndPay(doubled, self->txtCashReceived);
  });
}

void ReactRewardedPanel::Hide() {
  GameObject* box = notiBox.get();
  Ref<ReactRewardedPanel> self(this);
  auto done = [self] {
    if (!self) return;
    kit::Show(self->notiBox, false);
    kit::Show(self->bg, false);
    // Show does not clear this flag, so clearing it here is what lets the next showing accept a
    // claim.
    self->calimClick = false;
    if (ReactController* rc = ReactController::instance.get()) rc->CheckCashToShowBox(2);
  };
  if (!box) return done();
  Tweens::Kill(box);
  Tweens::Scale(box->transform(), 0.f, 0.25f).OnComplete(done);
}

// Displays an amount without storing anything. The reward box is switched off at once, since both
// boxes share the same background.
void ReactRewardedPanel::ShowX2Box(int cash) {
  kit::Show(bg, true);
  if (GameObject* box = notiBox.get(); box && box->activeSelf()) box->SetActive(false);
  GameObject* x2 = rewardX2Box.get();
  if (!x2) return;
  x2->SetActive(true);
  x2->transform().SetLocalScale({0, 0});
  Tweens::Scale(x2->transform(), 1.f, 0.25f);
  SetText(txtX2CashRewarded, std::to_string(cash) + " cash");
}

void ReactRewardedPanel::CloseRewardX2Box() {
  GameObject* x2 = rewardX2Box.get();
  if (!x2) return;
  Ref<ReactRewardedPanel> self(this);
  Tweens::Scale(x2->transform(), 0.f, 0.25f).OnComplete([self] {
    if (!self) return;
    kit::Show(self->rewardX2Box, false);
    kit::Show(self->bg, false);
  });
}

// ---- WelcomeBackPanel ---------------------------------------------------------------------------

bool WelcomeBackPanel::showing() const { return gameObject()->activeInHierarchy() && mainBox && mainBox->activeSelf(); }

void WelcomeBackPanel::ScanAllCity(bool isShowAnim) {
  Configs::hasAutoScan = true;
  ReactController* rc = ReactController::instance.get();
  if (!rc) return;
  for (auto& p : rc->packs)
    if (p && p->currentReact > 0) p->CollectReactClick(isShowAnim);
}

void WelcomeBackPanel::Show(int react) {
  NewShowing();
  calimClick = false;
  ++generation_;
  if (Text* t = txtValueExchange.get()) t->text = ExchangeText();
  SetText(txtReactCount, "0");
  SetText(txtCashReward, "0");
  ReactController* rc = ReactController::instance.get();
  if (rc)
    if (ReactRewardedPanel* p = rc->reactRewardPanel.get(); p && p->x2BoxShowing()) p->CloseRewardX2Box();
  gameObject()->SetActive(true);
  kit::Show(background, true);
  if (GameObject* box = mainBox.get()) {
    Tweens::Kill(box);
    box->SetActive(true);
    // A box caught halfway through closing grows back from its current size; one at zero starts
    // from zero.
    if (box->transform().localScale().x <= 0) box->transform().SetLocalScale({0, 0});
    Tweens::Scale(box->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
  }
  if (rc) rc->HideBtnCollectReact();
  GameObject* x2 = btnX2Reward ? btnX2Reward->gameObject() : nullptr;
  // On the first showing the buttons wait for Count to reveal them; when Show runs again before a
  // close has finished, they are there at once.
  if (x2) x2->SetActive(!isFirstShow);
  kit::Show(btnClaim, !isFirstShow);
  if (transform().localScale().x <= 0) Tweens::Scale(transform(), 1.f, 0.25f);
  temp_react = react;
  StopAllRoutines();
  StartRoutine(Count(react, generation_), "welcome back count");
}

Task<void> WelcomeBackPanel::Count(int react, int generation) {
  co_await DelaySeconds(Random::Range(0.2f, 1.f));
  ReactController* rc = ReactController::instance.get();
  float away = rc ? rc->GetCurrentTimeGlobal() : 0;
  SetText(txtTimeOff, TGlobal::GetLocalizedString("LocalVariable", "txt_time_offline") + TGlobal::SecondToDateTime(away));
  co_await CountUp(txtReactCount, react);
  co_await CountUp(txtCashReward, ReactController::ReactToCash(react));
  // Closed and Show both raise generation_, so a count left over from an earlier showing stops
  // here and cannot use up isFirstShow for the new one.
  if (!isFirstShow || generation != generation_) co_return;
  isFirstShow = false;
  co_await DelaySeconds(0.5);
  if (!paid())
    if (GameObject* x2 = btnX2Reward ? btnX2Reward->gameObject() : nullptr) x2->SetActive(true);
  co_await DelaySeconds(1.0);
  if (!paid()) kit::Show(btnClaim, true);
}

void WelcomeBackPanel::ClaimClick() {
  if (calimClick || paid()) return;
  calimClick = true;
  kit::Show(btnClaim, false);
  if (btnX2Reward) btnX2Reward->gameObject()->SetActive(false);
  // Taken from the likes count given to Show, so the amount matches the one counted up on screen
  // and does not depend on the piles that are collected next.
  int amount = ReactController::ReactToCash(temp_react);
  // The piles restart and their cash is stored together, so a kill keeps both or neither.
  Prefs::Batch batch;
  ScanAllCity(false);
  StoreAndPay(amount, txtCashReward);
  batch.Commit();
}

void WelcomeBackPanel::ClaimX2Click() {
  if (calimClick || paid()) return;
  LogEvent::x2_cash_collect_like();
  calimClick = true;
  Ref<WelcomeBackPanel> self(this);
  RequestVideo([self] {
    if (!self) return;
    kit::Show(self->btnClaim, false);
    if (self->btnX2Reward) self->btnX2Reward->gameObject()->SetActive(false);
    int doubled = 2 * ReactController::ReactToCash(self->temp_react);
    SetText(self->txtCashReward, std::to_string(doubled));
    Prefs::Batch batch;
    ScanAllCity(false);
    self->StoreAndPay(doubled, self->txtCashReward);
    batch.Commit();
  });
}

void WelcomeBackPanel::Close() { Closed(true); }

void WelcomeBackPanel::Hide() { Closed(false); }

// Close and Hide share this path and differ in one point: Close also calls FinishReward. The reset
// waits for the shrink to end, or runs at once when there is no box.
void WelcomeBackPanel::Closed(bool finishReward) {
  GameObject* box = mainBox.get();
  Ref<WelcomeBackPanel> self(this);
  ++generation_;
  auto done = [self, finishReward] {
    if (!self) return;
    self->calimClick = false;
    self->isFirstShow = true;
    SetText(self->txtReactCount, "0");
    SetText(self->txtCashReward, "0");
    kit::Show(self->mainBox, false);
    kit::Show(self->background, false);
    // Switching the object off also triggers OnDisable, which lands a gain whose pay-out was still
    // waiting.
    self->gameObject()->SetActive(false);
    ReactController* rc = ReactController::instance.get();
    if (finishReward && rc) rc->FinishReward();
    if (rc) rc->CheckCashToShowBox(2);
  };
  if (!box) return done();
  Tweens::Kill(box);
  Tweens::Scale(box->transform(), 0.f, 0.27f).OnComplete(done);
}
