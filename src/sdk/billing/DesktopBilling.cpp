#include "sdk/billing/DesktopBilling.h"

#include <random>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace sdk {
namespace Log = engine::Log;

const char* ToString(InitFailureReason r) {
  switch (r) {
    case InitFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}
const char* ToString(PurchaseFailureReason r) {
  switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

DesktopBilling::Settings DesktopBilling::Settings::Read(const std::string& dataDir,
                                                       const std::map<std::string, std::string>& flags) {
  Settings s;
  nlohmann::json f = ReadSettingsFile(dataDir, "store.json");
  if (auto it = f.find("init"); it != f.end()) s.initFails = it->is_string() && it->get<std::string>() == "fail";
  if (auto it = f.find("prices"); it != f.end() && it->is_object())
    for (auto p = it->begin(); p != it->end(); ++p)
      if (p->is_string()) s.prices[p.key()] = p->get<std::string>();
  if (auto it = f.find("unavailable"); it != f.end() && it->is_array())
    for (auto& id : *it)
      if (id.is_string()) s.unavailable.insert(id.get<std::string>());
  std::string answer;
  if (auto it = f.find("answer"); it != f.end() && it->is_string()) answer = it->get<std::string>();
  if (auto it = flags.find("store-answer"); it != flags.end()) answer = it->second;
  if (answer == "cancel") s.answer = Answer::Cancel;
  else if (answer == "decline") s.answer = Answer::Decline;
  else if (!answer.empty() && answer != "buy") Log::Warning("store answer must be buy, cancel or decline, got " + answer);
  return s;
}

DesktopBilling::DesktopBilling(DesktopContext ctx, Settings settings) : ctx_(std::move(ctx)), settings_(std::move(settings)) {}

void DesktopBilling::Initialize(std::vector<ProductDefinition> defs, StoreCallbacks callbacks) {
  callbacks_ = std::move(callbacks);
  products_.clear();
  for (auto& d : defs) {
    Product p;
    p.id = d.id;
    p.type = d.type;
    p.availableToPurchase = settings_.unavailable.count(d.id) == 0;
    auto price = settings_.prices.find(d.id);
    p.localizedPrice = price != settings_.prices.end() ? price->second : settings_.defaultPrice;
    products_[d.id] = p;
  }
  std::weak_ptr<DesktopBilling> weak = weak_from_this();
  PostToMain([weak] {
    auto self = weak.lock();
    if (!self) return;
    if (self->settings_.initFails || self->products_.empty()) {
      auto reason = self->products_.empty() ? InitFailureReason::NoProductsAvailable : InitFailureReason::PurchasingUnavailable;
      if (self->callbacks_.initializeFailed)
        self->callbacks_.initializeFailed(reason, std::string("desktop store: ") +
                                                      (self->products_.empty() ? "no products" : "start refused by store.json"));
      return;
    }
    self->initialized_ = true;
    if (self->callbacks_.initialized) self->callbacks_.initialized();
    // Purchases a killed run never completed come back now, through the same callback.
    nlohmann::json pending = ReadSettingsFile(self->ctx_.dataDir, kPendingFile);
    if (pending.contains("pending") && pending["pending"].is_array())
      for (auto& e : pending["pending"])
        if (e.is_object() && e.value("id", "") != "" && e.value("transaction", "") != "")
          self->Deliver(e["id"].get<std::string>(), e["transaction"].get<std::string>());
  });
}

std::optional<Product> DesktopBilling::FindProduct(const std::string& id) const {
  if (!initialized_) return std::nullopt;
  auto it = products_.find(id);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

void DesktopBilling::InitiatePurchase(const std::string& id) {
  std::weak_ptr<DesktopBilling> weak = weak_from_this();
  auto fail = [&](Product p, PurchaseFailureReason reason) {
    PostToMain([weak, p, reason] {
      if (auto self = weak.lock(); self && self->callbacks_.purchaseFailed) self->callbacks_.purchaseFailed(p, reason);
    });
  };
  Product unknown;
  unknown.id = id;
  if (!initialized_) return fail(unknown, PurchaseFailureReason::PurchasingUnavailable);
  auto it = products_.find(id);
  if (it == products_.end() || !it->second.availableToPurchase) return fail(unknown, PurchaseFailureReason::ProductUnavailable);
  if (purchasing_ || awaitingConfirm_.count(id)) return fail(it->second, PurchaseFailureReason::ExistingPurchasePending);
  purchasing_ = true;
  Product product = it->second;
  if (dialog_ && !ctx_.headless) {
    dialog_->Ask(product, [weak, product](bool confirmed) {
      if (auto self = weak.lock()) self->Answered(product, confirmed);
    });
    return;
  }
  PostToMain([weak, product] {
    if (auto self = weak.lock()) self->Answered(product, self->settings_.answer == Settings::Answer::Buy);
  });
}

void DesktopBilling::Answered(const Product& product, bool confirmed) {
  purchasing_ = false;
  if (!confirmed) {
    auto reason = settings_.answer == Settings::Answer::Decline ? PurchaseFailureReason::PaymentDeclined
                                                                : PurchaseFailureReason::UserCancelled;
    Log::Info(std::string("Desktop store: purchase of ") + product.id + " not made (" + ToString(reason) + ")");
    if (callbacks_.purchaseFailed) callbacks_.purchaseFailed(product, reason);
    return;
  }
  static std::mt19937_64 gen{std::random_device{}()};
  std::string transaction = "desktop-" + std::to_string(engine::Clock::UnixNow()) + "-" + std::to_string(gen() % 1000000);
  // On disk before delivery: a run killed from here on still gets its purchase next start.
  nlohmann::json pending = ReadSettingsFile(ctx_.dataDir, kPendingFile);
  if (!pending.contains("pending") || !pending["pending"].is_array()) pending["pending"] = nlohmann::json::array();
  pending["pending"].push_back({{"id", product.id}, {"transaction", transaction}, {"price", product.localizedPrice}});
  WriteJsonFile(PendingPath(), pending);
  AppendEvent(ctx_.dataDir, "store", "purchase", {{"product_id", product.id}, {"price", product.localizedPrice},
                                                   {"transaction", transaction}});
  Deliver(product.id, transaction);
}

void DesktopBilling::Deliver(const std::string& id, const std::string& transaction) {
  auto it = products_.find(id);
  if (it == products_.end()) {
    Log::Warning("Desktop store: a pending purchase of unknown product " + id + " is kept for later");
    return;
  }
  Product p = it->second;
  p.transactionId = transaction;
  ProcessResult r = callbacks_.processPurchase ? callbacks_.processPurchase(p) : ProcessResult::Pending;
  if (r == ProcessResult::Complete) RemovePending(transaction);
  else awaitingConfirm_[id] = transaction;
}

void DesktopBilling::RemovePending(const std::string& transaction) {
  nlohmann::json pending = ReadSettingsFile(ctx_.dataDir, kPendingFile);
  if (!pending.contains("pending") || !pending["pending"].is_array()) return;
  nlohmann::json kept = nlohmann::json::array();
  for (auto& e : pending["pending"])
    if (!e.is_object() || e.value("transaction", "") != transaction) kept.push_back(e);
  pending["pending"] = kept;
  WriteJsonFile(PendingPath(), pending);
}

void DesktopBilling::ConfirmPendingPurchase(const std::string& id) {
  auto it = awaitingConfirm_.find(id);
  if (it == awaitingConfirm_.end()) return;
  RemovePending(it->second);
  awaitingConfirm_.erase(it);
}

}  // namespace sdk
