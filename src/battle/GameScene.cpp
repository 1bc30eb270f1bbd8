/*
 * Builds the dress-up match scene entirely in code and gives test scripts commands to enter it and
 * check it. BuildGameScene, registered under the name "Game", makes the world, then the bars,
 * buttons, shops and popups. The builders hand back pointers, which it stores in UiGameController,
 * RyShopController and TopicController before binding the buttons to them. Sliding panels are
 * created at their hidden offsets, and popups are created switched off or shrunk to nothing, so
 * the controllers decide what appears. The commands write the topic, level and rival into static
 * state before the scene loads, and they report through a string that is empty on success.
 */
#include "battle/GameScene.h"

#include <cmath>

#include "battle/BattleScene.h"
#include "battle/EndGameController.h"
#include "battle/PanelFinalBattleResult.h"
#include "battle/PanelWaitOpponent.h"
#include "battle/RivalInfo.h"
#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/EventDispatcher.h"
#include "core/FactorTypesController.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "core/MyLocalVariable.h"
#include "core/SimpleNoticePopup.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "core/WhiteCloudScene.h"
#include "dressup/BgTopicController.h"
#include "dressup/ConfettiController.h"
#include "dressup/DressupPopups.h"
#include "dressup/GameCameraController.h"
#include "dressup/ItemThumbController.h"
#include "dressup/PuInfo.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyShopController.h"
#include "dressup/ShopItemController.h"
#include "dressup/TopicController.h"
#include "dressup/TutorialController.h"
#include "dressup/UiGameController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"
#include "services/UIBanerSize.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
// ---- small builders ------------------------------------------------------------------------
// A picture button with a label over it.
Button* LabelButton(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& picture,
                    const std::string& table, const std::string& key, const std::string& fallback, int fontSize = 34) {
  RectTransform* rt = kit::CenterBox(parent, name, at, size);
  Button* b = look::PictureButton(rt, picture);
  // The label box is 40 narrower and 30 lower than the button and sits 5 above its centre; a 300
  // by 109 button gets a 260 by 79 label.
  look::FallbackLabel(kit::CenterBox(rt->gameObject(), "label", {0, 5}, {size.x - 40, size.y - 30}), fontSize,
                      Color::White(), table, key, fallback);
  return b;
}

// A scroll view over a virtualized grid; the cells go under its "Content".
VirtualGrid* MakeGrid(RectTransform* rt, Axis axis, Vec2 cell, Vec2 spacing, int lines, Padding padding) {
  GameObject* go = rt->gameObject();
  // The clear image draws nothing, but it gives raycasts something to hit in the gaps between
  // cells.
  Image* hit = kit::AddImage(rt, Color::Clear());
  hit->raycastTarget = true;  // drags start anywhere in the view
  // Clips the cells that have scrolled past the edges of the view.
  go->AddComponent<RectMask2D>();
  auto* scroll = go->AddComponent<ScrollRect>();
  // One axis is on and the other off, so the view scrolls along the same axis as the grid lays out
  // its cells.
  scroll->horizontal = axis == Axis::Horizontal;
  scroll->vertical = axis == Axis::Vertical;
  RectTransform* content = RectOf(GameObject::Create("Content", go));
  scroll->content = content;
  scroll->viewport = rt;
  auto* grid = go->AddComponent<VirtualGrid>();
  grid->axis = axis;
  grid->cellSize = cell;
  grid->spacing = spacing;
  // Counts the cells across the scrolling direction: 2 means two columns in a vertical grid and
  // two rows in a horizontal one.
  grid->lines = lines;
  grid->padding = padding;
  return grid;
}

// What a bar builder hands back to BuildGameScene for wiring. The canvas and panel go to
// UiGameController, the tabs to TopicController.
struct Bar {
  Canvas* canvas;
  RectTransform* panel;
  RyFashionCategoriesController* tabs;
  // Stays null for the make-up bar, whose builder fills the first three members; check it before
  // using it on a bar of unknown kind.
  RectTransform* gotoMakeup = nullptr;
};

// The dress bar: a column of tabs over the go-to-make-up button and a grid of two thumbnails a
// row, at the right edge. The button rides on the panel, so it leaves with it.
Bar BuildDressBar(GameObject* ui) {
  GameObject* root = GameObject::Create("DressBar", ui);
  Canvas* canvas = kit::MakeCanvas(root, 10);
  // Anchored to the right edge over the full height. The -260 is relative to the parent's height
  // and the centre sits 20 low, which leaves 150 free at the top and 110 at the bottom. The x is
  // the hidden position.
  RectTransform* panel = kit::Box(root, "Panel", {1, 0}, {1, 1}, {1, 0.5f},
                                  {UiGameController::kDressHiddenX, -20}, {352, -260});
  look::Picture(kit::FullBox(panel->gameObject(), "bg"), "Panels/bar_dress")->preserveAspect = false;

  // The tabs stop above the button's corner. The view reaches past the panel's edge so the
  // selected tab, which sticks out towards the model, is not cut.
  RectTransform* tabsRt = kit::Box(panel->gameObject(), "Tabs", {0, 0}, {0, 1}, {0, 0.5f}, {-14, 66}, {132, -160});
  // The view starts 14 outside the panel and the left padding is 24, so an unselected tab starts
  // 10 inside the panel and the difference is left for the one that sticks out.
  VirtualGrid* tabGrid = MakeGrid(tabsRt, Axis::Vertical, {104, 100}, {0, 6}, 1, {24, 0, 4, 4});
  auto* tabs = tabsRt->gameObject()->AddComponent<RyFashionCategoriesController>();
  // The same component serves both bars; this flag is what tells the dress tabs from the make-up
  // tabs.
  tabs->IsDressUpCategoriesController = true;
  tabs->Attach(tabGrid);

  RectTransform* thumbsRt = kit::FullBox(panel->gameObject(), "Thumbs");
  // The margins are left, bottom, right, top. The 352 panel less 124 and 14 leaves 214, exactly
  // two 104 cells and the gap of 6, so a change to the panel width, cell or spacing has to keep
  // this sum.
  thumbsRt->Stretch(124, 14, 14, 14);
  VirtualGrid* thumbGrid = MakeGrid(thumbsRt, Axis::Vertical, {104, 122}, {6, 8}, 2, {0, 0, 4, 4});
  auto* thumbs = thumbsRt->gameObject()->AddComponent<ItemThumbController>();
  thumbs->isDressThumbs = true;
  thumbs->Attach(thumbGrid);
  // Ties the tabs to the thumbnails of their own bar; each bar has its own pair.
  tabs->itemThumbController = thumbs;

  // Centred 74 above the panel's bottom and 116 tall, the button reaches up to 132, while the tab
  // view begins at 146. Making the button larger or moving it up eats into that gap of 14.
  RectTransform* makeUp =
      kit::Box(panel->gameObject(), "btnGotoMakeup", {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 74}, {116, 116});
  look::PictureButton(makeUp, "Buttons/btn_makeup");
  return {canvas, panel, tabs, makeUp};
}

// The make-up bar: a row of tabs over a two-row grid that scrolls sideways, at the bottom.
Bar BuildMakeUpBar(GameObject* ui) {
  GameObject* root = GameObject::Create("MakeUpBar", ui);
  Canvas* canvas = kit::MakeCanvas(root, 10);
  // Anchored along the whole bottom edge, 400 tall, and created at its hidden height.
  // BuildMakeUpShop leaves the same 400 free, so the two numbers must change together.
  RectTransform* panel =
      kit::Box(root, "Panel", {0, 0}, {1, 0}, {0.5f, 0}, {0, UiGameController::kMakeUpHiddenY}, {0, 400});
  look::Picture(kit::FullBox(panel->gameObject(), "bg"), "Panels/bar_makeup")->preserveAspect = false;

  // Room above the cells for the ticks, which sit on the tabs' top edge.
  RectTransform* tabsRt = kit::Box(panel->gameObject(), "Tabs", {0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {-24, 134});
  // The 10 of top padding and the 124 cell fill the 134 view exactly.
  VirtualGrid* tabGrid = MakeGrid(tabsRt, Axis::Horizontal, {140, 124}, {6, 0}, 1, {4, 4, 10, 0});
  auto* tabs = tabsRt->gameObject()->AddComponent<RyFashionCategoriesController>();
  tabs->IsDressUpCategoriesController = false;
  tabs->Attach(tabGrid);

  RectTransform* thumbsRt = kit::FullBox(panel->gameObject(), "Thumbs");
  // The 400 panel less 10 below and 140 above leaves 250, which is two rows of 122 and the gap of
  // 6. The 140 also clears the tab view, which ends 136 below the panel's top.
  thumbsRt->Stretch(14, 10, 14, 140);
  VirtualGrid* thumbGrid = MakeGrid(thumbsRt, Axis::Horizontal, {104, 122}, {10, 6}, 2, {4, 4, 0, 0});
  auto* thumbs = thumbsRt->gameObject()->AddComponent<ItemThumbController>();
  thumbs->isDressThumbs = false;
  thumbs->Attach(thumbGrid);
  tabs->itemThumbController = thumbs;
  // The scene starts on the dress bar, so this canvas is switched off. The objects under it stay
  // active, and UiGameController receives the canvas to switch it on.
  canvas->SetEnabled(false);
  return {canvas, panel, tabs};
}

// ---- the screen's buttons ------------------------------------------------------------------
struct ScreenButtons {
  // The roots of the screen's buttons, not the Button components; BuildGameScene fetches those
  // with GetComponent when it binds the taps.
  RectTransform *exit, *info, *review, *backDress, *backPreview, *submit;
};

// Places the buttons and binds none of them, because their handlers belong to controllers that are
// created later. The exit button stands at its final place, while the other five start at the
// hidden offsets of UiGameController.
ScreenButtons BuildButtons(GameObject* ui) {
  GameObject* root = GameObject::Create("Buttons", ui);
  // The sort orders stack the screen: bars at 10, these buttons at 20, shops at 30 and popups at
  // 70.
  kit::MakeCanvas(root, 20);
  ScreenButtons b{};
  b.exit = kit::Box(root, "btnExit", {0, 1}, {0, 1}, {0.5f, 0.5f}, {70, -226}, {112, 112});
  look::PictureButton(b.exit, "Buttons/btn_home");
  // A round tab that sticks out of the left edge.
  b.info = kit::Box(root, "btnInfoTask", {0, 1}, {0, 1}, {0, 0.5f}, {UiGameController::kInfoHiddenX, -356}, {126, 104});
  look::PictureButton(b.info, "Buttons/btn_round_teal");
  look::Picture(b.info->gameObject(), "icon", {6, 3}, {66, 66}, "Icons/info");
  b.review =
      kit::Box(root, "btnReview", {0, 0}, {0, 0}, {0.5f, 0.5f}, {90, UiGameController::kReviewHiddenY}, {130, 130});
  look::PictureButton(b.review, "Buttons/btn_preview");
  b.backDress = kit::Box(root, "btnBackDressUp", {0, 0}, {0, 0}, {0, 0.5f}, {UiGameController::kBackDressHiddenX, 486},
                         {150, 130});
  look::PictureButton(b.backDress, "Buttons/btn_dress");
  b.backPreview = kit::Box(root, "btnBackPreview", {0, 0}, {0, 0}, {0, 0.5f},
                           {UiGameController::kBackPreviewHiddenX, 103}, {150, 130});
  look::PictureButton(b.backPreview, "Buttons/btn_back");
  b.submit = kit::Box(root, "btnSubmit", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {60, UiGameController::kSubmitHiddenY},
                      {320, 116});
  look::PictureButton(b.submit, "Buttons/btn_green");
  look::FallbackLabel(kit::CenterBox(b.submit->gameObject(), "label", {0, 6}, {260, 72}), 40, Color::White(), "Game",
                      "txt_submit", "Show off!");
  return b;
}

// ---- the item shop -------------------------------------------------------------------------
// The card of a buy-or-rent panel: the price sentence, one purchase button per currency (one
// shows) and the rent button.
void BuildShopCard(GameObject* card, ShopItemController* shop) {
  // Both shops share this card. The pointers stored in the shop are what it uses to fill in prices
  // and choose what shows, so a widget added here has to be stored there as well if the shop is to
  // change it.
  look::Picture(RectOf(card), "Panels/panel_small")->raycastTarget = true;  // taps stop here
  GameObject* lable = kit::CenterBox(card, "ShopLableItemPrice", {0, 58}, {350, 64})->gameObject();
  auto* price = lable->AddComponent<ShopLableItemPrice>();
  Text* sentence = kit::AddText(kit::CenterBox(lable, "txtLable", {24, 0}, {290, 60}), "", 32, look::kInk, true, false);
  price->txtLable = sentence;
  // The cash and gem icons share one spot, so one of them has to be hidden for the price to read
  // properly.
  price->iconCash = look::Picture(lable, "iconCash", {-148, 0}, {54, 54}, "Icons/cash")->gameObject();
  price->iconGem = look::Picture(lable, "iconGem", {-148, 0}, {54, 54}, "Icons/gem")->gameObject();
  shop->shopLableItemPrice = price;

  // Both purchase buttons are built at the same place and size. The price text comes back through
  // the pointer argument, because the return value is already taken by the button.
  auto purchase = [card](const char* name, const char* picture, const char* icon, Text** priceText) {
    RectTransform* rt = kit::CenterBox(card, name, {-92, -46}, {176, 72});
    Button* b = look::PictureButton(rt, picture);
    look::Picture(rt->gameObject(), "icon", {-46, 3}, {46, 46}, icon);
    *priceText = kit::AddText(kit::CenterBox(rt->gameObject(), "txtPrice", {20, 4}, {96, 50}), "0", 32,
                              Color::White(), true, false);
    return b;
  };
  Text* coinText = nullptr;
  Text* gemText = nullptr;
  Button* coin = purchase("panelShopItemCoin", "Buttons/btn_green_small", "Icons/cash", &coinText);
  Button* gem = purchase("panelShopItemGem", "Buttons/btn_pink_small", "Icons/gem", &gemText);
  shop->panelShopItemCoin = coin->gameObject();
  shop->panelShopItemGem = gem->gameObject();
  shop->txt_btn_price_coin = coinText;
  shop->txt_btn_price_gem = gemText;
  RectTransform* rent = kit::CenterBox(card, "btnRent", {92, -46}, {176, 72});
  Button* rentButton = look::PictureButton(rent, "Buttons/btn_teal_small");
  look::Picture(rent->gameObject(), "icon", {-50, 3}, {48, 48}, "Icons/video");
  look::FallbackLabel(kit::CenterBox(rent->gameObject(), "label", {20, 4}, {100, 50}), 30, Color::White(), "Game",
                      "txt_rent", "Rent");
  look::Picture(card, "timer", {60, -104}, {30, 30}, "Icons/timer");
  kit::AddText(kit::CenterBox(card, "txtHours", {104, -104}, {60, 30}), "12h", 22, look::kInk, true, false);
  // Both currency buttons call the same method without saying which was tapped, so the currency
  // has to come from the shop's own state.
  kit::Bind(coin, shop, &ShopItemController::BuyItem);
  kit::Bind(gem, shop, &ShopItemController::BuyItem);
  kit::Bind(rentButton, shop, &ShopItemController::RentItem);
}

// The pivot is at the panel's top edge, so its y is the height of that top. Open at 560 and 298
// tall, the panel reaches down to 262 above the screen's bottom.
ShopItemController* BuildDressShop(GameObject* ui) {
  GameObject* root = GameObject::Create("ShopDress", ui);
  kit::MakeCanvas(root, 30);
  auto* shop = root->AddComponent<ShopItemController>();
  shop->shopType = ShopType::DressUp;
  // Under the screen while closed; open, its top stands 560 above the bottom edge.
  RectTransform* panel = kit::Box(root, "panelShop", {0, 0}, {0, 0}, {0.5f, 1},
                                  {200, ShopItemController::kDressClosedY}, {390, 298});
  BuildShopCard(panel->gameObject(), shop);
  shop->panelShop = panel;
  // A closed shop is inactive as well as off screen, so opening it takes both switching it on and
  // moving it.
  panel->gameObject()->SetActive(false);
  return shop;
}

// Unlike the dress shop, this one does not slide in from below: its card stands still at zero
// alpha over a mask that also starts clear, and both are handed to the shop so that it can show
// them.
ShopItemController* BuildMakeUpShop(GameObject* ui) {
  GameObject* root = GameObject::Create("ShopMakeUp", ui);
  kit::MakeCanvas(root, 30);
  auto* shop = root->AddComponent<ShopItemController>();
  shop->shopType = ShopType::MakeUp;
  // Over everything above the make-up bar, which stays in reach.
  RectTransform* panel = kit::FullBox(root, "panelShop");
  panel->Stretch(0, 400, 0, 0);
  Image* mask = kit::Dim(panel->gameObject(), "maskMakeUpShop", look::kDimGame.WithAlpha(0));
  auto* maskButton = mask->gameObject()->AddComponent<Button>();
  // Without this a press would tint the whole dim, since the mask is itself the button.
  maskButton->transition = Transition::None;
  // The listener holds a checked reference instead of a raw pointer, so a tap that comes after the
  // shop is gone does nothing.
  Ref<ShopItemController> ref(shop);
  maskButton->onClick.AddListener([ref] {
    if (ref) ref->CloseShopItem(false);
  });
  RectTransform* content = kit::CenterBox(panel->gameObject(), "content", {0, -60}, {390, 298});
  // A single group alpha covers the card with all its pictures and texts, so they can appear
  // together.
  auto* group = content->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  BuildShopCard(content->gameObject(), shop);
  shop->panelShop = panel;
  shop->maskMakeUpShop = mask;
  shop->shopMakeUpcontent = group;
  panel->gameObject()->SetActive(false);
  return shop;
}

// ---- popups --------------------------------------------------------------------------------
PuInfo* BuildTaskPopup(GameObject* popups) {
  GameObject* root = kit::FullBox(popups, "PuInfo")->gameObject();
  Image* mask = kit::Dim(root, "mask", look::kDimGame.WithAlpha(0));
  // The mask and the main part are switched off separately and the root stays active, so showing
  // the popup means switching on both.
  mask->gameObject()->SetActive(false);
  RectTransform* main = kit::FullBox(root, "main");
  // Must stay the first child of main: OpenGameCommand takes child 0 as the body and waits for its
  // scale to reach full size.
  GameObject* body = kit::CenterBox(main->gameObject(), "body", {0, 40}, {640, 760})->gameObject();
  // Starts at zero scale so the popup can spring open; switching main on is not enough to make the
  // body visible.
  body->transform().SetLocalScale({0, 0});
  look::Picture(RectOf(body), "Panels/panel_medium")->raycastTarget = true;
  look::Picture(body, "ribbon", {0, 352}, {430, 100}, "Ribbons/ribbon_pink");
  Text* uiLevel = kit::AddText(kit::CenterBox(body, "txtUiLevel", {0, 362}, {300, 60}), "", 40, Color::White(), true);
  Image* cover = kit::AddImage(kit::CenterBox(body, "imgCover", {0, 124}, {560, 320}), Color::White());
  cover->raycastTarget = false;
  look::Picture(body, "levelBadge", {-214, 258}, {122, 46}, "Panels/score_box");
  Text* level = kit::AddText(kit::CenterBox(body, "txtLevel", {-214, 258}, {110, 40}), "", 26, look::kInk, true);
  Text* title = kit::AddText(kit::CenterBox(body, "txtTitle", {0, -84}, {580, 60}), "", 36, look::kInk, true, false);
  Text* description = kit::AddText(kit::CenterBox(body, "txtDescription", {0, -196}, {560, 150}), "", 28,
                                   Color::Rgba8(110, 60, 80), false, true);
  RectTransform* close = kit::CenterBox(body, "btnClose", {278, 350}, {92, 92});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_close");
  main->gameObject()->SetActive(false);
  // The level being played is fixed for the scene; these keep it worded in the current language.
  for (Text* t : {uiLevel, level}) {
    auto* var = t->gameObject()->AddComponent<MyLocalVariable>();
    var->varName = "level";
    var->localizedString = {"Common", "txt_lv_x"};
  }
  // Other code reaches this popup through PuInfo::instances, as the info button and
  // OpenGameCommand do; BuildGameScene drops the returned pointer.
  auto* info = root->AddComponent<PuInfo>();
  info->txtUiLevel = uiLevel;
  info->txtLevel = level;
  info->imgCover = cover;
  info->txtTitle = title;
  info->txtDescription = description;
  info->main = main;
  info->mask = mask;
  info->btnClose = close;
  kit::Bind(closeButton, info, &PuInfo::Close);
  return info;
}

// The dim and card every small popup stands on.
GameObject* PopupCard(GameObject* root, const std::string& icon) {
  // Makes the card but no dim. Callers add their dim to the root first, since later siblings draw
  // on top and a dim added afterwards would cover the card.
  GameObject* card = kit::CenterBox(root, "card", {0, 60}, {600, 460})->gameObject();
  look::Picture(RectOf(card), "Panels/panel_small")->raycastTarget = true;
  look::Picture(card, "icon", {0, 104}, {132, 132}, icon);
  return card;
}

PUNoDressup* BuildNoDressup(GameObject* popups) {
  GameObject* root = kit::FullBox(popups, "PUNoDressup")->gameObject();
  kit::Dim(root, "dim", look::kDimGame.WithAlpha(0.75f));
  GameObject* card = PopupCard(root, "Icons/hanger");
  look::FallbackLabel(kit::CenterBox(card, "txtNotice", {0, -6}, {520, 70}), 36, look::kInk, "Game", "txt_not_ready",
                      "Finish the outfit first!");
  Button* back = LabelButton(card, "btnBackToDressup", {0, -136}, {300, 109}, "Buttons/btn_pink", "Game", "txt_dress_up",
                             "Dress up");
  look::AddCallToActionPulse(back->gameObject());
  auto* popup = root->AddComponent<PUNoDressup>();
  kit::Bind(back, popup, &PUNoDressup::BackToDressup);
  // The dim and card are built at full strength, so switching the root on is enough to show this
  // popup.
  root->SetActive(false);
  return popup;
}

PUNoMakeup* BuildNoMakeup(GameObject* popups) {
  GameObject* root = kit::FullBox(popups, "PUNoMakeup")->gameObject();
  Image* dim = kit::Dim(root, "dim", look::kDimGame.WithAlpha(0));
  // With the dim off and the card at zero scale, switching the root on shows nothing by itself.
  // PUNoMakeup has to bring both in, through background and puMain.
  dim->gameObject()->SetActive(false);
  GameObject* card = PopupCard(root, "Icons/lipstick");
  card->transform().SetLocalScale({0, 0});
  Text* notice = kit::AddText(kit::CenterBox(card, "txtNotice", {0, -14}, {520, 96}), "", 32, look::kInk, true, true);
  look::LanguageLabel::Attach(notice, "Game", "txt_no_makeup", "No make-up yet! Show off anyway?", false);
  Button* makeUp = LabelButton(card, "btnMakeup", {-132, -140}, {230, 94}, "Buttons/btn_pink_small", "Game",
                               "txt_make_up", "Make-up", 30);
  look::AddCallToActionPulse(makeUp->gameObject());
  Button* submit = LabelButton(card, "btnQuickSubmit", {132, -140}, {230, 94}, "Buttons/btn_green_small", "Game",
                               "txt_submit", "Show off!", 30);
  // The root is switched off before the component is added, so the component joins an inactive
  // object and has its fields before the popup is first switched on.
  root->SetActive(false);
  auto* popup = root->AddComponent<PUNoMakeup>();
  popup->background = dim;
  popup->puMain = card;
  kit::Bind(makeUp, popup, &PUNoMakeup::MakeupClick);
  kit::Bind(submit, popup, &PUNoMakeup::Submit);
  return popup;
}

PUPermission* BuildPermission(GameObject* popups) {
  GameObject* root = kit::FullBox(popups, "PUPermission")->gameObject();
  kit::Dim(root, "dim", look::kDimGame.WithAlpha(0.75f));
  GameObject* card = PopupCard(root, "Icons/photo");
  Text* notice = kit::AddText(kit::CenterBox(card, "txtNotice", {0, -14}, {520, 96}), "", 30, look::kInk, true, true);
  look::LanguageLabel::Attach(notice, "Game", "txt_photo_permission", "Allow access to photos to save your look.",
                              false);
  Button* settings = LabelButton(card, "btnGotoSetting", {0, -140}, {300, 109}, "Buttons/btn_teal", "Common",
                                 "txt_settings", "Settings");
  look::AddCallToActionPulse(settings->gameObject());
  Button* close = look::PictureButton(kit::CenterBox(card, "btnClose", {266, 196}, {84, 84}), "Buttons/btn_close");
  auto* popup = root->AddComponent<PUPermission>();
  kit::Bind(settings, popup, &PUPermission::GotoSetting);
  kit::Bind(close, popup, &PUPermission::Close);
  root->SetActive(false);
  return popup;
}

GameObject* BuildTaskInfoPanel(GameObject* popups) {
  GameObject* root = kit::FullBox(popups, "PanelTaskInfo")->gameObject();
  // Switched off before anything is built under it, so the panel component and its fields are in
  // place before the first activation.
  root->SetActive(false);
  kit::Dim(root, "dim", look::kDimGame.WithAlpha(0.75f));
  GameObject* card = kit::CenterBox(root, "card", {0, 0}, {640, 760})->gameObject();
  look::Picture(RectOf(card), "Panels/panel_medium")->raycastTarget = true;
  auto* panel = root->AddComponent<PanelTaskInfo>();
  panel->txtLevelName = look::FallbackLabel(kit::CenterBox(card, "txtLevelName", {0, 330}, {500, 60}), 38,
                                            Color::White(), "Game", "txt_task", "Task");
  panel->thumb_img = look::Picture(card, "thumb_img", {0, 150}, {560, 320}, "Icons/hanger");
  panel->txtLevelRequire = kit::AddText(kit::CenterBox(card, "txtLevelRequire", {0, -40}, {560, 50}), "", 28,
                                        look::kInk, true);
  RectTransform* view = kit::CenterBox(card, "scrollRect", {0, -200}, {560, 240});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Anchored and pivoted at the top, so a taller content grows downwards and the text keeps its
  // first line in view. It starts at 240, the height of the view, which leaves nothing to scroll
  // until it is made taller.
  RectTransform* content = kit::Box(view->gameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240});
  scroll->content = content;
  scroll->viewport = view;
  panel->txtContent = kit::AddText(kit::FullBox(content->gameObject(), "txtContent"), "", 28, look::kInk, false, true);
  panel->scrollRect = scroll;
  panel->content = content;
  return root;
}

GameObject* BuildCaptureSuccess(GameObject* popups) {
  GameObject* root = kit::CenterBox(popups, "puCaptureSuccess", {0, -320}, {520, 100})->gameObject();
  // The notice takes no taps and has no dim behind it, so the screen below stays usable while it
  // shows. It has no close button either; whoever shows it has to hide it.
  look::Picture(RectOf(root), "Panels/card")->raycastTarget = false;
  look::FallbackLabel(kit::CenterBox(root, "txtSaved", {0, 2}, {460, 60}), 34, look::kInk, "Game", "txt_photo_saved",
                      "Photo saved!");
  root->SetActive(false);
  return root;
}

// ---- the scene -----------------------------------------------------------------------------
void BuildGameScene(Scene&) {
  // Holds what the camera looks at, apart from the UI root. The battle screen and the match
  // controller both receive it.
  GameObject* world = GameObject::Create("GameWorld");
  GameObject* camObj = GameObject::Create("Main Camera", world);
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->orthographicSize = GameCameraController::kDressSize;
  cam->backgroundColor = Color::Rgba8(244, 239, 233);
  camObj->transform().SetLocalPosition(GameCameraController::StartPosFor(ModelType::Bride));
  // Set after the position, so kCameraZ is the depth that stands whatever the start position
  // holds.
  camObj->transform().SetLocalZ(GameCameraController::kCameraZ);
  auto* camera = camObj->AddComponent<GameCameraController>();
  camera->mainCamera = cam;
  // The backgrounds are drawn to fill every view the camera takes, centred near the model.
  GameObject* bg = BgTopicController::Build(world);
  bg->transform().SetLocalPosition({0.5f, 0.33f});
  GameObject* model = RyFashionModelController::Build(world, "Model");
  ConfettiController::Build(world);
  EndGameController::Build(world);

  GameObject* ui = GameObject::Create("GameUI");
  RectOf(ui)->Stretch();
  Bar dress = BuildDressBar(ui);
  Bar makeUp = BuildMakeUpBar(ui);
  ScreenButtons buttons = BuildButtons(ui);
  ShopItemController* dressShop = BuildDressShop(ui);
  ShopItemController* makeUpShop = BuildMakeUpShop(ui);
  GameObject* popups = GameObject::Create("Popups", ui);
  // The popups share one canvas, so their order of creation decides which draws on top: the task
  // popup, built last, covers the others.
  kit::MakeCanvas(popups, 70);
  PUNoDressup* noDressup = BuildNoDressup(popups);
  PUNoMakeup* noMakeup = BuildNoMakeup(popups);
  PUPermission* permission = BuildPermission(popups);
  GameObject* taskInfo = BuildTaskInfoPanel(popups);
  GameObject* captured = BuildCaptureSuccess(popups);
  BuildTaskPopup(popups);

  auto* hub = ui->AddComponent<RyShopController>();
  hub->shopDressController = dressShop;
  hub->shopMakeUpController = makeUpShop;
  // The controller knows the screen through these fields alone as far as the wiring here goes. A
  // new panel or button has to be assigned here too, or its field keeps its default.
  auto* screen = ui->AddComponent<UiGameController>();
  screen->panelDressUp = dress.panel;
  screen->panelDressUppParentCanvas = dress.canvas;
  screen->panelMakeUp = makeUp.panel;
  screen->panelMakeUpParentCanvas = makeUp.canvas;
  screen->btnGotoMakeup = dress.gotoMakeup;
  screen->btnExit = buttons.exit;
  screen->btnInfoTask = buttons.info;
  screen->btnReview = buttons.review;
  screen->btnBackDressUp = buttons.backDress;
  screen->btnBackPreview = buttons.backPreview;
  screen->btnSubmit = buttons.submit;
  screen->pUNoDressup = noDressup;
  screen->pUNoMakeup = noMakeup;
  screen->pUPermission = permission;
  screen->panelTaskInfo = taskInfo;
  screen->puCaptureSuccess = captured;
  // Built after the popups, with both roots at hand because the battle screen is given the UI and
  // the world.
  battle::BattleScreen battleScreen = battle::BuildBattleScreen(ui, world);
  screen->panelWaitOpponent = battleScreen.panelWaitOpponent;
  screen->panelFinalBattleResult = battleScreen.panelFinalBattleResult;
  // The preview buttons change what the screen shows and go to the screen controller; the buttons
  // that change the match itself go to TopicController below.
  kit::Bind(buttons.review->GetComponent<Button>(), screen, &UiGameController::ShowPrivewScreen);
  kit::Bind(buttons.backPreview->GetComponent<Button>(), screen, &UiGameController::BackPreviewScreen);

  GameObject* matchObj = GameObject::Create("TopicController");
  // Added before TopicController, so the dispatcher is already on the object when the match
  // controller joins it.
  matchObj->AddComponent<EventDispatcher>();
  auto* match = matchObj->AddComponent<TopicController>();
  match->gameScene = world;
  match->modelController = model->GetComponent<RyFashionModelController>();
  match->dressCategoriesController = dress.tabs;
  match->makeUpCategoriesController = makeUp.tabs;
  // The go-to-make-up and back-to-dress buttons call the same method without an argument, so the
  // direction has to follow from the current game state.
  kit::Bind(dress.gotoMakeup->GetComponent<Button>(), match, &TopicController::ChangeGameState);
  kit::Bind(buttons.backDress->GetComponent<Button>(), match, &TopicController::ChangeGameState);
  kit::Bind(buttons.exit->GetComponent<Button>(), match, &TopicController::BackToHome);
  // Submit needs an argument, so it is bound through a lambda, and the reference is checked in
  // case the match is gone by the time of the tap.
  Ref<TopicController> matchRef(match);
  buttons.submit->GetComponent<Button>()->onClick.AddListener([matchRef] {
    if (matchRef) matchRef->Submit(false);
  });
  buttons.info->GetComponent<Button>()->onClick.AddListener([] {
    // Looked up at the moment of the tap rather than captured, so a missing popup makes the tap do
    // nothing.
    if (PuInfo* info = PuInfo::instances.get()) info->ShowTaskInfo();
  });

  UIBanerSize::Build(nullptr);
  // Holds taps back while the result panel counts the reward in.
  UICanvasMask::Build();

  // The currency header, with its back button shown while dressing.
  if (GameObject* header = Scenes().Instantiate(coreui::kHeaderAddress)) {
    // The search includes inactive children. Everything in this block, the lock list too, depends
    // on the header having been instantiated.
    HeaderUIManager* bar = header->GetComponentInChildren<HeaderUIManager>(true);
    if (GameObject* back = bar ? bar->btnBackToMap.get() : nullptr) {
      back->SetActive(true);
      // Leaves the match the same way as the exit button does, through BackToHome.
      if (auto* b = back->GetComponent<Button>()) kit::Bind(b, match, &TopicController::BackToHome);
    }
    // The ways out of the first match stay locked while the tutorial leads it.
    auto* block = GameObject::Create("BlockButton")->AddComponent<BlockButton>();
    // These paths follow the header's own hierarchy. A path that is not found, or has no button,
    // is skipped without a message, so renaming an object there silently takes its button off the
    // lock list.
    for (const char* path : {"safeArea/bar/btnBackToMap", "safeArea/bar/cash/btnShopCash", "safeArea/bar/gem/btnShopGem"})
      if (GameObject* go = header->Find(path))
        if (auto* b = go->GetComponent<Button>()) block->listBtnLock.push_back(b);
    if (auto* b = buttons.exit->GetComponent<Button>()) block->listBtnLock.push_back(b);
  }
}

// Scans the tasks in order and returns the first with this id, or null when there is none or no
// LoadingController exists. The pointer leads into the loaded game data and holds while that list
// stays unchanged; OpenGameCommand is done with it before its first wait.
RyTask* FindTask(const std::string& id) {
  LoadingController* content = LoadingController::instances.get();
  if (!content) return nullptr;
  for (RyTask& t : content->gameData.values.tasks)
    if (t.id == id) return &t;
  return nullptr;
}

// Parses into a wider type first and then checks the range, so 3000000000 is refused instead of
// wrapping to a negative int. Negative numbers pass; a caller that cannot take them checks for
// itself, as StartMatchCommand does for the level.
std::optional<int> WholeNumber(const std::string& text) {
  auto v = json::ParseInt(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

namespace battle {
// Just records the builder; nothing is created until a scene named "Game" is loaded. Both commands
// load it by this exact name.
void RegisterGameScene() { SceneManager::RegisterScene("Game", BuildGameScene); }
}  // namespace battle

// ---- script commands -------------------------------------------------------------------
namespace dressup {

// Until the battle intro names an opponent, the test entries into a match do.
static void PickStandInRival() {
  // Replaces the name, avatar and score together, so nothing of an earlier opponent remains.
  // StartMatchCommand does this on each run, OpenGameCommand when no rival has been named.
  RivalInfo::RivalName = TGlobal::GetRandomName(false);
  RivalInfo::avatar = std::to_string(Random::Range(1, 31));
  RivalInfo::Score = 0;
}

// Enters a match the way a player does, from the map and through the splash. Arguments and state
// are all checked before anything is written, so a refused command changes nothing. An empty
// result means the splash was asked for, not that the match is open; use OpenGameCommand to wait
// for that.
Task<std::string> StartMatchCommand(std::vector<std::string> args) {
  if (args.size() != 2) co_return "start-match takes TOPIC LEVEL";
  std::optional<int> topic = WholeNumber(args[0]);
  std::optional<int> level = WholeNumber(args[1]);
  if (!topic) co_return "start-match: the topic \"" + args[0] + "\" is not a whole number";
  if (!level || *level < 0) co_return "start-match: the level \"" + args[1] + "\" is not a level (0 or more)";
  Scene* scene = Scenes().activeScene();
  std::string open = scene ? scene->name() : "none";
  if (open != "Map") co_return "start-match: a match starts from the Map, and the open scene is " + open;
  LoadingController* loading = LoadingController::instances.get();
  if (!loading) co_return "start-match: the game has not booted";

  // What the battle intro leaves for the match: the level, the topic and its names.
  Configs::LevelIndex = *level;
  PickStandInRival();
  // The topic list is keyed by text, so the parsed number is turned back into text for the lookup.
  std::string id = std::to_string(*topic);
  const Factor* factor = nullptr;
  if (FactorTypesController* topics = FactorTypesController::instances.get()) {
    auto it = topics->listFactorTypes.find(id);
    if (it != topics->listFactorTypes.end()) factor = it->second;
  }
  // An unknown topic is not an error here: the match still starts, with an empty English name and
  // an empty task name on the cloud.
  if (!factor) Log::Warning("start-match: topic " + id + " is not in the topic list");
  Configs::CurrentTopicEnglishName = factor ? factor->locale.en : std::string();
  if (WhiteCloudScene* cloud = loading->whiteCloud.get())
    if (Text* name = cloud->txtTaskName.get()) {
      LanguageLoader* language = LanguageLoader::instace.get();
      // Uses the current language if its loader exists, then falls back to English, then to
      // nothing for an unknown topic.
      name->text = factor ? (language ? language->GetLocalizeString(factor->locale) : factor->locale.en) : std::string();
      // Starts clear and fades in over 0.25 s after a wait of 0.45 s, so the name is fully visible
      // after 0.7 s.
      name->color.a = 0;
      kit::FadeGraphic(name, 1.f, 0.25f).SetDelay(0.45f);
    }
  // The map's and the intro's tutorial steps are passed as their buttons would pass them.
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::instance.get()) {
      tut->PlayClick();
      tut->StartClick();
    }
  // Copied into a plain int for the callback to hold by value, since the callback may run after
  // this coroutine and its locals are gone.
  int required = *topic;
  loading->ShowSplash([required] {
    if (SoundController* sound = SoundController::instance.get()) sound->StopBG();
    // Counted inside the callback, so a match adds to the total when its scene load begins and not
    // when the command is given.
    Configs::played_match += 1;
    Configs::RequireTopic = required;
    // The callback cannot wait for the load, so the task is handed to Forget with a name to report
    // it under.
    Forget(Configs::LoadScene("Game"), "LoadScene Game");
  });
  co_return std::string();
}

// Opens a given task directly, without the splash, and returns once it can be played. It waits in
// turn for the clouds, the scene load, the match's opening and the task popup, and gives each
// failure its own message. The arguments are taken by value because they must outlive the waits.
Task<std::string> OpenGameCommand(std::vector<std::string> args) {
  if (args.size() != 1) co_return "open-game takes TASK_ID";
  std::string id = args[0];
  RyTask* task = FindTask(id);
  if (!task) co_return "open-game: there is no task " + id;
  std::optional<int> topic = WholeNumber(task->require_topic);
  if (!topic) co_return "open-game: task " + id + " names the topic \"" + task->require_topic + "\", not a number";
  // A player starts a match once the map's clouds have parted; wait for them too (at most
  // 10 s), so the match's own opening of the clouds is the one that counts.
  for (int frame = 0; frame < 600; ++frame) {
    // Fetched again on each frame, because the controller or its cloud may go away between two
    // waits. The 600 frames make 10 s at 60 frames a second; after that the command goes on
    // regardless.
    LoadingController* lc = LoadingController::instances.get();
    if (!lc || !lc->whiteCloudObject || !lc->whiteCloudObject->activeSelf()) break;
    co_await NextFrame();
  }
  Configs::RequireTopic = *topic;
  // Set before the load, so that the match can find the task it should open. The check of
  // currentTask further down confirms that it did.
  TopicController::nextTaskId = id;
  // Keeps a rival that has already been named, unlike StartMatchCommand, which picks a new one.
  if (RivalInfo::RivalName.empty()) PickStandInRival();
  try {
    auto load = Configs::LoadScene("Game");
    co_await std::move(load);
  } catch (const std::exception& e) {
    // Cleared on failure, or the id would stay behind for the next match that opens.
    TopicController::nextTaskId.clear();
    co_return std::string("open-game: the Game scene does not open: ") + e.what();
  }
  Ref<TopicController> match = TopicController::instances;
  // The opening runs on game time (the cloud, the slides); a minute is far beyond it.
  double until = GetTime().time + 60;
  // Ends when the match is gone, when it leaves the Opening state or when the time is up. The
  // checks that follow tell these apart; a match still Opening after the minute is reported as one
  // that could not be opened.
  while (match && match->openingState == TopicController::OpeningState::Opening && GetTime().time < until)
    co_await NextFrame();
  if (!match) co_return "open-game: the match of task " + id + " went away while it opened";
  if (match->openingState != TopicController::OpeningState::Open)
    co_return "open-game: task " + id + " could not be opened (see the log)";
  // The match can be open and still hold another task, or none, which the message shows as "?".
  if (!match->currentTask || match->currentTask->id != id)
    co_return "open-game: the match opened task " + (match->currentTask ? match->currentTask->id : "?") + ", not " + id;
  // Until the popup has sprung open its close button is not where a tap would find it.
  Ref<PuInfo> info = PuInfo::instances;
  // True when there is nothing to wait for, either because the popup is missing or because its
  // main part is hidden. Otherwise the body, which starts at scale 0, has to reach 0.999; the
  // small margin allows for rounding at the end of the spring.
  auto opened = [&info] {
    if (!info || !info->main || !info->main->gameObject()->activeSelf()) return true;
    GameObject* body = info->main->gameObject()->childCount() ? info->main->gameObject()->child(0) : nullptr;
    return !body || body->transform().localScale().x >= 0.999f;
  };
  // Running out of these 2 s is not a failure: the match is already open, so the command still
  // reports success.
  until = GetTime().time + 2;
  while (!opened() && GetTime().time < until) co_await NextFrame();
  co_return std::string();
}

// Switches a popup on by the name of its UiGameController field, letter case included. It goes
// past the controller's own steps for showing it, so what appears depends on what the popup does
// when activated.
std::string OpenGamePopupCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return "open-game-popup takes pUNoDressup, pUNoMakeup, pUPermission or puCaptureSuccess";
  UiGameController* ui = UiGameController::instane.get();
  if (!ui) return "open-game-popup: the Game screen is not open";
  GameObject* popup = nullptr;
  if (args[0] == "pUNoDressup") popup = ui->pUNoDressup ? ui->pUNoDressup->gameObject() : nullptr;
  else if (args[0] == "pUNoMakeup") popup = ui->pUNoMakeup ? ui->pUNoMakeup->gameObject() : nullptr;
  else if (args[0] == "pUPermission") popup = ui->pUPermission ? ui->pUPermission->gameObject() : nullptr;
  else if (args[0] == "puCaptureSuccess") popup = ui->puCaptureSuccess.get();
  else return "open-game-popup: there is no popup " + args[0];
  // Reached with a known name whose popup no longer exists; an unknown name has already returned
  // above.
  if (!popup) return "open-game-popup: " + args[0] + " is gone";
  popup->SetActive(true);
  return {};
}

// Waits until the slot of a type wears the wanted item, or until the time runs out. Bad arguments
// fail at once, while a state that does not match yet is checked again on each frame.
Task<std::string> ExpectWornCommand(std::vector<std::string> args) {
  if (args.size() < 2 || args.size() > 3) co_return "expect-worn takes TYPE ITEM|none [SCORE]";
  const std::string type = args[0];
  const std::string want = args[1];
  std::optional<double> score;
  if (args.size() == 3) {
    score = json::ParseDouble(args[2]);
    // The parser may accept infinity or NaN. NaN has to be refused, because each comparison with
    // it is false and the score check below would then pass for any item.
    if (!score || !std::isfinite(*score)) co_return "expect-worn: the score \"" + args[2] + "\" is not a number";
    if (want == "none") co_return "expect-worn: an empty slot has no score";
  }
  // The worn state, or why it is not what the script expects yet.
  auto check = [&]() -> std::string {
    // Everything is looked up again on each call, since the match, the model or the worn item can
    // change between frames. A missing model or slot therefore counts as not ready yet.
    TopicController* match = TopicController::instances.get();
    RyFashionModelController* model = match ? match->modelController.get() : nullptr;
    if (!model) return "expect-worn: no model is being dressed";
    RyFashionType* slot = model->FirstSlotOfType(type);
    if (!slot) return "expect-worn: the model has no slot of type " + type;
    RyFashionItem* worn = slot->currentItem;
    // A slot's default item does not count as chosen, so "none" is met both by an empty slot and
    // by one showing its default.
    bool chosen = worn && worn != slot->defaultItem;
    std::string wears = worn ? worn->id + (chosen ? "" : " (its default)") : "nothing";
    if (want == "none") {
      if (chosen) return "expect-worn: type " + type + " wears " + worn->id + ", expected none";
      return {};
    }
    // Compares the id alone, so asking for the default item by its id succeeds although "none"
    // would too.
    if (!worn || worn->id != want) return "expect-worn: type " + type + " wears " + wears + ", expected " + want;
    // The tolerance absorbs rounding: with 4.5 expected, a score of 4.505 passes and 4.52 fails.
    if (score && std::fabs(worn->score - *score) > 0.01)
      return "expect-worn: item " + want + " scores " + std::to_string(worn->score) + ", expected " + args[2];
    return {};
  };
  // A tap's picture loads off the main thread and the item is scored when it lands.
  double until = GetTime().time + kExpectWornTimeout;
  for (;;) {
    std::string failed = check();
    // The check comes before the clock, so the state is looked at once even with no time left, and
    // a timeout returns the latest reason for the mismatch.
    if (failed.empty() || GetTime().time >= until) co_return failed;
    co_await NextFrame();
  }
}

}  // namespace dressup
