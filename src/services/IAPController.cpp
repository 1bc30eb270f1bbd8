/*
 * Loads the shop's catalogue, registers its products with the store and grants what was bought.
 * InitIap tries the remote catalogue, then the packed one, and gives the store callbacks that lead
 * back here. A purchase starts in OnPurchaseClicked and ends in ValidPurchase or OnPurchaseFailed,
 * which hide the waiting display. The result of ValidPurchase matters: Complete finishes the
 * purchase with the store, Pending leaves it open.
 */
#include "services/IAPController.h"

#include "core/Currency.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/billing/Billing.h"
#include "services/AdjustManager.h"
#include "services/ServiceHooks.h"

using namespace engine;

namespace {
constexpr float kCountSeconds = 0.75f;
}

void IAPController::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

void IAPController::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the reference to the controller that stays.
  if (instances.get() == this) instances.reset();
  DynamicLoading::OnDestroy();
}

// Empty text and the literal null count as no catalogue and give no warning; text that fails to
// parse or read is logged with its reason. In both cases InitIap falls back to the packed
// catalogue.
std::optional<Shop> IAPController::RemoteCatalogue(const std::string& text) {
  if (text.empty() || text == "null") return std::nullopt;
  auto parsed = json::Parse(text);
  std::string why = parsed.ok() ? std::string() : parsed.error;
  std::optional<Shop> shop;
  if (parsed.ok()) shop = ReadShop(parsed.value, &why);
  if (!shop)
    Log::Warning("Shop: the remote catalogue (shop_data_json) cannot be used (" + why +
                 "); the packed catalogue is used");
  return shop;
}

std::optional<Shop> IAPController::PackedCatalogue(const std::string& text) {
  auto parsed = json::Parse(text);
  std::string why = parsed.ok() ? std::string() : parsed.error;
  std::optional<Shop> shop;
  if (parsed.ok()) shop = ReadShop(parsed.value, &why);
  if (!shop) Log::Error(std::string("Shop: ") + kPackedCatalogue + " cannot be used (" + why + "); the shop has no offers");
  else Pray::Log("XXX " + parsed.value.dump());
  return shop;
}

Task<void> IAPController::InitIap() {
  Ref<IAPController> self(this);
  std::optional<Shop> catalogue;
  if (auto remote = ServiceHooks::RemoteShopData()) catalogue = RemoteCatalogue(*remote);
  if (!catalogue) {
    Log::Info("Android");
    auto load = LoadJsonAsync(kPackedCatalogue);
    std::string text = co_await std::move(load);
    // The component may have been destroyed while the load was suspended, so members can be
    // touched only after this check.
    if (!self) co_return;
    if (!text.empty()) catalogue = PackedCatalogue(text);
  }
  shop = catalogue ? std::move(*catalogue) : Shop{};
  // Cleared so that a second InitIap does not list products twice. Soft packs come first, then
  // hard: with soft ids "a" and "" and hard id "b", the list becomes a, b.
  productDatas.clear();
  // An empty id names no product; the store is never asked about one.
  for (const auto& pack : shop.soft_data)
    if (!pack.product_id.empty()) productDatas.push_back(pack.product_id);
  for (const auto& pack : shop.hard_data)
    if (!pack.product_id.empty()) productDatas.push_back(pack.product_id);
  auto billing = sdk::Services::Get().billing;
  Log::Info("xxx Init IAP productDatas " + std::to_string(productDatas.size()));
  if (!billing) {
    Log::Warning("Shop: no store service; purchases are off");
    co_return;
  }
  std::vector<sdk::ProductDefinition> products;
  for (const auto& id : productDatas)
    products.push_back({id, sdk::ProductType::Consumable, {{"AppleAppStore", id}, {"GooglePlay", id}}});
  initialized_ = false;  // until this store answers
  sdk::StoreCallbacks callbacks;
  callbacks.initialized = [self] {
    if (!self) return;
    self->initialized_ = true;
    Log::Info("OnInitialized");
  };
  callbacks.initializeFailed = [](sdk::InitFailureReason reason, std::optional<std::string>) {
    Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + sdk::ToString(reason));
    ServiceHooks::HideWaiting();
  };
  callbacks.processPurchase = [self](const sdk::Product& purchase) {
    // Nobody to grant it: the store keeps it for the next start.
    if (!self) return sdk::ProcessResult::Pending;
    return self->ValidPurchase(purchase);
  };
  callbacks.purchaseFailed = [self](const sdk::Product& product, sdk::PurchaseFailureReason reason) {
    if (self) self->OnPurchaseFailed(product, reason);
    else ServiceHooks::HideWaiting();
  };
  billing->Initialize(std::move(products), std::move(callbacks));
}

void IAPController::OnPurchaseClicked(const std::string& productId) {
  // Shown first, so each early return below must hide it again; after InitiatePurchase that falls
  // to ValidPurchase or OnPurchaseFailed.
  ServiceHooks::ShowWaiting();
  auto billing = sdk::Services::Get().billing;
  if (!initialized_ || !billing) {
    Log::Info("BuyProductID FAIL. Not initialized.");
    ServiceHooks::HideWaiting();
    return;
  }
  auto product = billing->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    ServiceHooks::HideWaiting();
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  Log::Info("Buy: " + productId);
  billing->InitiatePurchase(productId);
}

// Searches soft packs before hard ones, so an id found in both grants cash. The empty id is
// refused first because a pack without an id would match it.
std::optional<PackGrant> IAPController::FindPack(const std::string& productId) const {
  if (productId.empty()) return std::nullopt;
  for (const auto& pack : shop.soft_data)
    if (pack.product_id == productId) return PackGrant{productId, pack.value, Currency::kCash, pack.price};
  for (const auto& pack : shop.hard_data)
    if (pack.product_id == productId) return PackGrant{productId, pack.value, Currency::kGem, pack.price};
  return std::nullopt;
}

// The order of checks matters. The receipt comes first, so an unproven purchase never reaches the
// balance. The marker check comes before the catalogue lookup, so a purchase already paid out
// completes even if its pack has left the catalogue.
sdk::ProcessResult IAPController::ValidPurchase(const sdk::Product& purchase) {
  const std::string& id = purchase.id;
  auto validator = sdk::Services::Get().receiptValidator;
  std::string why = "no receipt validator";
  if (!validator || !validator->Validate(purchase, &why)) {
    // A purchase that cannot be proven is done with: it is never granted, now or later.
    Log::Warning("Shop: receipt rejected for " + id + " (" + why + ")");
    ServiceHooks::HideWaiting();
    return sdk::ProcessResult::Complete;
  }
  // Keyed by transaction, not product, so buying the same pack twice pays twice: T1 and T2 get
  // separate markers, while T1 delivered again finds its own.
  std::string grantedKey = kGrantedPrefix + purchase.transactionId;
  Prefs& prefs = Prefs::Get();
  if (prefs.HasKey(grantedKey)) {
    // Granted before a kill kept the store from hearing so: finish it without paying again.
    Log::Info("Shop: purchase " + purchase.transactionId + " of " + id + " was granted before; completing it");
    ServiceHooks::HideWaiting();
    return sdk::ProcessResult::Complete;
  }
  std::optional<PackGrant> grant = FindPack(id);
  if (!grant) {
    Log::Warning("Shop: no pack of the catalogue sells " + id + "; purchase " + purchase.transactionId +
                 " stays pending");
    ServiceHooks::HideWaiting();
    return sdk::ProcessResult::Pending;
  }
  {
    // Currency and marker belong in one batch. A marker saved without the money would lose the
    // purchase, and money saved without the marker would be paid again on the next delivery.
    Prefs::Batch batch(prefs);
    Currency::AddAndRunCurrency(grant->value, grant->type, kCountSeconds);
    prefs.SetInt(grantedKey, 1);
    if (!batch.Commit()) {
      Log::Error("Shop: purchase " + purchase.transactionId + " of " + id + " could not be saved; it stays pending");
      if (HeaderUIManager::instance) HeaderUIManager::instance->UpdateCurrencyUI();
      ServiceHooks::HideWaiting();
      return sdk::ProcessResult::Pending;
    }
  }
  // Reached only after a successful commit, so the events and the handler do not report an unsaved
  // purchase.
  Log::Info("Buy Success");
  if (grant->type == Currency::kGem) LogEvent::shop_buy_gem_pack(id);
  else LogEvent::shop_buy_cash_pack(id);
  if (AdjustManager::instance)
    AdjustManager::instance->PushEvent_In_app_purchase(id, PriceNumber(grant->price), "1", "USD");
  ServiceHooks::HideWaiting();
  if (onBuySuccsesIapPackage) {
    // Serves one purchase: moved out and cleared before the call, so the handler can set a new one
    // for the next.
    auto handler = std::move(onBuySuccsesIapPackage);
    onBuySuccsesIapPackage = {};
    handler(*grant);
  }
  return sdk::ProcessResult::Complete;
}

void IAPController::OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason reason) {
  Log::Info(std::string("Fail") + sdk::ToString(reason));
  ServiceHooks::HideWaiting();
}
