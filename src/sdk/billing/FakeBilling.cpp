/*
 * A store that reports nothing until a test tells it to. Initialize keeps the definitions and
 * callbacks; the completing, failing and delivering calls then run those callbacks directly,
 * before they return. Initialize therefore has to come first, or an outcome reaches nobody.
 */
#include "sdk/billing/FakeBilling.h"

namespace sdk {

void FakeBilling::Initialize(std::vector<ProductDefinition> defs, StoreCallbacks c) {
  std::string line = "Initialize";
  for (auto& d : defs) line += " " + d.id;
  calls.push_back(line);
  definitions = std::move(defs);
  callbacks = std::move(c);
}

std::optional<Product> FakeBilling::FindProduct(const std::string& id) const {
  if (!initialized) return std::nullopt;
  auto it = products.find(id);
  if (it == products.end()) return std::nullopt;
  return it->second;
}

void FakeBilling::CompleteInit() {
  // A table the test filled beforehand is kept as it is, so a definition missing from it stays
  // unknown to FindProduct.
  if (products.empty())
    for (auto& d : definitions) products[d.id] = Product{d.id, d.type, true, "$0.99", "", ""};
  // Set before the callback runs, because FindProduct gives nothing until then and the game may
  // look up products inside it.
  initialized = true;
  if (callbacks.initialized) callbacks.initialized();
}

void FakeBilling::FailInit(InitFailureReason reason, std::optional<std::string> message) {
  if (callbacks.initializeFailed) callbacks.initializeFailed(reason, message);
}

ProcessResult FakeBilling::DeliverPurchase(const std::string& id, const std::string& transaction,
                                          const std::string& receipt) {
  // An id outside the table is still delivered, as a consumable without a price.
  Product p = products.count(id) ? products[id] : Product{id, ProductType::Consumable, true, "", "", ""};
  p.transactionId = transaction;
  p.receipt = receipt;
  return callbacks.processPurchase ? callbacks.processPurchase(p) : ProcessResult::Pending;
}

void FakeBilling::FailPurchase(const std::string& id, PurchaseFailureReason reason) {
  Product p = products.count(id) ? products[id] : Product{id, ProductType::Consumable, false, "", "", ""};
  if (callbacks.purchaseFailed) callbacks.purchaseFailed(p, reason);
}

bool FakeReceiptValidator::Validate(const Product& purchase, std::string* why) const {
  ++checks;
  // An empty transaction is refused even when the receipt text would match.
  if (!purchase.transactionId.empty() && purchase.receipt == Receipt(purchase.id, purchase.transactionId)) return true;
  if (why) *why = "not a receipt of this product and transaction";
  return false;
}

}  // namespace sdk
