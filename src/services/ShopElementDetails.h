// One offer of the shop: a free offer (with its WatchAdsBox beside it) or a cash or gem pack
// with its buy button. Filled from a catalogue record; a pack's description has its "MORE"
// in the player's language, kept up to date while the element is enabled.
#pragma once
#include <string>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "services/Shop.h"

struct PackGrant;

enum class ShopDataType { FREE = 0, SOFT = 1, HARD = 2 };

class ShopElementDetails : public engine::Component {
 public:
  ShopDataType dataType = ShopDataType::SOFT;  // scene data
  std::string id;
  int value = 0;
  float price = 0;
  std::string description;
  std::string product_id;
  std::string currency_type;
  int cooldown_time = 0;
  engine::Ref<engine::ui::Text> txtDescription;
  engine::Ref<engine::ui::Text> txtValue;
  engine::Ref<engine::ui::Text> txtPrice;

  void SetData(const FreeData& data);
  void SetData(const SoftData& data);
  void SetData(const HardData& data);
  // The buy button: hands the purchase to the store; the grant shows the success popup.
  void BuyProductClick();
  // The description with every "MORE" in the current language.
  std::string LocalizedDescription() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Pack>
  void SetPack(const Pack& data);
  void ApplyDescription();
  static void OnBuySuccess(const PackGrant& grant);
  look::LanguageSubscription language_;
  bool descriptionFitted_ = false;
};
