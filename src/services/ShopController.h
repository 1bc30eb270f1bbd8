// The shop screen (UI asset "Shop"): free offers for a rewarded video, cash packs and gem packs
// in one vertical scroll, and the success popup. The boot builds it inactive under the kept
// LoadingController object; the header opens it (activating it) and closes it (through the
// full-screen ad call, which deactivates it). Its offers are filled from IAPController's
// catalogue once, at its first start. Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class ShopElementDetails;
class ShopPopup;

class ShopController : public DynamicLoading {
 public:
  static inline engine::Ref<ShopController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/Shop.prefab";
  static constexpr float kScrollSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.25f;

  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::GameObject> coinBox;
  engine::Ref<engine::GameObject> adsBox;
  engine::Ref<engine::GameObject> gemBox;
  std::vector<engine::Ref<ShopElementDetails>> freeElements;
  std::vector<engine::Ref<ShopElementDetails>> softElements;
  std::vector<engine::Ref<ShopElementDetails>> hardElements;
  engine::Ref<engine::ui::ScrollRect> scroll;
  engine::Ref<ShopPopup> puShop;
  engine::Ref<engine::GameObject> contentPanel;
  engine::Ref<engine::GameObject> diamondArea;
  // The shop's own close and settings buttons, shown where no header closes the shop.
  engine::Ref<engine::GameObject> shopBar;

  // type 1: the player needs cash (the view ends at the top); any other value: gems (bottom).
  void ShowShop(int type);
  void CloseShop();
  // Opens the settings popup when there is one.
  void ShowSetting();
  // type "1" is cash, "2" gems.
  static void AddMoneyAmin(int val, const std::string& type);
  static void Instance_onUpdateCurrencyUI();
  // Collects the offer elements and fills them from the catalogue (the first start does it).
  void FillFromCatalogue();

  // A shop screen is there: awake, or built and not yet switched on.
  static bool Exists() { return instance || built_; }

  // Registers the UI asset, built inactive. Call once per process.
  static void RegisterPrefab();
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<engine::GameObject> built_;  // the latest shop object built
  bool filled_ = false;
  engine::Tween scrollTween_;
};
