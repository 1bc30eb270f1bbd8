// The in-match buy-or-rent panel of one catalogue bar, with its price sentence, and the price
// card a scene may show. The dress panel slides up from under the screen; the make-up panel
// fades in over a dimmed layer. A purchase pays and unlocks in one saved write; a rental
// plays a rewarded video and keeps the item it was asked for, however late the reward comes.
// Neither does anything while the panel is closing or for an item that needs no payment, so
// a second tap never pays twice. Main thread.
#pragma once
#include <string>

#include "core/Look.h"
#include "core/RyFashionItem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class RyFashionThumb;

enum class ShopType { DressUp = 0, MakeUp = 1 };

// The sentence "Buy for <price>" with the currency's icon.
class ShopLableItemPrice : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> txtLable;
  engine::Ref<engine::GameObject> iconCash;
  engine::Ref<engine::GameObject> iconGem;
  int cost = 0;

  void ShowLableItemPrice(const RyFashionItem& item);
  void HideLableItemPrice();
  void ChangeLanguage();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  look::LanguageSubscription language_;
};

// A price card: the item's price, its currency and its thumbnail picture.
class ShopItemPreview : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> txtPrice;
  engine::Ref<engine::GameObject> iconCoin;
  engine::Ref<engine::GameObject> iconGem;
  engine::Ref<engine::ui::Image> iconPreview;

  void InitPreview(RyFashionThumb* ryFashionThumb);
};

class ShopItemController : public engine::Component {
 public:
  static constexpr float kDressOpenY = 560, kDressClosedY = 0, kDressSeconds = 0.35f;
  static constexpr float kMaskAlpha = 0.75f, kMaskInSeconds = 0.3f, kMaskOutSeconds = 0.2f, kContentSeconds = 0.25f;
  static constexpr const char* kRentPlacement = "hire_item";

  // Scene data.
  ShopType shopType = ShopType::DressUp;
  engine::Ref<engine::ui::RectTransform> panelShop;
  engine::Ref<engine::GameObject> panelShopItemCoin;
  engine::Ref<engine::GameObject> panelShopItemGem;
  engine::Ref<ShopLableItemPrice> shopLableItemPrice;
  engine::Ref<engine::ui::Text> txt_btn_price_coin;
  engine::Ref<engine::ui::Text> txt_btn_price_gem;
  engine::Ref<engine::ui::Image> maskMakeUpShop;
  engine::Ref<engine::ui::CanvasGroup> shopMakeUpcontent;

  // The item the panel offers (a record of the match's topic), or none.
  RyFashionItem* currentItemBuy = nullptr;

  // Opens the panel for the thumbnail's item, or closes it when the item needs no payment.
  void CheckItem(RyFashionThumb* ryFashionThumb);
  // Closes an open panel; with isUnEquipItem the offered item comes off the model.
  void CloseShopItem(bool isUnEquipItem);
  void BuyItem();
  void RentItem();
  void OpenShopAnim();
  void CloseShopAnim();

  bool isOpen() const;
  // The close tween is running.
  bool isClosing() const { return closing_; }

 protected:
  void OnDestroy() override;

 private:
  void KillTweens();
  engine::Tween panelTween_, maskTween_, contentTween_;
  bool closing_ = false;
};
