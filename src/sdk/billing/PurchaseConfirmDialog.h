// The desktop store's confirmation dialog: the product, its price, Buy and Cancel.
// It sits over every scene until answered; an answer is given once.
#pragma once
#include "engine/scene/Scene.h"
#include "sdk/billing/DesktopBilling.h"

namespace sdk {

class PurchaseConfirmDialog : public PurchaseDialog {
 public:
  static constexpr int kSortingOrder = 31500;
  ~PurchaseConfirmDialog() override;
  void Ask(const Product& product, std::function<void(bool confirmed)> answer) override;
  engine::GameObject* root() const { return root_.get(); }

 private:
  void Dismiss();
  engine::Ref<engine::GameObject> root_;
};

}  // namespace sdk
