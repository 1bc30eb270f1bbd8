// The two panels that turn collected likes into cash: the like reward panel after a scan of the
// collect button, and the welcome-back panel after a run's automatic scan (with the time away).
// Each counts the likes and their cash up, then offers a plain claim and one doubled by a rewarded
// video. A claim pays the amount worked out from the likes at Show, stores it at the tap (the
// welcome-back claim in one Prefs batch with the restart of every pile) and lets the header count
// it up when the pay-out starts, a second later. A video pays only the claim that asked for it,
// and only while the showing has not been paid; one that is not ready leaves the claim open.
// Main thread.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "live/LiveUi.h"

class ButtonX2Reward;

// What both panels share: the guard, the amount of the current showing and the pay-out.
class LikePanel : public engine::Component {
 public:
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kPayDelaySeconds = 1;

  bool calimClick = false;
  // "30    = 1    )": that many likes make one cash (the blanks leave room for the icons).
  static std::string ExchangeText();
  // The video's doubling was asked for and neither paid nor closed yet.
  bool videoPending() const { return request_ != 0 && !paid_ && videoOpen_; }
  bool paid() const { return paid_; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  // A new showing: nothing paid, no video asked for.
  void NewShowing();
  // Asks for the doubling video; ready(doubled) runs when it pays this showing, once.
  void RequestVideo(std::function<void()> paid);
  // Stores the amount now (inside the caller's batch, if any) and starts the pay-out.
  void StoreAndPay(int amount, engine::Ref<engine::ui::Text> cashText);
  engine::Task<void> CountUp(engine::Ref<engine::ui::Text> text, int to);

 private:
  engine::Task<void> PayOut(int amount, engine::Ref<engine::ui::Text> cashText);
  live::PendingGain gain_;
  int request_ = 0;
  int showing_ = 0;
  bool paid_ = false;
  bool videoOpen_ = false;
};

class ReactRewardedPanel : public LikePanel {
 public:
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> notiBox;
  engine::Ref<engine::ui::Text> txtReactReceived, txtCashReceived;
  engine::Ref<engine::GameObject> rewardX2Box;
  engine::Ref<engine::ui::Text> txtX2CashRewarded;
  engine::Ref<engine::GameObject> btnClaim;
  engine::Ref<engine::GameObject> btnClaimX2;
  engine::Ref<engine::ui::Text> txtValueExchange;

  void Show(int react, int cash);
  void ClaimClick();
  void ClaimX2Click();
  void Hide();
  void ShowX2Box(int cash);
  void CloseRewardX2Box();
  bool showing() const;
  bool x2BoxShowing() const;
  // The cash of the likes at Show: what a plain claim pays.
  int amount() const { return amount_; }

 private:
  engine::Task<void> Count(int react);
  int amount_ = 0;
};

class WelcomeBackPanel : public LikePanel {
 public:
  engine::Ref<engine::ui::Text> txtReactCount, txtCashReward, txtTimeOff, txtValueExchange;
  bool isFirstShow = true;
  engine::Ref<ButtonX2Reward> btnX2Reward;
  engine::Ref<engine::GameObject> btnClaim;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> mainBox;
  int temp_react = 0;

  void Show(int react);
  void ClaimClick();
  void ClaimX2Click();
  void Close();
  void Hide();
  // Collects every pile that holds likes, without hearts; the run's automatic scan is over.
  static void ScanAllCity(bool isShowAnim);
  bool showing() const;

 private:
  engine::Task<void> Count(int react, int generation);
  void Closed(bool finishReward);
  int generation_ = 0;
};
