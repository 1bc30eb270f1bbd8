// The daily bonus panel (UI asset "PanelRewardPremium"): a short show, then Claim flies the
// cash and gems of the catalogue's first premium_package record into the header and pays them
// on the gems' arrival, together with today's date, in one Prefs batch. It is offered at every
// map start until today's bonus is claimed. On a first run it stands before the map step of
// the tutorial and starts that step after the claim (through ServiceHooks, so it works on any
// scene). Main thread.
#pragma once
#include <optional>

#include "core/DynamicLoading.h"
#include "engine/ui/Ui.h"
#include "services/Shop.h"

class CurrencyVFXController;

class PanelRewardPremium : public DynamicLoading {
 public:
  static inline engine::Ref<PanelRewardPremium> instance;
  static constexpr const char* kName = "PanelRewardPremium";
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/PanelRewardPremium.prefab";
  // The show's waits (ms) and the claim's timings.
  static constexpr int kBannerWaitMs = 350, kCrownWaitMs = 250, kRewardWaitMs = 350;
  static constexpr float kCrownY = 271, kVipY = -19, kBgAlpha = 0.92f;
  static constexpr int kFadeOutAfterMs = 1100;
  static constexpr float kFadeOutSeconds = 0.25f;

  engine::Ref<engine::ui::RectTransform> textArea;
  engine::Ref<engine::ui::RectTransform> crown;
  engine::Ref<engine::ui::RectTransform> vip;
  engine::Ref<engine::ui::Text> txtCash;
  engine::Ref<engine::ui::Text> txtGem;
  engine::Ref<engine::GameObject> rewardBox;
  engine::Ref<engine::ui::Image> light1;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Button> btnClaim;
  engine::Ref<CurrencyVFXController> vFXController;
  bool calmClick = false;

  void ClaimClick();

  // The bonus of the catalogue's first premium_package record; nullopt without one.
  static std::optional<PremiumPackage> Bonus();
  // What the map HUD does on its start: when a new bonus day has come and the catalogue has a
  // bonus, opens the panel and removes an unfinished tutorial's overlay; true when it opened.
  static bool OpenIfDue();
  // Registers the UI asset. Call once per process.
  static void RegisterPrefab();
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> ShowSequence(engine::Ref<PanelRewardPremium> self);
  static engine::Task<void> FadeOutAndDestroy(engine::Ref<PanelRewardPremium> self);
  static engine::Task<void> RestartTutorial();
  void Pay(int cash, int gems);
  bool claimed_ = false;
};
