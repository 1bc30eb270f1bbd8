#include "services/IAPController.h"

#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/billing/Billing.h"
#include "services/ServiceHooks.h"
#include "startup/FirebaseController.h"

using namespace engine;

void IAPController::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

std::optional<json::Value> IAPController::RemoteCatalogue(const std::string& text) {
  if (text.empty() || text == "null") return std::nullopt;
  auto parsed = json::Parse(text);
  if (!parsed.ok() || !parsed.value.is_object()) {
    Log::Warning("Shop: the remote catalogue (shop_data_json) is not a JSON object (" +
                 (parsed.ok() ? std::string("wrong shape") : parsed.error) + "); the packed catalogue is used");
    return std::nullopt;
  }
  return std::move(parsed.value);
}

Task<void> IAPController::InitIap() {
  Ref<IAPController> self(this);
  std::optional<json::Value> catalogue;
  if (FirebaseController::instance) catalogue = RemoteCatalogue(FirebaseController::instance->shopData);
  if (!catalogue) {
    Log::Info("Android");
    auto load = LoadJsonAsync(kPackedCatalogue);
    std::string text = co_await std::move(load);
    if (!self) co_return;
    if (!text.empty()) {
      auto parsed = json::Parse(text);
      if (parsed.ok() && parsed.value.is_object()) {
        catalogue = std::move(parsed.value);
        Pray::Log("XXX " + catalogue->dump());
      } else {
        Log::Error(std::string("Shop: ") + kPackedCatalogue + " is not a JSON object; the shop has no offers");
      }
    }
  }
  shop = catalogue ? std::move(*catalogue) : json::Value::object();
  productDatas.clear();
  for (const char* group : {"soft_data", "hard_data"}) {
    auto it = shop.find(group);
    if (it == shop.end() || !it->is_array()) continue;
    for (const auto& record : *it) {
      std::string id;
      json::ReadField(record, "product_id", id);
      productDatas.push_back(id);
    }
  }
  auto billing = sdk::Services::Get().billing;
  Log::Info("xxx Init IAP productDatas " + std::to_string(productDatas.size()));
  if (!billing) {
    Log::Warning("Shop: no store service; purchases are off");
    co_return;
  }
  std::vector<sdk::ProductDefinition> products;
  for (const auto& id : productDatas)
    products.push_back({id, sdk::ProductType::Consumable, {{"AppleAppStore", id}, {"GooglePlay", id}}});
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
  callbacks.processPurchase = [self](const sdk::Product&) {
    Log::Info("Buy Success");
    if (self && self->onBuySuccsesIapPackage) self->onBuySuccsesIapPackage();
    ServiceHooks::HideWaiting();
    return sdk::ProcessResult::Complete;
  };
  callbacks.purchaseFailed = [](const sdk::Product&, sdk::PurchaseFailureReason reason) {
    Log::Info(std::string("Fail") + sdk::ToString(reason));
    ServiceHooks::HideWaiting();
  };
  billing->Initialize(std::move(products), std::move(callbacks));
}
