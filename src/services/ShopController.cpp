/*
 * Builds the shop screen in code and runs it: Build lays out the cards, the success popup and the
 * bar under a switched-off root. Waking the root runs Awake, which publishes the shop to the
 * header through HeaderHooks; Start then copies the catalogue held by IAPController into the
 * cards. ShowShop fades and scrolls the view on opening. CloseShop only switches the object off,
 * so the filled cards are kept for the next opening, and OnDisable stops the running tweens.
 */
#include "services/ShopController.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"
#include "services/IAPController.h"
#include "services/IronSourceController.h"
#include "services/ShopElementDetails.h"
#include "services/ShopPopup.h"
#include "services/UITextCurrency.h"
#include "services/WatchAdsBox.h"

using namespace engine;
using namespace engine::ui;

void ShopController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The hooks look at instance when they are called, so after the shop is gone shopExists and
  // shopShown give false and the other two do nothing.
  HeaderHooks::shopExists = [] { return bool(instance); };
  HeaderHooks::shopShown = [] { return instance && instance->gameObject()->activeInHierarchy(); };
  HeaderHooks::showShop = [](int type) {
    if (instance) instance->ShowShop(type);
  };
  HeaderHooks::closeShop = [] {
    if (instance) instance->CloseShop();
  };
}

void ShopController::OnDestroy() {
  // A rejected second copy must not clear the live shop's hooks. activateShop is not among these:
  // Build sets it, and it checks its own Ref.
  if (instance.get() == this) {
    instance.reset();
    HeaderHooks::shopExists = {};
    HeaderHooks::shopShown = {};
    HeaderHooks::showShop = {};
    HeaderHooks::closeShop = {};
  }
  DynamicLoading::OnDestroy();
}

void ShopController::Start() {
  if (instance.get() != this) return;
  FillFromCatalogue();
}

void ShopController::OnDisable() {
  // The next opening fades in again from a clear background.
  scrollTween_.Kill();
  if (Image* bg = background.get()) {
    // The fade is stopped before alpha is cleared, or its next step would write over the 0.
    Tweens::Kill(bg);
    bg->color.a = 0;
  }
}

void ShopController::FillFromCatalogue() {
  if (filled_) return;
  // Set before the work, so cards are gathered and filled at most once per controller, however
  // often this is called.
  filled_ = true;
  // Takes the box's children in order from first, passing over those without ShopElementDetails;
  // this order is what ties a card to its catalogue entry.
  auto collect = [](GameObject* box, size_t first, std::vector<Ref<ShopElementDetails>>& out) {
    out.clear();
    if (!box) return;
    for (size_t i = first; i < box->childCount(); ++i)
      if (auto* e = box->child(i)->GetComponent<ShopElementDetails>()) out.emplace_back(e);
  };
  collect(coinBox.get(), 0, softElements);
  collect(adsBox.get(), 1, freeElements);  // the first child of adsBox is its title
  collect(gemBox.get(), 0, hardElements);
  IAPController* iap = IAPController::instances.get();
  if (!iap) {
    Log::Warning("Shop: no catalogue to fill the shop from");
    return;
  }
  const Shop& shop = iap->shop;
  if (shop.free_data.size() == 1 && freeElements.size() >= 2)
    if (ShopElementDetails* second = freeElements[1].get()) second->gameObject()->SetActive(false);
  // Cards and entries pair by index until the shorter list ends: with 6 cards and 8 packs, packs 7
  // and 8 are not shown.
  for (size_t i = 0; i < freeElements.size() && i < shop.free_data.size(); ++i)
    if (auto* e = freeElements[i].get()) e->SetData(shop.free_data[i]);
  for (size_t i = 0; i < softElements.size() && i < shop.soft_data.size(); ++i)
    if (auto* e = softElements[i].get()) e->SetData(shop.soft_data[i]);
  for (size_t i = 0; i < hardElements.size() && i < shop.hard_data.size(); ++i)
    if (auto* e = hardElements[i].get()) e->SetData(shop.hard_data[i]);
}

void ShopController::ShowShop(int type) {
  if (GameObject* bar = shopBar.get()) {
    HeaderUIManager* header = HeaderUIManager::instance.get();
    GameObject* headerClose = header ? header->btnCloseShop.get() : nullptr;
    // The shop's own bar stays hidden only when the header exists, its bar is shown and its shop
    // close button is active; should one of these fail, the own bar appears.
    bar->SetActive(!(headerClose && headerClose->activeInHierarchy() && header->BarShown()));
  }
  LogEvent::shop_visit();
  LogEvent::ad_reward_prompt(WatchAdsBox::kPlacement);
  if (Image* bg = background.get()) {
    // A quick second call stops the earlier fade; the new one starts from the alpha of the moment,
    // so the backdrop does not jump.
    Tweens::Kill(bg);
    Tween::To<float>(
        Ref<Object>(bg), [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; }, 1.f, kFadeSeconds);
  }
  ScrollRect* view = scroll.get();
  if (!view) return;
  // Type 1 puts the view at position 0 and runs it to 1; any other type starts at 1 and runs to 0.
  // Starting from the opposite end makes the list travel its whole length, and OutBack goes a
  // little past the goal before settling.
  bool cash = type == 1;
  // An earlier run or leftover drag speed would move the view against the new tween.
  scrollTween_.Kill();
  view->StopMovement();
  view->SetVerticalNormalizedPosition(cash ? 0.f : 1.f);
  scrollTween_ = Tween::To<float>(
                     Ref<Object>(view), [view] { return view->verticalNormalizedPosition(); },
                     [view](float v) { view->SetVerticalNormalizedPosition(v); }, cash ? 1.f : 0.f, kScrollSeconds)
                     .SetEase(Ease::OutBack);
}

void ShopController::CloseShop() {
  look::PlayTap();
  Ref<GameObject> self(gameObject());
  // An ad may end after the shop object is gone, so hide holds a Ref. With no ad controller it
  // runs at once; otherwise it is handed to ShowAdsFull.
  auto hide = [self] {
    if (self) self->SetActive(false);
  };
  if (IronSourceController* ads = IronSourceController::instances.get()) ads->ShowAdsFull("Shop_Back", hide);
  else hide();
}

void ShopController::ShowSetting() {
  if (!HeaderHooks::showSetting) return;
  HeaderHooks::showSetting();
  look::PlayTap();
}

void ShopController::AddMoneyAmin(int val, const std::string& type) {
  // The type is text here: "1" is cash, as the number 1 is in ShowShop, and any other text counts
  // as gems.
  HeaderUIManager::AddAndRunCurrency(val, type == "1" ? Currency::kCash : Currency::kGem, 0.75f);
}

void ShopController::Instance_onUpdateCurrencyUI() {
  if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->UpdateCurrencyUI();
}

// ---- the asset ------------------------------------------------------------------------------

namespace {
const Color kSoftInk = Color::Rgba8(170, 90, 125);
const Color kBackdrop = Color::Rgba8(253, 232, 240);
constexpr float kHeaderHeight = 150;
constexpr int kPacks = 6;
constexpr float kPackHeight = 290, kPackGap = 16;

// A box hung from its parent's top edge: x from the centre line, y down from the top.
RectTransform* TopBox(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  // Anchor and pivot are both top centre and y is negated, so a y of 166 puts the box's top edge
  // 166 under the parent's; a negative y lifts it above, as the pack badge's -14 does.
  return kit::Box(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {at.x, -at.y}, size);
}

Text* Label(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, int fontSize, Color color,
            bool bold = true) {
  return kit::AddText(TopBox(parent, name, at, size), "", fontSize, color, bold, true);
}

void SectionTitle(GameObject* parent, const std::string& name, float y, const std::string& key,
                  const std::string& fallback) {
  RectTransform* ribbon = TopBox(parent, name, {0, y}, {430, 100});
  look::Picture(ribbon, "Ribbons/ribbon_pink");
  Text* text = kit::AddText(kit::CenterBox(ribbon->gameObject(), "txtTitle", {0, 8}, {300, 50}), "", 30,
                               Color::White(), true);
  look::LanguageLabel::Attach(text, "Shop", key, fallback);
}

// A green (or grey) button with a video icon and "Free".
Button* VideoButton(GameObject* parent, const std::string& name, Vec2 at, const std::string& picture) {
  RectTransform* rt = TopBox(parent, name, at, {210, 80});
  Button* button = look::PictureButton(rt, picture);
  look::Picture(kit::CenterBox(rt->gameObject(), "icon", {-58, 4}, {56, 56}), "Icons/video");
  Text* label = kit::AddText(kit::CenterBox(rt->gameObject(), "txtFree", {28, 4}, {116, 50}), "", 28,
                                Color::White(), true);
  look::LanguageLabel::Attach(label, "Common", "txt_free", "Free");
  return button;
}

ShopElementDetails* FreeCard(GameObject* box, int index, Vec2 at) {
  RectTransform* card = TopBox(box, "free_" + std::to_string(index), at, {330, 310});
  look::Picture(card, "Panels/card_free");
  GameObject* go = card->gameObject();
  auto* details = go->AddComponent<ShopElementDetails>();
  details->dataType = ShopDataType::FREE;
  auto* adBox = go->AddComponent<WatchAdsBox>();
  // Cash and gem pictures are laid on the same spot and both handed to WatchAdsBox, because the
  // card is built before its offer's currency is known.
  adBox->iconCoin = look::Picture(TopBox(go, "iconCoin", {0, 10}, {180, 150}), "Shop/free_cash")->gameObject();
  adBox->iconGem = look::Picture(TopBox(go, "iconGem", {0, 10}, {180, 150}), "Shop/free_gem")->gameObject();
  Text* value = Label(go, "txtValue", {0, 150}, {300, 48}, 38, look::kInk);
  value->gameObject()->AddComponent<UITextCurrency>();
  details->txtValue = value;
  Text* countdown = Label(go, "txtCountdown", {0, 196}, {300, 30}, 24, kSoftInk);
  countdown->gameObject()->SetActive(false);
  adBox->txtCountdown = countdown;
  Button* watch = VideoButton(go, "btnWatch", {0, 222}, "Buttons/btn_green_small");
  Button* noAds = VideoButton(go, "btnNoAds", {0, 222}, "Buttons/btn_grey_small");
  noAds->gameObject()->SetActive(false);
  adBox->enableWatchButton = watch->gameObject();
  adBox->dissableWatchButton = noAds->gameObject();
  // The hint grows from its tail, just above the disabled button.
  RectTransform* tip = kit::Box(go, "tooltips", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -222}, {310, 120});
  look::Picture(tip, "Panels/tooltip");
  Text* tipText = kit::AddText(kit::CenterBox(tip->gameObject(), "txtTooltip", {0, 8}, {280, 90}), "", 22,
                                  look::kInk, false, true);
  look::LanguageLabel::Attach(tipText, "Shop", "txt_video_tooltip", "Videos are loading, please try later.", false);
  // The tip is hidden by its zero scale, not by being switched off; its bottom edge is at 222, the
  // top of the two video buttons.
  tip->gameObject()->transform().SetLocalScale({0, 0});
  adBox->tooltips = tip->gameObject();
  // A small cross on the card's corner takes the offer away.
  RectTransform* dismiss = kit::Box(go, "btnCloseOffer", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-22, -22}, {56, 56});
  Button* dismissButton = look::PictureButton(dismiss, "Buttons/btn_close");
  // The listeners capture a Ref and test it, so a tap that arrives after the box is destroyed does
  // nothing. The shop's other buttons follow the same pattern.
  Ref<WatchAdsBox> ref(adBox);
  dismissButton->onClick.AddListener([ref] {
    if (ref) ref->CloseShop();
  });
  watch->onClick.AddListener([ref] {
    if (ref) ref->WatchAdsClick();
  });
  noAds->onClick.AddListener([ref] {
    if (ref) ref->NoAdsClick();
  });
  return details;
}

ShopElementDetails* PackCard(GameObject* box, bool gem, int index, Vec2 at) {
  RectTransform* card = TopBox(box, "pack_" + std::to_string(index), at, {220, 290});
  look::Picture(card, "Panels/card_shop");
  GameObject* go = card->gameObject();
  auto* details = go->AddComponent<ShopElementDetails>();
  details->dataType = gem ? ShopDataType::HARD : ShopDataType::SOFT;
  // The index counts from 1 and picks the picture: a gem card with index 3 uses Shop/gem_pack_3,
  // so a further pack needs a picture of that name.
  look::Picture(TopBox(go, "icon", {0, 18}, {180, 150}),
                     std::string("Shop/") + (gem ? "gem_pack_" : "cash_pack_") + std::to_string(index));
  Text* value = Label(go, "txtValue", {0, 164}, {210, 46}, 34, look::kInk);
  value->gameObject()->AddComponent<UITextCurrency>();
  details->txtValue = value;
  RectTransform* badge = TopBox(go, "badge", {0, -14}, {216, 58});
  look::Picture(badge, "Ribbons/ribbon_rose_small");
  details->txtDescription = kit::AddText(kit::CenterBox(badge->gameObject(), "txtDescription", {0, 4}, {160, 36}),
                                            "", 21, Color::White(), true);
  badge->gameObject()->SetActive(false);
  RectTransform* buy = TopBox(go, "btnBuy", {0, 210}, {186, 72});
  Button* button = look::PictureButton(buy, "Buttons/btn_green_small");
  details->txtPrice = kit::AddText(kit::CenterBox(buy->gameObject(), "txtPrice", {0, 4}, {160, 48}), "", 30,
                                      Color::White(), true);
  Ref<ShopElementDetails> ref(details);
  button->onClick.AddListener([ref] {
    if (ref) ref->BuyProductClick();
  });
  return details;
}

// Six packs in two rows of three.
GameObject* PackGrid(GameObject* content, const std::string& name, float y, bool gem) {
  RectTransform* box = TopBox(content, name, {0, y}, {730, 2 * kPackHeight + kPackGap});
  // i % 3 - 1 gives the columns -240, 0 and 240; i / 3 is whole-number division and gives row 0 or
  // 1. For i = 4 the card is pack_5 at x 0 and y 290 + 16 = 306.
  for (int i = 0; i < kPacks; ++i)
    PackCard(box->gameObject(), gem, i + 1,
             {static_cast<float>((i % 3 - 1) * 240), static_cast<float>(i / 3 * (kPackHeight + kPackGap))});
  return box->gameObject();
}

// The popup and the dim behind it sit in the scrolling content, each on a canvas of its own
// over the currency header; ShopPopup keeps both on the middle of the view.
ShopPopup* SuccessPopup(GameObject* content, RectTransform* view) {
  auto layer = [&](const std::string& name, Vec2 size, int order) {
    RectTransform* rt = kit::Box(content, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kDesignHeight / 2}, size);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    // The orders 109 and 110 place the dim just under the popup, and both above the shop's own
    // canvas at 90.
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return rt;
  };
  RectTransform* dimRect = layer("puShopBackground", {kDesignWidth, kDesignHeight}, 109);
  Image* dim = kit::AddImage(dimRect, Color::Rgba8(40, 10, 30, 255));
  dim->raycastTarget = true;
  dim->color.a = 0;
  dimRect->gameObject()->SetActive(false);

  RectTransform* body = layer("puShop", {600, 460}, 110);
  GameObject* b = body->gameObject();
  b->SetActive(false);
  look::Picture(body, "Panels/panel_small");
  b->transform().SetLocalScale({0, 0});
  Text* title = kit::AddText(kit::Box(b, "txtTitle", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -54}, {520, 60}), "",
                                36, Color::White(), true);
  look::LanguageLabel::Attach(title, "Shop", "txt_purchase_success", "Purchase complete!");
  GameObject* coin = look::Picture(kit::CenterBox(b, "imgCoin", {0, 40}, {200, 167}), "Shop/cash_pack_4")->gameObject();
  GameObject* gem = look::Picture(kit::CenterBox(b, "imgDiamond", {0, 40}, {200, 167}), "Shop/gem_pack_4")->gameObject();
  Text* received = kit::AddText(kit::CenterBox(b, "txtReceived", {0, -82}, {520, 80}), "", 32, look::kInk, true, true);
  RectTransform* close = kit::CenterBox(b, "btnClose", {0, -170}, {220, 84});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_green_small");
  look::AddCallToActionPulse(close->gameObject());
  Text* ok = kit::AddText(kit::CenterBox(close->gameObject(), "txtOk", {0, 4}, {180, 50}), "", 32,
                             Color::White(), true);
  look::LanguageLabel::Attach(ok, "Common", "txt_ok", "OK");
  // The component sits on the object it shows, which is still switched off, so its fields are set
  // before it can wake.
  auto* popup = b->AddComponent<ShopPopup>();
  popup->background = dim;
  popup->puMain = b;
  popup->popup = b;
  popup->imgCoin = coin;
  popup->imgDiamond = gem;
  popup->txtTitle = title;
  popup->txtReceived = received;
  popup->view = view;
  Ref<ShopPopup> ref(popup);
  closeButton->onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  return popup;
}
}  // namespace

void ShopController::RegisterPrefab() {
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) { return Build(parent); });
}

GameObject* ShopController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("Shop", parent);
  // Built switched off: the header's first open wakes it.
  root->SetActive(false);
  RectTransform* rootRect = kit::MakeCanvas(root, 90)->GetComponent<RectTransform>();
  rootRect->Stretch();

  Image* bg = kit::AddImage(kit::FullBox(root, "background"), kBackdrop);
  bg->raycastTarget = true;  // the map behind takes no taps
  bg->color.a = 0;

  // The content scrolls under the header; its first 150 units sit behind the bar.
  const float grid = 2 * kPackHeight + kPackGap;
  // The column adds up from the top: grid 596, freeY 166, cashTitleY 586, coinY 690, gemTitleY
  // 1296, gemY 1400 and height 2026. Later values build on earlier ones, so a taller pack card
  // pushes the gem section down and lengthens the scroll.
  const float freeY = kHeaderHeight + 16, cashTitleY = freeY + 420, coinY = cashTitleY + 104;
  const float gemTitleY = coinY + grid + 10, gemY = gemTitleY + 104, height = gemY + grid + 30;
  // Anchored to both top corners with width 0, so it is as wide as the root; only the height is
  // fixed.
  RectTransform* content = kit::Box(root, "contentPanel", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
  GameObject* c = content->gameObject();

  RectTransform* ads = TopBox(c, "adsBox", {0, freeY}, {730, 412});
  // The title has to be the first child: FillFromCatalogue reads this box from child 1, and a card
  // put first would be left out.
  SectionTitle(ads->gameObject(), "title", 0, "txt_free_offers", "Free gifts");
  FreeCard(ads->gameObject(), 1, {-178, 102});
  FreeCard(ads->gameObject(), 2, {178, 102});
  SectionTitle(c, "cashTitle", cashTitleY, "txt_cash_packs", "Cash packs");
  GameObject* coins = PackGrid(c, "coinBox", coinY, false);
  // Build looks this title up by name at the end to set diamondArea, so both spellings must agree.
  SectionTitle(c, "diamondArea", gemTitleY, "txt_gem_packs", "Gem packs");
  GameObject* gems = PackGrid(c, "gemBox", gemY, true);

  auto* scroller = root->AddComponent<ScrollRect>();
  scroller->content = content;
  scroller->vertical = true;
  scroller->horizontal = false;
  ShopPopup* popup = SuccessPopup(c, rootRect);

  // Its own way out and to the settings, where no header is there to give them.
  RectTransform* barRect = kit::Box(root, "shopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
  kit::AddImage(kit::FullBox(barRect->gameObject(), "bg"), kBackdrop)->raycastTarget = true;
  Button* closeShop = look::PictureButton(
      kit::Box(barRect->gameObject(), "btnShopClose", {0, 1}, {0, 1}, {0.5f, 0.5f}, {62, -66}, {88, 88}), "Buttons/btn_close");
  Button* setting = look::PictureButton(
      kit::Box(barRect->gameObject(), "btnShopSetting", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -66}, {92, 92}),
      "Buttons/btn_settings");
  // ShowShop decides at each opening whether the bar is needed.
  barRect->gameObject()->SetActive(false);

  // Added while the root is off, so Awake and Start run later, when the fields below have been
  // set.
  auto* controller = root->AddComponent<ShopController>();
  controller->shopBar = barRect->gameObject();
  Ref<ShopController> self(controller);
  closeShop->onClick.AddListener([self] {
    if (self) self->CloseShop();
  });
  setting->onClick.AddListener([self] {
    if (self) self->ShowSetting();
  });
  controller->background = bg;
  controller->coinBox = coins;
  controller->adsBox = ads->gameObject();
  controller->gemBox = gems;
  controller->scroll = scroller;
  controller->puShop = popup;
  controller->contentPanel = c;
  controller->diamondArea = c->Find("diamondArea");
  // Awake does not run while the root is off, so this shop has not yet set instance or the other
  // hooks. activateShop therefore holds the root itself and can wake it; the Ref makes the hook do
  // nothing once the root is destroyed.
  Ref<GameObject> kept(root);
  built_ = kept;
  HeaderHooks::activateShop = [kept] {
    if (kept) kept->SetActive(true);
  };
  return root;
}
