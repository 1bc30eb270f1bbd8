// The store side of the shop: the shop catalogue (remote text when it is set and usable, else
// the packed shop.json), the store's start with the catalogue's consumable products, and
// purchases. A delivered purchase is granted by its own product (the first cash pack, then the
// first gem pack that sells it), only with a receipt the validator accepts, and only once per
// transaction: the balance and "IAP_GRANTED_" + transaction are written in one Prefs batch
// before the store is told the purchase is complete, so a kill anywhere never pays twice and
// never loses a paid purchase. The shop screen reads the catalogue from here. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/task/Task.h"
#include "services/Shop.h"

namespace sdk {
struct Product;
enum class ProcessResult;
enum class PurchaseFailureReason;
}  // namespace sdk

// What a granted purchase paid.
struct PackGrant {
  std::string productId;
  int value = 0;
  int type = 1;  // 1 cash, 2 gems
  float price = 0;
};

class IAPController : public DynamicLoading {
 public:
  static inline engine::Ref<IAPController> instances;
  static constexpr const char* kPackedCatalogue = "Assets/Resources_moved/Shop/shop.json";
  static constexpr const char* kGrantedPrefix = "IAP_GRANTED_";

  Shop shop;
  std::vector<std::string> productDatas;  // soft_data ids, then hard_data ids, duplicates kept
  // Set by the pack being bought; shows what a granted purchase paid, then is dropped.
  std::function<void(const PackGrant&)> onBuySuccsesIapPackage;

  // Loads the catalogue and asks the store to start; ends once the start is requested.
  engine::Task<void> InitIap();
  bool IsInitialized() const { return initialized_; }
  // Starts a purchase behind the waiting overlay; a store that is not started or does not
  // sell the id hides the overlay again and logs why.
  void OnPurchaseClicked(const std::string& productId);

  // The store's callbacks.
  sdk::ProcessResult ValidPurchase(const sdk::Product& purchase);
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason);

  // What a purchase of productId pays: the first cash pack selling it, else the first gem pack.
  std::optional<PackGrant> FindPack(const std::string& productId) const;

  // The catalogue from a remote text: nullopt (logged) when it is unset, "null" or unusable.
  static std::optional<Shop> RemoteCatalogue(const std::string& text);
  // The catalogue from the packed text: nullopt (logged) when it is unusable.
  static std::optional<Shop> PackedCatalogue(const std::string& text);

  void GetReWardCoin() {}
  void BuyReMoveAds() {}
  void CheckPendingPurchase() {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false;
};
