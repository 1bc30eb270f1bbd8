/*
 * Builds and drives the popup that promotes other games. Build lays out the empty popup and wires
 * its buttons; the game list is read once, and the first opening turns it into one banner page and
 * one icon per game, whose pictures then load in the background. The pager's current page is the
 * shared state: arrows and icon taps only ask it to move, and its page-changed event then updates
 * the arrows, the icon borders and the icon row. Page number, icon index and position in list_game
 * are the same zero-based number, which the download button relies on.
 */
#include "services/MoreGameController.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "sdk/Services.h"
#include "sdk/links/Links.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Put before the picture names in the game data, with ".png" added after: a name "x/y" is loaded
// from "Assets/Resources_moved/x/y.png".
constexpr const char* kPacked = "Assets/Resources_moved/";
constexpr Vec2 kBannerView{640, 560};
// The distance between icon centres: the 150 wide icon plus a gap of 20.
constexpr float kIconStep = 170;
constexpr Vec2 kIconSize{150, 150};
constexpr Vec2 kIconRow{600, 170};

BannerMoreGame* MakeBanner(GameObject* parent, int number) {
  GameObject* page = kit::Box(parent, "banner_" + std::to_string(number), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                                 {kBannerView.x, 0})
                         ->gameObject();
  auto* banner = page->AddComponent<BannerMoreGame>();
  RectTransform* img = kit::CenterBox(page, "imgBanner", {0, 90}, {640, 360});
  Image* image = kit::AddImage(img);
  image->SetEnabled(false);  // shown once its picture has arrived
  RectTransform* text = kit::CenterBox(page, "textDescription", {0, -170}, {580, 150});
  Text* description = kit::AddText(text, "", 32, look::kBodyInk, false, true);
  RectTransform* close = kit::CenterBox(page, "btnClose", {270, 240}, {84, 84});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_close");
  banner->imgBanner = image;
  banner->textDescription = description;
  // The click holds a Ref, not the raw pointer, so it does nothing once the banner is destroyed.
  Ref<BannerMoreGame> ref(banner);
  closeButton->onClick.AddListener([ref] {
    if (ref) ref->CloseClick();
  });
  return banner;
}

IconMoreGame* MakeIcon(GameObject* parent, int number, Vec2 at, Vec2 anchor) {
  RectTransform* rt = kit::Box(parent, "icon_" + std::to_string(number), anchor, anchor, {0.5f, 0.5f}, at, kIconSize);
  GameObject* go = rt->gameObject();
  auto* icon = go->AddComponent<IconMoreGame>();
  // A clear image over the whole 150 by 150 box takes the taps, so the icon can be tapped even
  // while its picture is still disabled.
  Image* hit = kit::AddImage(rt, Color::Clear());
  hit->raycastTarget = true;
  Button* button = go->AddComponent<Button>();
  look::AddPressScale(go);
  RectTransform* pic = kit::CenterBox(go, "imgIcon", {0, 0}, {128, 128});
  Image* image = kit::AddImage(pic);
  image->preserveAspect = true;
  image->SetEnabled(false);
  RectTransform* border = kit::CenterBox(go, "objBorder", {0, 0}, kIconSize);
  look::Picture(border, "Panels/icon_border");
  border->gameObject()->SetActive(false);
  icon->imgIcon = image;
  icon->objBorder = border->gameObject();
  Ref<IconMoreGame> ref(icon);
  button->onClick.AddListener([ref] {
    if (ref) ref->OnClick();
  });
  return icon;
}
}  // namespace

// ---- the controller --------------------------------------------------------------------------

void MoreGameController::Awake() {
  if (!instance) instance = this;
}

void MoreGameController::Start() { TakeData(); }

// Without a hook, or when the hook returns null, the result is default data, and the callers need
// no separate error path.
MoregameData MoreGameController::ReadData() {
  MoregameData data;
  if (const json::Value* list = CoreHooks::moreGames ? CoreHooks::moreGames() : nullptr) {
    json::ReadScope scope("moregamedb.json");
    json::ReadValue(*list, data);
  }
  return data;
}

// Called from Start and again from the first opening, so the list is there whichever comes first.
// The flag is set even if the list turns out empty, so it is not read a second time.
void MoreGameController::TakeData() {
  if (dataTaken_) return;
  dataTaken_ = true;
  moregameData = ReadData();
}

void MoreGameController::BuildPopup() {
  // Set before the early return below, so the banners are made only once even when there is no
  // icon row to fill.
  isInit = true;
  const auto& games = moregameData.list_game;
  int n = int(games.size());
  if (GameObject* content = bannerScroll.get())
    for (int i = 0; i < n; ++i) MakeBanner(content, i + 1)->Init(games[i]);
  bool scrolls = n >= kScrollFrom;
  GameObject* row = scrolls ? iconScroll.get() : iconNotScroll.get();
  if (!row) return;
  // Only the row in use stays: the other one's empty area would take the icons' taps.
  if (GameObject* fixed = iconNotScroll.get(); fixed && scrolls) fixed->SetActive(false);
  // Here the parent is switched off, not the content itself: the parent is the viewport, and it
  // carries the image that takes taps.
  if (GameObject* scrolling = iconScroll.get(); scrolling && !scrolls && scrolling->parent()) scrolling->parent()->SetActive(false);
  if (scrolls) {
    // The scrolling row's content is as long as its icons.
    RectOf(row)->sizeDelta.x = n * kIconStep + 20;
    // The centres lie at 95, 265, 435 and so on. With 5 icons the content is 870 wide and the last
    // icon ends at 850, so a margin of 20 is left at both ends.
    for (int i = 0; i < n; ++i)
      MakeIcon(row, i + 1, {10 + kIconStep / 2 + i * kIconStep, 0}, {0, 0.5f})->Init(games[i], i);
  } else {
    // Centres the row around its middle: 3 icons sit at -170, 0 and 170, and 2 icons at -85 and
    // 85.
    for (int i = 0; i < n; ++i)
      MakeIcon(row, i + 1, {(i - (n - 1) / 2.f) * kIconStep, 0}, {0.5f, 0.5f})->Init(games[i], i);
  }
}

void MoreGameController::OnClickMoreGame() {
  GameObject* popup = puMoreGame.get();
  if (!popup) return;
  // The data must be taken before BuildPopup, which reads moregameData and runs only once.
  TakeData();
  if (!isInit) BuildPopup();
  if (lockMapCamera) lockMapCamera(true);
  popup->SetActive(true);
  // Comes after the popup is activated, because the banners listen only while enabled. It renews
  // their descriptions in case the language changed while the popup was closed.
  checkLanguage.Invoke();
  if (auto* group = popup->GetComponent<CanvasGroup>()) {
    // A closing fade may still be running; it is stopped so that two tweens do not drive alpha at
    // once.
    Tweens::Kill(group);
    Tween::Field(group, &CanvasGroup::alpha, 1.f, kFadeSeconds);
  }
}

void MoreGameController::OnClickClose() {
  GameObject* popup = puMoreGame.get();
  // A popup that is already hidden is left alone, so the camera lock is not released a second
  // time.
  if (!popup || !popup->activeSelf()) return;
  auto* group = popup->GetComponent<CanvasGroup>();
  Ref<GameObject> ref(popup);
  // Shared by both ways of closing. After a fade it runs at the end, so the map camera stays
  // locked while the popup is still visible, and it is unlocked even if the popup has been
  // destroyed meanwhile.
  auto hide = [ref] {
    if (lockMapCamera) lockMapCamera(false);
    if (ref) ref->SetActive(false);
  };
  if (!group) {
    hide();
    return;
  }
  Tweens::Kill(group);
  Tween::Field(group, &CanvasGroup::alpha, 0.f, kFadeSeconds).OnComplete(hide);
}

// ---- banners and icons -----------------------------------------------------------------------

void BannerMoreGame::Init(const Moregame& game) {
  Forget(Load(Ref<BannerMoreGame>(this), kPacked + game.banner + ".png", game.description), "more-games banner");
}

namespace {
// A promoted game's picture; null, with the log line, when it is missing.
template <class T>
Task<DynamicLoading::SpritePtr> LoadPromoPicture(Ref<T> self, std::string address) {
  auto load = self->LoadLocalSpriteAsync(std::move(address));
  // The component may be destroyed during this wait. The result is then null, as for a missing
  // picture, but without the log line.
  DynamicLoading::SpritePtr sprite = co_await std::move(load);
  if (self && !sprite) Log::Warning("Not Exits");
  co_return self ? sprite : nullptr;
}
}  // namespace

// The parameters are taken by value because the coroutine can outlive the call that started it,
// and with it the Moregame passed to Init.
Task<void> BannerMoreGame::Load(Ref<BannerMoreGame> self, std::string address, RyLanguage description) {
  auto load = LoadPromoPicture(self, std::move(address));
  SpritePtr sprite = co_await std::move(load);
  // Without a picture the page gets no description either, as both are set below this point.
  if (!self || !sprite) co_return;
  if (Image* img = self->imgBanner.get()) {
    img->sprite = sprite;
    img->SetNativeSize();
    img->SetEnabled(true);
  }
  // Kept in the banner so that ShowDescription can resolve it again on each checkLanguage event.
  self->description = std::move(description);
  self->ShowDescription();
}

void BannerMoreGame::ShowDescription() {
  if (Text* t = textDescription.get()) t->text = look::ContentText(description);
}

void BannerMoreGame::CloseClick() {
  if (MoreGameController::instance) MoreGameController::instance->OnClickClose();
}

void BannerMoreGame::OnEnable() {
  MoreGameController* c = MoreGameController::instance.get();
  if (!c) return;
  Ref<BannerMoreGame> self(this);
  listener_ = c->checkLanguage.AddListener([self] {
    if (self) self->ShowDescription();
  });
  // Remembers which controller was listened to, so OnDisable removes the listener from that same
  // one even if the instance slot has changed. With no controller, OnDisable has nothing to undo.
  listenedTo_ = c;
}

void BannerMoreGame::OnDisable() {
  if (MoreGameController* c = listenedTo_.get()) c->checkLanguage.RemoveListener(listener_);
  listenedTo_.reset();
}

void BannerMoreGame::OnDestroy() {
  // The image lets go of the sprite before the base class does its own cleanup.
  if (Image* img = imgBanner.get()) img->sprite = nullptr;
  DynamicLoading::OnDestroy();
}

void IconMoreGame::Init(const Moregame& game, int i) {
  // Zero-based, to match the pager's pages, although the object names count from 1.
  index = i;
  Forget(Load(Ref<IconMoreGame>(this), kPacked + game.icon + ".png"), "more-games icon");
}

Task<void> IconMoreGame::Load(Ref<IconMoreGame> self, std::string address) {
  auto load = LoadPromoPicture(self, std::move(address));
  SpritePtr sprite = co_await std::move(load);
  if (!self || !sprite) co_return;
  if (Image* img = self->imgIcon.get()) {
    img->sprite = sprite;
    img->SetEnabled(true);
  }
  if (self->index == 0)
    if (GameObject* b = self->objBorder.get()) b->SetActive(true);
}

void IconMoreGame::Start() {
  Pager* pager = PopupMoregames::instance ? PopupMoregames::instance->simpleScrollSnap.get() : nullptr;
  if (!pager) return;
  Ref<IconMoreGame> self(this);
  // Each icon compares the new page with its own index, so going to page 2 lights the icon with
  // index 2 and clears the others. The pager is kept in pager_ so OnDestroy can remove the
  // listener.
  pageListener_ = pager->onPageChanged.AddListener([self](int page) {
    if (self)
      if (GameObject* b = self->objBorder.get()) b->SetActive(page == self->index);
  });
  pager_ = pager;
}

void IconMoreGame::OnEnable() {
  Ref<IconMoreGame> self(this);
  clickListener_ = OnClickIcon.AddListener([self] {
    if (self)
      if (GameObject* b = self->objBorder.get()) b->SetActive(false);
  });
}

void IconMoreGame::OnDisable() { OnClickIcon.RemoveListener(clickListener_); }

void IconMoreGame::OnClick() {
  // Must come before the border is switched on: this icon listens to the event too, and its own
  // listener hides the border.
  OnClickIcon.Invoke();
  if (GameObject* b = objBorder.get()) b->SetActive(true);
  if (PopupMoregames::instance) PopupMoregames::instance->GotoPanel(index);
}

void IconMoreGame::OnDestroy() {
  if (Pager* p = pager_.get()) p->onPageChanged.RemoveListener(pageListener_);
  if (Image* img = imgIcon.get()) img->sprite = nullptr;
  DynamicLoading::OnDestroy();
}

// ---- the pager and the download button -------------------------------------------------------

void PopupMoregames::Start() {
  Pager* pager = simpleScrollSnap.get();
  if (!pager) return;
  Ref<PopupMoregames> self(this);
  pageListener_ = pager->onPageChanged.AddListener([self](int page) {
    if (self) self->FollowPanel(page);
  });
  // The event reports changes only, so the arrows and the icon row are set once here for the page
  // shown at the start.
  FollowPanel(pager->currentPage());
}

void PopupMoregames::OnDestroy() {
  if (Pager* pager = simpleScrollSnap.get()) pager->onPageChanged.RemoveListener(pageListener_);
}

// Next is hidden on the last page and previous on the first, so a single page shows neither. With
// no pager the count is 0 and next is hidden.
void PopupMoregames::FollowPanel(int page) {
  Pager* pager = simpleScrollSnap.get();
  int n = pager ? pager->pageCount() : 0;
  if (GameObject* next = btnNext.get()) next->SetActive(page < n - 1);
  if (GameObject* prev = btnPrev.get()) prev->SetActive(page > 0);
  ScrollRect* icons = scrollIcon.get();
  // A hidden icon row needs no scrolling, and fewer than two pages would make the division below a
  // division by zero.
  if (!icons || !icons->gameObject()->activeInHierarchy() || n < 2) return;
  // Maps the page to a scroll position from 0 to 1: with 5 pages, page 1 gives 0.25 and page 4
  // gives 1.
  float to = std::clamp(float(page) / float(n - 1), 0.f, 1.f);
  Tweens::Kill(icons);
  Tween::To<float>(
      Ref<Object>(icons), [icons] { return icons->horizontalNormalizedPosition(); },
      [icons](float v) { icons->SetHorizontalNormalizedPosition(v); }, to, kIconSeconds);
}

void PopupMoregames::GotoPanel(int index) {
  if (Pager* pager = simpleScrollSnap.get()) pager->GoToPage(index);
}

// The page number is not checked against the ends here; FollowPanel hides the arrow where there is
// no page to go to.
void PopupMoregames::NextPanel() {
  if (Pager* pager = simpleScrollSnap.get()) pager->GoToPage(pager->currentPage() + 1);
}

void PopupMoregames::PreviousPanel() {
  if (Pager* pager = simpleScrollSnap.get()) pager->GoToPage(pager->currentPage() - 1);
}

void PopupMoregames::OnDownload() {
  Pager* pager = simpleScrollSnap.get();
  MoreGameController* c = MoreGameController::instance.get();
  int page = pager ? pager->currentPage() : 0;
  const std::vector<Moregame>* games = c ? &c->moregameData.list_game : nullptr;
  // Also covers an empty list, where page 0 is already out of range, and a missing controller.
  // Without a pager, page 0 is used.
  if (!games || page < 0 || page >= int(games->size())) {
    Log::Warning("More games: no game at panel " + std::to_string(page) + "; nothing to open");
    return;
  }
  const Moregame& game = (*games)[size_t(page)];
  // The package name wins when both are present; the game's own link is used only when the package
  // name is empty.
  std::string link = !game.package_name.empty() ? MoreGameController::kStorePage + game.package_name : game.one_link_android;
  if (link.empty()) {
    Log::Warning("More games: " + game.name + " has neither a package nor a link; nothing to open");
    return;
  }
  if (auto links = sdk::Services::Get().links) links->OpenUrl(link);
  else Log::Warning("More games: no link service; " + link + " is not opened");
}

// ---- the asset -------------------------------------------------------------------------------

GameObject* MoreGameController::Build(GameObject* parent) {
  GameObject* root = kit::CanvasRoot("MoreGame", parent, 500, look::kUiLayer);
  root->SetActive(false);  // woken whole, once its fields are set
  GameObject* popup = kit::FullBox(root, "puMoreGame")->gameObject();
  auto* group = popup->AddComponent<CanvasGroup>();
  // Starts transparent so that the first opening fades in from 0, like the later ones.
  group->alpha = 0;
  look::PopupDim(popup, "dim", 0.6f);
  RectTransform* panel = kit::CenterBox(popup, "panel", {0, -40}, {680, 1000});
  look::Picture(panel, "Panels/panel_large");
  GameObject* p = panel->gameObject();
  RectTransform* ribbon = kit::CenterBox(p, "ribbon", {0, 490}, {560, 130});
  look::Picture(ribbon, "Ribbons/ribbon_rose");
  look::Label(ribbon->gameObject(), "title", {0, 14}, {420, 70}, "Map", "txt_more_games", 40,
               look::kOnBand, true);

  RectTransform* view = kit::CenterBox(p, "bannerView", {0, 110}, kBannerView);
  GameObject* v = view->gameObject();
  v->AddComponent<RectMask2D>();
  Image* viewHit = kit::AddImage(view, Color::Clear());
  viewHit->raycastTarget = true;  // drags between banners turn the page
  auto* scroll = v->AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->inertia = false;
  GameObject* content = kit::Box(v, "bannerScroll", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0})->gameObject();
  scroll->content = RectOf(content);
  auto* pager = v->AddComponent<Pager>();

  RectTransform* prev = kit::CenterBox(p, "btnPrev", {-300, 70}, {96, 96});
  Button* prevButton = look::PictureButton(prev, "Buttons/btn_arrow_prev");
  RectTransform* next = kit::CenterBox(p, "btnNext", {300, 70}, {96, 96});
  Button* nextButton = look::PictureButton(next, "Buttons/btn_arrow_next");

  // Both icon rows take the same place; BuildPopup keeps the fixed or the scrolling one, depending
  // on the number of games.
  GameObject* fixedRow = kit::CenterBox(p, "iconNotScroll", {0, -270}, kIconRow)->gameObject();
  RectTransform* iconView = kit::CenterBox(p, "iconView", {0, -270}, kIconRow);
  GameObject* iv = iconView->gameObject();
  iv->AddComponent<RectMask2D>();
  Image* iconHit = kit::AddImage(iconView, Color::Clear());
  iconHit->raycastTarget = true;
  auto* iconScrollRect = iv->AddComponent<ScrollRect>();
  iconScrollRect->horizontal = true;
  iconScrollRect->vertical = false;
  GameObject* iconContent = kit::Box(iv, "iconScroll", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kIconRow.x, 0})->gameObject();
  iconScrollRect->content = RectOf(iconContent);

  Button* download = look::TextButton(p, "btnDownload", {0, -410}, {320, 116}, "Buttons/btn_green", "Map",
                                       "txt_download", 40);
  look::AddCallToActionPulse(download->gameObject());

  auto* pm = popup->AddComponent<PopupMoregames>();
  pm->simpleScrollSnap = pager;
  pm->btnNext = next->gameObject();
  pm->btnPrev = prev->gameObject();
  pm->scrollIcon = iconScrollRect;
  Ref<PopupMoregames> pmRef(pm);
  prevButton->onClick.AddListener([pmRef] {
    if (pmRef) pmRef->PreviousPanel();
  });
  nextButton->onClick.AddListener([pmRef] {
    if (pmRef) pmRef->NextPanel();
  });
  download->onClick.AddListener([pmRef] {
    if (pmRef) pmRef->OnDownload();
  });
  // Hidden before the root is woken, so the popup's own components stay asleep until the first
  // opening.
  popup->SetActive(false);

  // Placed on the root and not on the popup, so the controller is awake and can be reached while
  // the popup is closed.
  auto* controller = root->AddComponent<MoreGameController>();
  controller->puMoreGame = popup;
  controller->bannerScroll = content;
  controller->iconNotScroll = fixedRow;
  controller->iconScroll = iconContent;
  root->SetActive(true);
  return root;
}
