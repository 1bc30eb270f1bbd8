/*
 * Runs the offer panel for a worn item that is not yet paid for: price, purchase, rental through a
 * rewarded ad, and the open and close animations. CheckItem stores the item in currentItemBuy and
 * opens the panel; BuyItem and RentItem work on that item; CloseShopItem may take it off the model
 * first. While a close animation plays, closing_ keeps BuyItem and RentItem from acting on the
 * offer again. Purchases and rentals are saved through a Prefs::Batch, and other code hears of
 * them through OnItemBuy and OnItemRent.
 */
#include "dressup/ShopItemController.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/Configs.h"
#include "core/EventDispatcher.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionThumb.h"
#include "dressup/TopicController.h"
#include "dressup/UiGameController.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "startup/DailyMissionApi.h"
#include "services/AdjustManager.h"
#include "services/IronSourceController.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The price as the panel shows it; a price the content spells wrong is logged and unsellable.
std::optional<int> PriceOf(const RyFashionItem& item) {
  // Price() throws on a bad price. Turning that into an empty value lets CheckItem refuse the
  // offer, while the labels show 0.
  try {
    return item.Price();
  } catch (const std::exception& e) {
    Log::Error(std::string("Item shop: ") + e.what());
  }
  return std::nullopt;
}

void UpdateMission(MissionType type) {
  if (DailyMissionApi* api = DailyMissionApi::instance.get()) api->UpdateMission(type, 1);
}
}  // namespace

// ---- the price sentence ------------------------------------------------------------------
void ShopLableItemPrice::Awake() {
  Ref<ShopLableItemPrice> self(this);
  language_.Start([self] {
    if (self) self->ChangeLanguage();
  });
}

void ShopLableItemPrice::OnDestroy() { language_.Stop(); }

void ShopLableItemPrice::ShowLableItemPrice(const RyFashionItem& item) {
  // Kept so that ChangeLanguage can build the sentence again without the item.
  cost = PriceOf(item).value_or(0);
  if (Text* t = txtLable.get()) t->text = TGlobal::GetLocalizedString("LV", "txt_item_cost", cost);
  bool cash = item.price_unit == "1";
  if (GameObject* c = iconCash.get()) c->SetActive(cash);
  if (GameObject* g = iconGem.get()) g->SetActive(!cash);
}

void ShopLableItemPrice::HideLableItemPrice() {
  if (Text* t = txtLable.get()) t->text = TGlobal::GetLocalizedString("LV", "txt_item_cost");
}

void ShopLableItemPrice::ChangeLanguage() {
  if (Text* t = txtLable.get()) t->text = TGlobal::GetLocalizedString("LV", "txt_item_cost", cost);
}

// ---- the price card ------------------------------------------------------------------------
void ShopItemPreview::InitPreview(RyFashionThumb* thumb) {
  if (!thumb || !thumb->item) return;
  if (Text* t = txtPrice.get()) t->text = std::to_string(PriceOf(*thumb->item).value_or(0));
  if (Image* icon = iconPreview.get()) {
    // Reuses the sprite the thumbnail already shows, so nothing is loaded here; the size is set
    // afterwards because it depends on the new sprite.
    if (Image* picture = thumb->imgThumb.get()) icon->sprite = picture->sprite;
    icon->SetNativeSize();
  }
  const std::string& unit = thumb->item->price_unit;
  // Another unit leaves both icons as they are, whereas the price sentence and the panel treat
  // everything but "1" as gems.
  if (unit == "1" || unit == "2") {
    if (GameObject* c = iconCoin.get()) c->SetActive(unit == "1");
    if (GameObject* g = iconGem.get()) g->SetActive(unit == "2");
  }
}

// ---- the panel -----------------------------------------------------------------------------
bool ShopItemController::isOpen() const {
  const RectTransform* p = panelShop.get();
  // Still true while a close animation plays, because the panel is switched off at its end.
  return p && p->gameObject()->activeSelf();
}

void ShopItemController::CheckItem(RyFashionThumb* thumb) {
  RyFashionItem* item = thumb ? thumb->item : nullptr;
  if (!item) return;
  std::optional<int> price = PriceOf(*item);
  if (item->IsWearable() || !price) {
    // An item that may be worn already, or has no readable price, gets no offer: an open panel
    // closes and the item stays on.
    CloseShopItem(false);
    return;
  }
  if (UiGameController* ui = UiGameController::instane.get()) ui->HidePreviewButton();
  currentItemBuy = item;
  // Both buttons get the price; the currency decides below which of them is shown.
  if (Text* t = txt_btn_price_coin.get()) t->text = std::to_string(*price);
  if (Text* t = txt_btn_price_gem.get()) t->text = std::to_string(*price);
  bool cash = item->price_unit == "1";
  if (GameObject* c = panelShopItemCoin.get()) c->SetActive(cash);
  if (GameObject* g = panelShopItemGem.get()) g->SetActive(!cash);
  if (ShopLableItemPrice* label = shopLableItemPrice.get()) label->ShowLableItemPrice(*item);
  OpenShopAnim();
}

void ShopItemController::CloseShopItem(bool isUnEquipItem) {
  if (!isOpen()) return;
  if (isUnEquipItem && currentItemBuy) {
    TopicController* match = TopicController::instances.get();
    if (match && match->modelController) match->modelController->UnEquipRYFashionItem(currentItemBuy);
    // Every thumbnail of both bars back to its normal look.
    if (EventDispatcher* bus = EventDispatcher::Instance.get()) {
      // Posted without a thumbnail, so RyShopController does not take it for a tap and call back
      // into this method.
      bus->PostEvent(EventID::OnThumbDressClick);
      bus->PostEvent(EventID::OnThumbMakeUpClick);
    }
  } else if (shopType == ShopType::DressUp) {
    // Only the dress panel took the preview button away; in make-up it stays out.
    if (UiGameController* ui = UiGameController::instane.get()) ui->ShowPreviewButton();
  }
  // Cleared after the take-off above, which still needs it.
  currentItemBuy = nullptr;
  CloseShopAnim();
}

void ShopItemController::BuyItem() {
  if (closing_) return;
  RyFashionItem* item = currentItemBuy;
  if (!item) {
    CloseShopAnim();
    return;
  }
  if (item->IsWearable()) return;
  // The charge, the unlock and the mission's progress are saved together or not at all.
  auto answer = std::make_shared<std::optional<bool>>();
  // The callback shares ownership of the answer, so one that came after this method returned would
  // still write to live memory.
  std::optional<bool>& paid = *answer;
  {
    Prefs::Batch batch;
    item->BuyItem([answer](bool ok) { *answer = ok; });
    if (!paid) {
      // The purchase answers at once; one that has not answered is not counted as paid.
      Log::Error("Item shop: the purchase of " + item->id + " gave no answer");
      batch.Rollback();
      return;
    }
    if (*paid) {
      // Done before Commit, so a failed save leaves no progress for a purchase that was not kept.
      UpdateMission(item->isCash() ? MissionType::BUY_XXX_ITEM_SOFT_CURRENCY : MissionType::BUY_XXX_ITEM_HARD_CURRENCY);
      if (!batch.Commit()) {
        Log::Error("Item shop: the purchase of " + item->id + " could not be saved; nothing was paid");
        paid = false;
        if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->UpdateCurrencyUI();
        return;
      }
    } else {
      batch.Rollback();
    }
  }
  if (!*paid) {
    // Too little money: the shop opens on that currency and the panel keeps its offer.
    if (item->price_unit != "1" && item->price_unit != "2") return;
    if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->ShowShop(item->price_unit == "1" ? 1 : 2);
    return;
  }
  look::PlaySfx(Configs::str_sfx_item_buy_complete);
  if (EventDispatcher* bus = EventDispatcher::Instance.get()) bus->PostEvent(EventID::OnItemBuy, item);
  CloseShopAnim();
  AdjustManager* adjust = AdjustManager::instance.get();
  if (item->isCash()) {
    LogEvent::buy_item_cash(Configs::LevelIndex, item->id);
    if (adjust) adjust->PushEvent_Normal_buy_item_cash(Configs::CurrentTopicEnglishName, item->id);
  } else {
    LogEvent::buy_item_gem(Configs::LevelIndex, item->id);
    if (adjust) adjust->PushEvent_Normal_buy_item_ad(Configs::CurrentTopicEnglishName, item->id);
  }
}

void ShopItemController::RentItem() {
  if (closing_ || !currentItemBuy || currentItemBuy->IsWearable()) return;
  IronSourceController* ads = IronSourceController::instances.get();
  if (!ads) return;
  // The reward may come after a tab change, another offer or even the end of the match: it
  // rents the item asked for, through its record while the match holds it, else by its id.
  RyFashionItem* record = currentItemBuy;
  // A copy by value, since the record may be gone when the ad ends; record itself is used only
  // while match is still alive.
  RyFashionItem asked = *record;
  Ref<TopicController> match = TopicController::instances;
  Ref<ShopItemController> self(this);
  ads->ShowReward(kRentPlacement, [self, match, record, asked]() mutable {
    RyFashionItem* live = match ? record : nullptr;
    // An item bought while the ad ran is not rented on top, but the mission still counts the ad.
    bool bought = asked.isUnlock();
    {
      Prefs::Batch batch;
      UpdateMission(MissionType::BUY_XXX_ITEM_AD);
      if (!bought) {
        if (live) live->RentItem();
        else asked.RentItem();
      }
      if (!batch.Commit()) Log::Error("Item shop: the rental of " + asked.id + " could not be saved");
    }
    if (live && !bought)
      if (EventDispatcher* bus = EventDispatcher::Instance.get()) bus->PostEvent(EventID::OnItemRent, live);
    // The panel may be showing another offer by now or be closing already; then it is left alone.
    if (self && live && self->currentItemBuy == live && !self->closing_) {
      self->CloseShopAnim();
      look::PlaySfx(Configs::str_sfx_button_tap);
    }
    LogEvent::normal_buy_item_ad(Configs::CurrentTopicEnglishName, asked.id);
  }, nullptr);
}

void ShopItemController::KillTweens() {
  // The dress panel uses the first tween, the make-up panel the other two; stopping all three
  // serves both.
  panelTween_.Kill();
  maskTween_.Kill();
  contentTween_.Kill();
}

void ShopItemController::OpenShopAnim() {
  KillTweens();
  // Opening can interrupt a close; without this BuyItem and RentItem would go on ignoring taps.
  closing_ = false;
  RectTransform* panel = panelShop.get();
  if (!panel) return;
  if (shopType == ShopType::DressUp) {
    panel->gameObject()->SetActive(true);
    panelTween_ = kit::MoveAnchored(panel, 1, kDressOpenY, kDressSeconds);
    return;
  }
  if (UiGameController* ui = UiGameController::instane.get()) ui->HideBackDressUpButton();
  panel->gameObject()->SetActive(true);
  if (Image* mask = maskMakeUpShop.get()) maskTween_ = kit::FadeGraphic(mask, kMaskAlpha, kMaskInSeconds);
  if (CanvasGroup* content = shopMakeUpcontent.get())
    contentTween_ = Tween::Field(content, &CanvasGroup::alpha, 1.f, kContentSeconds);
}

void ShopItemController::CloseShopAnim() {
  KillTweens();
  RectTransform* panel = panelShop.get();
  if (!panel) return;
  // Must be set before closed can run: a make-up panel without a content group calls it at once,
  // and setting the flag afterwards would leave it true.
  closing_ = true;
  Ref<ShopItemController> self(this);
  // Switches the panel off at the end of the animation, so the movement stays visible; the Ref
  // covers a controller destroyed in the meantime.
  auto closed = [self] {
    if (!self) return;
    self->closing_ = false;
    if (ShopLableItemPrice* label = self->shopLableItemPrice.get()) label->HideLableItemPrice();
    if (RectTransform* p = self->panelShop.get()) p->gameObject()->SetActive(false);
  };
  UiGameController* ui = UiGameController::instane.get();
  if (shopType == ShopType::DressUp) {
    panelTween_ = kit::MoveAnchored(panel, 1, kDressClosedY, kDressSeconds).SetEase(Ease::Linear).OnComplete(closed);
    if (ui) ui->ShowPreviewButton();
    return;
  }
  if (Image* mask = maskMakeUpShop.get()) maskTween_ = kit::FadeGraphic(mask, 0.f, kMaskOutSeconds);
  if (CanvasGroup* content = shopMakeUpcontent.get())
    contentTween_ = Tween::Field(content, &CanvasGroup::alpha, 0.f, kContentSeconds).OnComplete(closed);
  else
    closed();
  if (ui) ui->ShowBackDressUpButton();
}

// The tweens work on the panel's parts and must not run on once the controller is gone.
void ShopItemController::OnDestroy() { KillTweens(); }
