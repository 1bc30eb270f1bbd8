// The currency header: the bar at the top of the screens with both balances, the shop buttons
// and the settings button. Every change of cash or gems goes through AddAndRunCurrency, which
// stores the new balance at once; the header on screen then counts its number to it (a newer
// change of the same currency takes the number over from a count still running). The shop,
// settings, profile and map screens it opens are reached through HeaderHooks, which those
// screens fill. One header per scene: `instance` is the current scene's. Main thread.
#pragma once
#include <functional>
#include <string_view>

#include "core/DynamicLoading.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class UiBurst;

// The screens the header opens. Each is filled by the screen that owns it; empty means that
// screen is not there, and the step is skipped.
struct HeaderHooks {
  // The shop screen's component exists / exists and is shown.
  static inline std::function<bool()> shopExists;
  static inline std::function<bool()> shopShown;
  // Activates the shop object (the content holder's, when no shop component exists yet).
  static inline std::function<void()> activateShop;
  static inline std::function<void(int type)> showShop;
  static inline std::function<void()> closeShop;
  static inline std::function<void()> showSetting;
  // The map's profile popup: open?, and hide its avatar grid and close it.
  static inline std::function<bool()> profilePopupOpen;
  static inline std::function<void()> closeProfilePopup;
  // The scene's bottom bar selects Home; the map HUD closes its level page.
  static inline std::function<void()> bottomBarGoToMap;
  static inline std::function<void()> closeLevelPage;
  static void Reset();
};

class HeaderUIManager : public DynamicLoading {
 public:
  static inline engine::Ref<HeaderUIManager> instance;
  static constexpr float kHiddenY = 300;
  static constexpr float kBarSeconds = 0.25f;

  engine::Ref<engine::ui::Text> txtGem;
  engine::Ref<engine::ui::Text> txtCash;
  engine::Ref<engine::ui::RectTransform> targetCashVfx;
  engine::Ref<engine::ui::RectTransform> targetGemVfx;
  engine::Ref<UiBurst> vfxCashEx;
  engine::Ref<UiBurst> vfxGemEx;
  engine::Ref<engine::GameObject> btnCloseShop;
  engine::Ref<engine::GameObject> btnBackToMap;
  engine::Ref<engine::GameObject> userProfileManager;  // the profile badge's place
  bool isHide = false;
  engine::ui::RectTransform* rectTransform = nullptr;

  // type 1 changes cash, any other type gems; "SOFT" is cash, any other text gems.
  static void AddAndRunCurrency(int value, int type, float duration);
  static void AddAndRunCurrency(int value, std::string_view type, float duration);

  void UpdateCurrencyUI();
  void ShowShop(int type);
  void CloseShop();
  void OpenSetting();
  // The latest call wins: a ShowBar during a HideBar brings the bar back.
  void HideBar();
  void ShowBar();
  // The bar is on screen or on its way there.
  bool BarShown() const { return !wantHidden_; }
  void PlayExVFX(engine::ui::RectTransform* target);

  // The header asset: a bar across the top of its parent (its own canvas without one).
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RunCount(int currency, int from, int to, float duration);
  void MoveBar(bool hide);
  bool wantHidden_ = false;
  engine::Tween barTween_;
  int countGeneration_[2] = {0, 0};
};
