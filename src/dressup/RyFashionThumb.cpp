/*
 * Runs one catalogue cell, from binding an item record to showing whether it is worn and which of
 * three overlapping labels (price, price to pay, rental time) is visible. A tap changes the
 * player's model first and then posts the cell on the event bus. The look follows in SelectThumb,
 * which the listening cells of that bar kind run on the post, the tapped one included. Purchases
 * and rentals arrive over the same bus and are matched by item id. The handlers share isEquip, so
 * it must be correct before a tap is posted.
 */
#include "dressup/RyFashionThumb.h"

#include <stdexcept>

#include "core/Configs.h"
#include "core/EventDispatcher.h"
#include "core/Look.h"
#include "core/VibrationController.h"
#include "dressup/DressupLoader.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "dressup/TutorialController.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The cast matches the exact pointer type, so an event must be posted with a plain T*. A const or
// derived pointer reads as null here, which SelectThumb takes as a tap on some other cell.
template <class T>
T* Payload(const std::any& param) {
  if (auto p = std::any_cast<T*>(&param)) return *p;
  return nullptr;
}

// Null while there is no match or it has no model. Callers test for that and still update the
// cell.
RyFashionModelController* PlayerModel() {
  TopicController* match = TopicController::instances.get();
  return match ? match->modelController.get() : nullptr;
}

// A price the content spells wrong is logged and read as nothing to pay for now.
std::optional<int> PriceOf(const RyFashionItem& item) {
  try {
    return item.Price();
  } catch (const std::exception&) {
    Log::Error("Item " + item.id + ": the price \"" + item.price + "\" is not a number");
  }
  return std::nullopt;
}

// The countdown on its small tag, shrunk when the digits are wide.
constexpr int kRentFontSize = 20;
void ShowRentTime(Text* t, float seconds) {
  t->text = TGlobal::SecondToHour(seconds, "hh\\:mm");
  look::FitText(t, kRentFontSize, look::kSmallestText, look::FitMode::Line);
}
}  // namespace

// ---- price badge -----------------------------------------------------------------------
void RyFashionThumbItemPrice::SetItemPrice(RyFashionItem* item) {
  if (!item) return;
  // Any unit other than "1", an empty one included, shows the gem icon.
  bool cash = item->price_unit == "1";
  if (Image* c = iconCash.get()) c->color = cash ? Color::White() : Color::Clear();
  if (Image* g = iconGem.get()) g->color = cash ? Color::Clear() : Color::White();
  // An unreadable price is displayed as 0, but InitFashionItemThumb does not make such an item
  // free.
  if (Text* t = txtPrice.get()) t->text = std::to_string(PriceOf(*item).value_or(0));
}

// Badges are switched through their alpha while the object stays active, and shown() reads that
// same alpha.
void RyFashionThumbItemPrice::SetActive() {
  if (CanvasGroup* g = thumbItemPriceCanvas.get()) g->alpha = 1;
}
void RyFashionThumbItemPrice::SetDeActive() {
  if (CanvasGroup* g = thumbItemPriceCanvas.get()) g->alpha = 0;
}
bool RyFashionThumbItemPrice::shown() const {
  const CanvasGroup* g = thumbItemPriceCanvas.get();
  return g && g->alpha > 0;
}

// ---- thumbnail -------------------------------------------------------------------------
void RyFashionThumb::RemoveListeners() {
  // The flag makes this safe to repeat, so RegisterListeners can call it first and a re-bound cell
  // never listens twice. isDressThumb must not change while the cell is listening, because it
  // selects which tap event is unregistered.
  if (!listening_) return;
  listening_ = false;
  if (EventDispatcher* bus = EventDispatcher::Instance.get())
    for (EventID id : {isDressThumb ? EventID::OnThumbDressClick : EventID::OnThumbMakeUpClick, EventID::OnItemBuy,
                       EventID::OnItemRent})
      bus->RemoveListener(id, this);
}

void RyFashionThumb::RegisterListeners() {
  RemoveListeners();
  EventDispatcher* bus = EventDispatcher::Instance.get();
  if (!bus) return;
  // The handlers hold a Ref and test it before use, since the cell may be destroyed.
  Ref<RyFashionThumb> self(this);
  bus->RegisterListener(isDressThumb ? EventID::OnThumbDressClick : EventID::OnThumbMakeUpClick, this,
                        [self](const std::any& p) {
                          if (self) self->SelectThumb(Payload<RyFashionThumb>(p));
                        });
  bus->RegisterListener(EventID::OnItemBuy, this, [self](const std::any& p) {
    if (self) self->SetItemBuy(Payload<RyFashionItem>(p));
  });
  bus->RegisterListener(EventID::OnItemRent, this, [self](const std::any& p) {
    if (self) self->SetRentItem(Payload<RyFashionItem>(p));
  });
  listening_ = true;
}

// Not a coroutine itself: the binding, the listeners and the look are done by the time it returns,
// and the returned task covers just the picture.
Task<void> RyFashionThumb::InitFashionItemThumb(RyFashionItem* fashionItem) {
  // Transparent until the new picture lands, so a re-bound cell does not show the previous item's
  // picture.
  if (Image* img = imgThumb.get()) img->color = alphaColor;
  item = fashionItem;
  if (!item) return CompletedTask();
  // This marks the shared item record, not just the cell, so the item stays free for other users
  // of that record.
  if (!Configs::IsFinishTut) item->isFree = true;
  if (auto price = PriceOf(*item); price && *price <= 0) item->isFree = true;
  SetItemPriceType();
  // A re-bound cell is not worn until the check below says so.
  isEquip = false;
  // Must follow the isEquip reset. An unrented item gets its normal look here only while isEquip
  // is false, and an expired rental on a cell still flagged as worn would replay a tap.
  CheckRent();
  // Listening first: a worn unpaid item replays its tap below, and this cell answers it too.
  RegisterListeners();
  RyFashionModelController* model = PlayerModel();
  if (model && model->CheckIsCurentItem(item)) {
    if (item->IsWearable()) {
      SetSelect();
    } else {
      // With isEquip false, OnClickItemThumb takes its put-on branch. The model ignores an item it
      // already wears, so the effect is the post, which leads SelectThumb to SetViewPrice.
      isEquip = false;
      OnClickItemThumb();
    }
  } else {
    SetNormal();
  }
  // Cancels the load of the previous binding, so a slow picture for the old item cannot land on
  // the new one. Each binding gets its own source.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.emplace();
  return LoadPictureRun(Ref<RyFashionThumb>(this), item->thumb_bottom, cancellationTokenSource->Token());
}

// Static, with its arguments held by value, because the coroutine can outlive both the caller's
// arguments and the cell.
Task<void> RyFashionThumb::LoadPictureRun(Ref<RyFashionThumb> self, std::string file, CancellationToken token) {
  if (!self) co_return;
  render::SpritePtr sprite = co_await dressup::LoadContentSprite(*self, std::move(file), token, true);
  // The cell may have been destroyed, disabled or bound to another item during the wait. If no
  // sprite came, the image simply stays transparent.
  if (!self || token.IsCancellationRequested()) co_return;
  Image* img = self->imgThumb.get();
  if (!img || !sprite) co_return;
  img->sprite = sprite;
  img->SetNativeSize();
  kit::FadeGraphic(img, 1.f, 0.05f);
}

void RyFashionThumb::OnClickItemThumb() {
  if (!item) return;
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::For("GameItemClick")) Forget(tut->GameItemClick(), "tutorial item");
  RyFashionModelController* model = PlayerModel();
  if (isEquip) {
    // Nothing comes off during the first-play tutorial.
    if (!Configs::IsFinishTut) return;
    if (model) model->UnEquipRYFashionItem(item);
    isEquip = false;
  } else {
    // Set before the post, because SelectThumb reads it. An unpaid item goes on the model too, and
    // its cell then shows the price panel.
    isEquip = true;
    if (model) model->InitRYFashionItem(item);
  }
  // The model is already updated at this point. Example: A is worn and B is tapped; A sees a
  // different id and returns to normal, while B sees its own id with isEquip true and shows itself
  // as selected or to be paid.
  if (EventDispatcher* bus = EventDispatcher::Instance.get())
    bus->PostEvent(isDressThumb ? EventID::OnThumbDressClick : EventID::OnThumbMakeUpClick, this);
  look::PlaySfx(Configs::str_sfx_item_click);
  if (VibrationController* v = VibrationController::instances.get()) v->Haptic();
}

void RyFashionThumb::SelectThumb(RyFashionThumb* tapped) {
  if (!item) return;
  // A tap that took the item off arrives with the same id but isEquip false, so it also ends in
  // the normal look.
  if (!tapped || !tapped->item || tapped->item->id != item->id || !isEquip) {
    SetNormal();
    return;
  }
  if (item->IsWearable()) SetSelect();
  else SetViewPrice();
}

// Leaves at most one label visible: the price for an item still to be paid, the timer for a
// wearable rented one, none for other wearable items.
void RyFashionThumb::SetNormal() {
  isEquip = false;
  if (Image* s = bgSelect.get()) s->color = Color::Clear();
  if (Image* n = bgNormal.get()) n->color = Color::White();
  bool wearable = item && item->IsWearable();
  if (panelBuyItemPrice) panelBuyItemPrice->SetDeActive();
  if (normalItemPrice) {
    if (wearable) normalItemPrice->SetDeActive();
    else normalItemPrice->SetActive();
  }
  if (CanvasGroup* rent = rentItemUi.get()) rent->alpha = wearable && item->isRent ? 1.f : 0.f;
}

void RyFashionThumb::SetSelect() {
  isEquip = true;
  if (!item || !item->IsWearable()) return;
  if (Image* s = bgSelect.get()) s->color = Color::White();
  if (panelBuyItemPrice) panelBuyItemPrice->SetDeActive();
}

void RyFashionThumb::SetViewPrice() {
  isEquip = true;
  if (Image* s = bgSelect.get()) s->color = Color::White();
  if (Image* n = bgNormal.get()) n->color = Color::Clear();
  if (normalItemPrice) normalItemPrice->SetDeActive();
  if (panelBuyItemPrice) panelBuyItemPrice->SetActive();
  if (CanvasGroup* rent = rentItemUi.get()) rent->alpha = 0;
}

void RyFashionThumb::SetItemBuy(RyFashionItem* bought) {
  if (!bought || !item || bought->id != item->id) return;
  // Unlock first: SetSelect returns before touching the look when the item is not wearable.
  item->SetUnlock(true);
  SetSelect();
}

void RyFashionThumb::SetItemPriceType() {
  if (normalItemPrice) normalItemPrice->SetItemPrice(item);
  if (panelBuyItemPrice) panelBuyItemPrice->SetItemPrice(item);
}

void RyFashionThumb::CheckRent() {
  if (!item) return;
  if (item->CheckRent()) {
    dateTimeSave = static_cast<int>(Prefs::Get().GetInt(item->RentKey(), 0));
    if (CanvasGroup* rent = rentItemUi.get()) rent->alpha = 1;
    if (normalItemPrice) normalItemPrice->SetDeActive();
    if (panelBuyItemPrice) panelBuyItemPrice->SetDeActive();
    // Example: a rental made 2 hours ago gives sec = 7200 and totalTime = 43200 - 7200 = 36000
    // seconds. A missing key reads as 0, which makes sec the whole Unix time and ends the rental
    // at once.
    sec = static_cast<int>(TGlobal::GetUnixTime() - dateTimeSave);
    secDestination = kRentSeconds;
    totalTime = secDestination - static_cast<float>(sec);
    if (totalTime <= 0) {
      SetRentExpire();
      return;
    }
    if (Text* t = txtTimeRent.get()) ShowRentTime(t, totalTime);
  } else if (!isEquip) {
    SetNormal();
  }
}

void RyFashionThumb::SetRentItem(RyFashionItem* rented) {
  if (rented && item && rented->id == item->id) CheckRent();
}

void RyFashionThumb::SetRentExpire() {
  if (!item) return;
  // Only the rental ends: an item that was also bought stays bought.
  item->SetRent(false);
  if (!isEquip) {
    SetNormal();
    return;
  }
  // Still worn, now to be paid: the tap on the player's behalf opens the panel with the price.
  isEquip = false;
  OnClickItemThumb();
}

// Update does not count while the cell is disabled, so the time left is worked out again from the
// saved start.
void RyFashionThumb::OnEnable() { CheckRent(); }

void RyFashionThumb::Update() {
  if (!item || !item->isRent) return;
  totalTime -= static_cast<float>(GetTime().deltaTime);
  if (totalTime <= 0) {
    SetRentExpire();
    return;
  }
  if (Text* t = txtTimeRent.get()) ShowRentTime(t, totalTime);
}

void RyFashionThumb::OnDisable() {
  // OnEnable refreshes the rental alone, so the picture stays transparent until the cell is bound
  // again. The bus listeners stay registered until OnDestroy.
  if (Image* img = imgThumb.get()) img->color = Color::Clear();
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void RyFashionThumb::OnDestroy() {
  RemoveListeners();
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  DynamicLoading::OnDestroy();
}

// ---- the cell --------------------------------------------------------------------------
namespace {
RyFashionThumbItemPrice* PriceBadge(GameObject* parent, const char* name, const char* plate) {
  RectTransform* rt = kit::Box(parent, name, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 2}, {92, 30});
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  // Lets taps on the badge reach the cell's button beneath it.
  group->blocksRaycasts = false;
  Image* bg = look::Picture(rt, plate);
  bg->preserveAspect = false;
  auto* price = rt->gameObject()->AddComponent<RyFashionThumbItemPrice>();
  price->thumbItemPriceCanvas = group;
  RectTransform* cashBox = kit::Box(rt->gameObject(), "iconCash", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {18, 0}, {28, 28});
  price->iconCash = look::Picture(cashBox, "Icons/cash");
  RectTransform* gemBox = kit::Box(rt->gameObject(), "iconGem", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {18, 0}, {28, 28});
  price->iconGem = look::Picture(gemBox, "Icons/gem");
  RectTransform* txt = kit::Box(rt->gameObject(), "txtPrice", {0, 0}, {1, 1}, {0.5f, 0.5f}, {14, 0}, {-30, 0});
  price->txtPrice = kit::AddText(txt, "0", 20, Color::Rgba8(150, 70, 100), true);
  return price;
}
}  // namespace

GameObject* RyFashionThumb::Build(GameObject* parent, bool isDress) {
  RectTransform* root = kit::CenterBox(parent, "thumb", {0, 0}, {104, 122});
  GameObject* go = root->gameObject();
  auto* thumb = go->AddComponent<RyFashionThumb>();
  thumb->isDressThumb = isDress;
  // An invisible image over the whole cell catches the taps, so the button also works where
  // nothing is drawn.
  Image* hit = kit::AddImage(root, Color::Clear());
  hit->raycastTarget = true;
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = hit;
  look::AddPressScale(go);
  button->pressedScale = 0.95f;
  Ref<RyFashionThumb> self(thumb);
  button->onClick.AddListener([self] {
    if (self) self->OnClickItemThumb();
  });
  RectTransform* frame = kit::Box(go, "frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {104, 104});
  thumb->bgNormal = look::Picture(kit::FullBox(frame->gameObject(), "bgNormal"), "Panels/slot");
  thumb->bgSelect = look::Picture(kit::FullBox(frame->gameObject(), "bgSelect"), "Panels/slot_selected");
  thumb->bgSelect->color = Color::Clear();
  RectTransform* pic = kit::CenterBox(frame->gameObject(), "imgThumb", {0, 2}, {128, 128});
  // SetNativeSize later replaces the box size with the sprite's own, so this scale is what shrinks
  // the picture: 128 units draw as about 90 inside the 104-unit frame.
  pic->transform().SetLocalScale({0.7f, 0.7f});
  thumb->imgThumb = kit::AddImage(pic, Color::Clear());
  thumb->normalItemPrice = PriceBadge(go, "normalItemPrice", "Panels/price_label");
  thumb->panelBuyItemPrice = PriceBadge(go, "panelBuyItemPrice", "Panels/price_label_buy");
  // Same place and size as the two price badges, so the state methods must keep no more than one
  // of the three visible.
  RectTransform* rent = kit::Box(go, "rentItemUi", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 2}, {92, 30});
  auto* rentGroup = rent->gameObject()->AddComponent<CanvasGroup>();
  rentGroup->alpha = 0;
  rentGroup->blocksRaycasts = false;
  look::Picture(rent, "Panels/price_label")->preserveAspect = false;
  look::Picture(kit::Box(rent->gameObject(), "timer", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {18, 0}, {26, 26}),
                "Icons/timer");
  RectTransform* time = kit::Box(rent->gameObject(), "txtTimeRent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {14, 0}, {-30, 0});
  thumb->txtTimeRent = kit::AddText(time, "", kRentFontSize, Color::Rgba8(150, 70, 100), true);
  thumb->rentItemUi = rentGroup;
  return go;
}
