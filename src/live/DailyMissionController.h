// The daily-missions popup (UI asset "DMControllerCanvas"): today's missions as cards with
// progress bars, a claim that flies the reward to the currency header, a skip by rewarded
// video, the secret gift with its reveal and its doubling by video, a notice once everything
// is claimed, and a countdown to the next mission day that reloads the list when it ends.
// A claim writes its record and its reward in one Prefs batch at the tap; the header shows the
// gain when the coin lands. One popup at a time (`instance`); closing destroys it. Main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "startup/DailyMissionApi.h"
#include "live/LiveUi.h"

class DailyMissionController;

class DailyMissionCard : public engine::Component {
 public:
  static constexpr float kFillIndex = 124;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr int kTitleFontSize = 25;

  engine::Ref<engine::ui::Text> txtMissionContent;
  engine::Ref<engine::ui::Image> icon;  // the mission type's picture (normal cards)
  engine::Ref<engine::GameObject> imgCash, imgGem, imgTick;
  engine::Ref<engine::ui::Text> txtRewardValue;
  engine::Ref<engine::GameObject> btnClaimEnable, btnClaimDissable, btnSkip;  // btnSkip optional
  engine::Ref<engine::ui::RectTransform> fillBar;
  engine::Ref<engine::ui::Text> txtFillBarProgress, txtSkipProgress;  // txtSkipProgress optional
  std::shared_ptr<Mission> mission;
  float fillIndex = kFillIndex;

  void InitData(std::shared_ptr<Mission> m);
  void UpdateUI();
  void ClaimClick();
  void SkipMission();
  // The bar's width for a progress (0 when require is 0) and its text.
  static float FillWidth(float fillIndex, int progress, int require);
  static std::string ProgressText(int progress, int require);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowState(MissionCardStatus status);
  void RefreshTitle();
  void FlyReward(int value, std::string type);
  bool claimed_ = false;  // tapped: shown as Rewarded whatever the stored state says
  look::LanguageSubscription language_;
  live::PendingGain gain_;
};

class SecretRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cashs, gems, icCashRw, icGemRw, icRw;
  engine::Ref<engine::ui::Text> txtRewardValue;
  engine::Ref<engine::GameObject> btnX2, btnNoThank, btnOpen;
  std::string type;
  engine::Ref<DailyMissionCard> secretCard;
  engine::Ref<engine::GameObject> rewardX2Panel;
  engine::Ref<engine::ui::Text> txtX2RewardValue;
  engine::Ref<engine::GameObject> cashm, gemm;

  void AnimReward();
  void X2Click();
  void NoThankClick();
  bool revealed() const { return revealed_; }
  bool paidX2() const { return paidX2_; }

 protected:
  void OnEnable() override;

 private:
  static engine::Task<void> Reveal(engine::Ref<SecretRewardPanel> self);
  bool shown_ = false;
  bool revealed_ = false;
  bool paidX2_ = false;
};

class NewMissionNotice : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> txtTimeNewMission;
  engine::Ref<engine::ui::CanvasGroup> group;
  void Close();
};

class DmTimeCount : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> txtTimeCount;
  // "HH" + "h " + "MM" + "m " + "SS" + "s" of the whole seconds.
  static std::string Format(double seconds);

 protected:
  void Update() override;
};

class DailyMissionController : public DynamicLoading {
 public:
  static inline engine::Ref<DailyMissionController> instance;
  static constexpr float kReloadSeconds = 2.0f;
  // The map's daily-missions button: hide its red dot, and check it again. Empty: no button.
  static inline std::function<void()> hideMissionRedot;
  static inline std::function<void()> checkMissionRedot;

  engine::Ref<engine::GameObject> loading, availableContent, unavailableContent;
  engine::Ref<engine::ui::CanvasGroup> availableGroup;
  engine::Ref<SecretRewardPanel> secretRewardPanel;
  engine::Ref<::NewMissionNotice> NewMissionNotice;
  engine::Ref<engine::GameObject> topFlower, bottomFlower;
  engine::Ref<engine::ui::RectTransform> views;
  engine::Ref<engine::ui::Image> background;
  std::string cardAsset;  // the UI asset of one card
  engine::Ref<engine::GameObject> msContent;
  engine::Ref<DailyMissionCard> secretCard;
  engine::Ref<engine::GameObject> btnClose;
  engine::Ref<engine::GameObject> vfxCashFly, vfxGemFly;

  std::vector<engine::Ref<DailyMissionCard>> dailyMissionCards;
  double currentRmTime = 0;
  ActiveMission activeMission;
  bool startCheck = false;

  void Close();
  void ReloadInternet();
  void UpdateUI();
  void ShowSecretRewardPanel(DailyMissionCard* c);
  void ShowNewMissionNotice();
  bool IsAllRewarded() const;
  void ReloadNewDay();
  void InitData();
  void ComputeCountdown();
  void OnApplicationPause(bool pause);
  bool closing() const { return closing_; }

  // The popup asset and its card asset.
  static engine::GameObject* Build(engine::GameObject* parent);
  static engine::GameObject* BuildCard(engine::GameObject* parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowUnavailable();
  static engine::Task<void> ShowAvailable(engine::Ref<DailyMissionController> self);
  static engine::Task<void> Reload(engine::Ref<DailyMissionController> self);
  bool closing_ = false;
  bool reloading_ = false;
};
