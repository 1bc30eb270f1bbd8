#include "services/ShopElementDetails.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "services/IAPController.h"
#include "services/ServiceHooks.h"
#include "services/ShopController.h"
#include "services/ShopPopup.h"
#include "services/WatchAdsBox.h"
#include "core/Look.h"

using namespace engine;

namespace {
constexpr int kDescriptionSize = 21;
constexpr int kPriceFontSize = 30;  // the buy button's, as built
}

void ShopElementDetails::SetData(const FreeData& data) {
  id = std::to_string(data.id);
  value = data.value;
  currency_type = data.currency_type;
  cooldown_time = data.cooldown_time;
  if (auto* t = txtValue.get()) t->text = std::to_string(value);
  if (auto* box = GetComponent<WatchAdsBox>()) box->SetBox(currency_type, cooldown_time, id);
}

template <class Pack>
void ShopElementDetails::SetPack(const Pack& data) {
  id = std::to_string(data.id);
  value = data.value;
  price = data.price;
  description = data.description;
  product_id = data.product_id;
  if (auto* t = txtPrice.get()) {
    t->text = PriceText(price);
    look::FitText(t, kPriceFontSize, look::kSmallestText, look::FitMode::Line);
  }
  if (auto* t = txtValue.get()) t->text = std::to_string(value);
  ApplyDescription();
}

void ShopElementDetails::SetData(const SoftData& data) { SetPack(data); }
void ShopElementDetails::SetData(const HardData& data) { SetPack(data); }

std::string ShopElementDetails::LocalizedDescription() const {
  std::string more = TGlobal::GetLocalizedString("Setting", "txt_more");
  std::string out = description;
  for (size_t at = out.find("MORE"); at != std::string::npos; at = out.find("MORE", at + more.size()))
    out.replace(at, 4, more);
  return out;
}

void ShopElementDetails::ApplyDescription() {
  auto* t = txtDescription.get();
  if (!t || dataType == ShopDataType::FREE) return;
  std::string text = LocalizedDescription();
  // Measuring is the costly part: the same text keeps the size it was fitted to.
  if (text != t->text || !descriptionFitted_) {
    t->text = std::move(text);
    look::FitText(t, kDescriptionSize, look::kSmallestText, look::FitMode::Line);
    descriptionFitted_ = true;
  }
  // An empty description has nothing to show: its badge goes with it.
  if (GameObject* badge = t->gameObject()->parent(); badge && badge->name() == "badge")
    badge->SetActive(!t->text.empty());
}

void ShopElementDetails::OnEnable() {
  // A language chosen while the shop was closed is shown as soon as it opens again.
  ApplyDescription();
  Ref<ShopElementDetails> self(this);
  language_.Start([self] {
    if (self) self->ApplyDescription();
  });
}

void ShopElementDetails::OnDisable() { language_.Stop(); }

void ShopElementDetails::BuyProductClick() {
  look::PlayTap();
  IAPController* iap = IAPController::instances.get();
  if (!iap) return;
  // The grant reports what it paid, so a handler left from an earlier pack cannot show the
  // wrong amount.
  iap->onBuySuccsesIapPackage = &ShopElementDetails::OnBuySuccess;
  iap->OnPurchaseClicked(product_id);
}

void ShopElementDetails::OnBuySuccess(const PackGrant& grant) {
  ServiceHooks::HideWaiting();
  ShopController* shop = ShopController::instance.get();
  ShopPopup* popup = shop ? shop->puShop.get() : nullptr;
  if (!popup) return;
  popup->gameObject()->SetActive(true);
  popup->ShowSucess(grant.value, grant.type, false);
}
