// The store side of the shop, as far as the boot needs it: the shop catalogue (remote text when
// it is set and readable, else the packed shop.json) and the store's start with the catalogue's
// consumable products. The shop screen reads the catalogue from here. Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/json/Json.h"
#include "engine/task/Task.h"

class IAPController : public DynamicLoading {
 public:
  static inline engine::Ref<IAPController> instances;
  static constexpr const char* kPackedCatalogue = "Assets/Resources_moved/Shop/shop.json";

  engine::json::Value shop = engine::json::Value::object();
  std::vector<std::string> productDatas;
  std::function<void()> onBuySuccsesIapPackage;

  // Loads the catalogue and asks the store to start; ends once the start is requested.
  engine::Task<void> InitIap();
  bool IsInitialized() const { return initialized_; }
  // The catalogue from a remote text: nullopt (logged) when it is unset, "null" or unreadable.
  static std::optional<engine::json::Value> RemoteCatalogue(const std::string& text);

 protected:
  void Awake() override;

 private:
  bool initialized_ = false;
};
