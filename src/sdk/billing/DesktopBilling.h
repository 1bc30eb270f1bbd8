// The desktop store: a confirmation dialog with the product and its price; a confirmed
// purchase is written to purchases_pending.json in the data folder before it is delivered and
// removed once the game completes it, so a purchase from a killed run is delivered at the next
// start. Every purchase carries a receipt signed with the store's own key (store_key in the
// data folder, made at the first start), which DesktopReceiptValidator checks. store.json in
// the data folder sets "init" ("ok", "fail"), "prices" (id -> text), "unavailable" (ids),
// "answer" ("buy", "cancel", "decline") and "receipt" ("bad": receipts that fail the check);
// --store-answer overrides the answer. Headless (or without a dialog) the answer is taken at once.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sdk/Desktop.h"
#include "sdk/billing/Billing.h"

namespace sdk {

class PurchaseDialog {
 public:
  virtual ~PurchaseDialog() = default;
  virtual void Ask(const Product& product, std::function<void(bool confirmed)> answer) = 0;
};

class DesktopBilling : public Billing, public std::enable_shared_from_this<DesktopBilling> {
 public:
  static constexpr const char* kPendingFile = "purchases_pending.json";
  static constexpr const char* kKeyFile = "store_key";
  struct Settings {
    enum class Answer { Buy, Cancel, Decline };
    bool initFails = false;
    std::map<std::string, std::string> prices;
    std::set<std::string> unavailable;
    Answer answer = Answer::Buy;
    std::string defaultPrice = "$0.99";
    bool badReceipts = false;
    static Settings Read(const std::string& dataDir, const std::map<std::string, std::string>& flags);
  };
  DesktopBilling(DesktopContext ctx, Settings settings);
  void SetDialog(std::shared_ptr<PurchaseDialog> dialog) { dialog_ = std::move(dialog); }

  void Initialize(std::vector<ProductDefinition> products, StoreCallbacks callbacks) override;
  bool IsInitialized() const override { return initialized_; }
  std::optional<Product> FindProduct(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const std::string& id) override;

  // The receipt this store gives a purchase of id under transaction (makes the key when the
  // data folder has none yet); empty when the key cannot be made.
  static std::string IssueReceipt(const std::string& dataDir, const std::string& id, const std::string& transaction);

 private:
  void Answered(const Product& product, bool confirmed);
  void Deliver(const std::string& id, const std::string& transaction, const std::string& receipt);
  void RemovePending(const std::string& transaction);
  std::string Receipt(const std::string& id, const std::string& transaction) const;
  std::string PendingPath() const { return ctx_.dataDir + "/" + kPendingFile; }

  DesktopContext ctx_;
  Settings settings_;
  std::shared_ptr<PurchaseDialog> dialog_;
  StoreCallbacks callbacks_;
  std::map<std::string, Product> products_;
  std::map<std::string, std::string> awaitingConfirm_;  // id -> transaction left pending by the game
  bool initialized_ = false;
  bool purchasing_ = false;
};

// Accepts only receipts the desktop store of this data folder issued for that product and
// transaction.
class DesktopReceiptValidator : public ReceiptValidator {
 public:
  explicit DesktopReceiptValidator(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  bool Validate(const Product& purchase, std::string* why = nullptr) const override;

 private:
  DesktopContext ctx_;
};

}  // namespace sdk
