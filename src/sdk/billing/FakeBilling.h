// Scripted store for tests: records calls; the test completes the start, delivers purchases
// (getting the game's ProcessResult back) and fails them, whenever it chooses.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "sdk/billing/Billing.h"

namespace sdk {

class FakeBilling : public Billing {
 public:
  void Initialize(std::vector<ProductDefinition> products, StoreCallbacks callbacks) override;
  bool IsInitialized() const override { return initialized; }
  std::optional<Product> FindProduct(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override { calls.push_back("InitiatePurchase " + id); }
  void ConfirmPendingPurchase(const std::string& id) override { calls.push_back("ConfirmPendingPurchase " + id); }

  void CompleteInit();
  void FailInit(InitFailureReason reason, std::optional<std::string> message = std::nullopt);
  // Delivers a purchase of id under that transaction with that receipt (a good one from
  // FakeReceiptValidator::Receipt), as the store does after a buy or at a start.
  ProcessResult DeliverPurchase(const std::string& id, const std::string& transaction, const std::string& receipt);
  void FailPurchase(const std::string& id, PurchaseFailureReason reason);

  std::vector<std::string> calls;
  std::vector<ProductDefinition> definitions;
  std::map<std::string, Product> products;  // filled from the definitions at CompleteInit unless set
  bool initialized = false;
  StoreCallbacks callbacks;
};

// Accepts exactly the receipts Receipt(id, transaction) makes; counts the checks.
class FakeReceiptValidator : public ReceiptValidator {
 public:
  static std::string Receipt(const std::string& id, const std::string& transaction) {
    return "fake-receipt:" + id + ":" + transaction;
  }
  bool Validate(const Product& purchase, std::string* why = nullptr) const override;
  mutable int checks = 0;
};

}  // namespace sdk
