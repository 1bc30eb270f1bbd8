// The store's billing: products registered by id, a start with its callbacks, purchases by id
// delivered through processPurchase (also at start-up, for a purchase a killed run never
// completed), failures through purchaseFailed. Callbacks arrive on the main thread through
// the frame loop.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeIds;  // store name -> id there ("GooglePlay", "AppleAppStore")
};

struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPrice;  // "$0.99"
  std::string transactionId;   // set on delivered purchases
  std::string receipt;         // set on delivered purchases: the store's proof of payment
};

enum class InitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
  UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown
};
const char* ToString(InitFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// Complete: the purchase is done with and the consumable can be bought again.
// Pending: the store delivers it again (at the next start) until ConfirmPendingPurchase.
enum class ProcessResult { Complete, Pending };

struct StoreCallbacks {
  std::function<void()> initialized;
  std::function<void(InitFailureReason, std::optional<std::string> message)> initializeFailed;
  std::function<ProcessResult(const Product&)> processPurchase;
  std::function<void(const Product&, PurchaseFailureReason)> purchaseFailed;
};

class Billing {
 public:
  virtual ~Billing() = default;
  virtual void Initialize(std::vector<ProductDefinition> products, StoreCallbacks callbacks) = 0;
  virtual bool IsInitialized() const = 0;
  // A product the store knows, after the start; nullopt otherwise.
  virtual std::optional<Product> FindProduct(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  virtual void ConfirmPendingPurchase(const std::string& id) = 0;
};

// Checks a delivered purchase's receipt: true only for a receipt the store issued for that
// product and transaction. why (when given) gets the reason of a refusal.
class ReceiptValidator {
 public:
  virtual ~ReceiptValidator() = default;
  virtual bool Validate(const Product& purchase, std::string* why = nullptr) const = 0;
};

}  // namespace sdk
