// The likes' scene content on the map: a city's pile, the counter that the hearts fly into, the
// collect button and the two panels.
#include <string>

#include "core/CurrencyVFXController.h"
#include "core/Look.h"
#include "dressup/DressupCommon.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "live/LikePanels.h"
#include "live/LiveUi.h"
#include "live/ReactController.h"
#include "services/ButtonX2Reward.h"

using namespace engine;
using namespace engine::ui;
using kit::Box;
using kit::CenterBox;

namespace {

// String table of the titles and messages here; the claim labels and the no-video hint come from
// "Common" instead.
constexpr const char* kTable = "Map";
// Piles draw over the markers, under the scanner's beam.
constexpr int kPileOrder = 45;

// A heart and a number side by side: the likes of a panel.
Text* Row(GameObject* parent, const std::string& name, float y, const std::string& icon) {
  // The caller gets only the number back, which starts at "0" for the panel to count up. The icon
  // takes the left end of the 420 wide slot and the number a box of its own beside it.
  RectTransform* row = CenterBox(parent, name, {0, y}, {420, 90});
  look::Picture(row, "Panels/slot")->preserveAspect = false;
  look::Picture(row->gameObject(), "icon", {-150, 0}, {76, 76}, icon);
  Text* t = kit::AddText(CenterBox(row->gameObject(), "value", {30, 0}, {300, 70}), "0", 46, look::kInk, true);
  return t;
}

// "30 [heart] = 1 [cash] )": the text, with the icons in its gaps.
Text* Exchange(GameObject* parent, float y) {
  // The icons sit at fixed places while the text supplies the blanks for them. Left alignment
  // keeps the blanks still, so a change to the font size, the box width or the wording of
  // ExchangeText means placing both icons again.
  RectTransform* line = CenterBox(parent, "txtValueExchange", {0, y}, {300, 50});
  Text* t = kit::AddText(line, LikePanel::ExchangeText(), 30, look::kInk, true);
  t->alignment = TextAnchor::MiddleLeft;
  look::Picture(line->gameObject(), "heart", {-96, 0}, {40, 40}, "Icons/heart_pink");
  look::Picture(line->gameObject(), "cash", {14, 0}, {40, 40}, "Icons/cash");
  return t;
}

// A button with the video icon and the doubled claim's label, filling rt.
Button* VideoButton(RectTransform* rt, const std::string& picture) {
  Button* button = look::PictureButton(rt, picture);
  // The picture stretches to the shape of rt, so one piece of art serves whatever box the caller
  // passes in.
  rt->gameObject()->GetComponent<Image>()->preserveAspect = false;
  look::Picture(rt->gameObject(), "video", {-88, 4}, {56, 56}, "Icons/video");
  look::Label(Box(rt->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {28, 4}, {-90, 45}), "Common",
                 "txt_claim_x2", 30, Color::White());
  return button;
}

// A panel's dimmer and its box with a title ribbon; the box is returned.
GameObject* PanelBox(GameObject* root, const std::string& dim, const std::string& box, Vec2 size,
                     const std::string& ribbon, const std::string& title) {
  // The dimmer takes the taps that miss the box, so they do not reach what lies beneath. It is
  // made before the box, which therefore draws over it.
  kit::AddImage(kit::FullBox(root, dim), Color::Rgba8(40, 10, 30, 170))->raycastTarget = true;
  RectTransform* rt = CenterBox(root, box, {0, 20}, size);
  look::Picture(rt, "Panels/panel_medium")->preserveAspect = false;
  // The ribbon hangs on the top edge: for a box 760 high its centre is at 330, so with its height
  // of 120 it reaches 390, ten above the box's edge at 380.
  RectTransform* ribbonRt = CenterBox(rt->gameObject(), "title", {0, size.y / 2 - 50}, {520, 120});
  look::Picture(ribbonRt, "Ribbons/" + ribbon)->preserveAspect = false;
  look::Label(Box(ribbonRt->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {-120, -50}), kTable, title,
                 36, Color::White());
  return rt->gameObject();
}

// The caller binds the click, since each box closes in its own way.
Button* CloseButton(GameObject* box, Vec2 at) {
  return look::PictureButton(CenterBox(box, "btnClose", at, {84, 84}), "Buttons/btn_close");
}

// Builds the reward panel with its root left on and its visible parts off: dimmer, main box, both
// claim buttons and the doubled-amount box. The component can thus be reached at any time while
// nothing of it is drawn. The welcome-back panel differs, as there the root itself is off.
ReactRewardedPanel* BuildRewardPanel(GameObject* parent) {
  GameObject* root = GameObject::Create("ReactRewardedPanel", parent);
  kit::FullBox(root, "frame");
  auto* panel = root->AddComponent<ReactRewardedPanel>();
  GameObject* b = PanelBox(root, "bg", "notiBox", {620, 760}, "ribbon_pink", "txt_likes");
  // PanelBox returns only the box, so the dimmer is looked up by the name passed to it; the two
  // names have to stay the same.
  GameObject* bgGo = root->Find("bg");
  look::Label(CenterBox(b, "txtMessage", {0, 210}, {520, 80}), kTable, "txt_collect_likes", 32, look::kInk)->wrap = true;
  panel->txtReactReceived = Row(b, "likes", 100, "Icons/heart_pink");
  panel->txtValueExchange = Exchange(b, 20);
  panel->txtCashReceived = Row(b, "cash", -60, "Icons/cash");
  RectTransform* claim = CenterBox(b, "btnClaim", {-140, -250}, {240, 100});
  Button* claimButton = look::LabelButton(claim, "Buttons/btn_green", "Common", "txt_claim", 34);
  RectTransform* x2 = CenterBox(b, "btnClaimX2", {140, -250}, {260, 100});
  Button* x2Button = VideoButton(x2, "Buttons/btn_rose");
  Button* close = CloseButton(b, {270, 330});
  look::AddCallToActionPulse(x2->gameObject());
  claim->gameObject()->SetActive(false);
  x2->gameObject()->SetActive(false);
  b->SetActive(false);

  // This box is a child of the root and not of notiBox, so it can show while the main box is off.
  // Being made last, it draws over the dimmer and the main box.
  RectTransform* x2Box = CenterBox(root, "rewardX2Box", {0, 20}, {560, 380});
  look::Picture(x2Box, "Panels/panel_plain")->preserveAspect = false;
  look::Picture(x2Box->gameObject(), "cash", {0, 70}, {120, 120}, "Icons/cash");
  Text* x2Text = kit::AddText(CenterBox(x2Box->gameObject(), "txtX2CashRewarded", {0, -50}, {480, 70}), "", 44, look::kInk, true);
  Button* x2Close = CloseButton(x2Box->gameObject(), {240, 150});
  x2Box->gameObject()->SetActive(false);
  bgGo->SetActive(false);

  panel->bg = bgGo;
  panel->notiBox = b;
  panel->btnClaim = claim->gameObject();
  panel->btnClaimX2 = x2->gameObject();
  panel->rewardX2Box = x2Box->gameObject();
  panel->txtX2CashRewarded = x2Text;
  kit::Bind(claimButton, panel, &ReactRewardedPanel::ClaimClick);
  kit::Bind(x2Button, panel, &ReactRewardedPanel::ClaimX2Click);
  kit::Bind(close, panel, &ReactRewardedPanel::Hide);
  // The small box has a close handler of its own, apart from Hide, which belongs to the main box.
  kit::Bind(x2Close, panel, &ReactRewardedPanel::CloseRewardX2Box);
  return panel;
}

// The doubling button: the video button when one is ready, else a grey one with a hint.
ButtonX2Reward* X2Widget(GameObject* parent, Vec2 at, Button** x2Out) {
  // Both buttons fill the same 260 by 100 box, one over the other, and the widget holds both to
  // switch between them. The grey one gets no click handler here. The video button also goes out
  // through x2Out, which must not be null, so that the caller can bind the claim to it.
  RectTransform* rt = CenterBox(parent, "btnX2Reward", at, {260, 100});
  GameObject* go = rt->gameObject();
  Button* x2Button = VideoButton(kit::FullBox(go, "btnX2"), "Buttons/btn_rose");
  look::AddCallToActionPulse(x2Button->gameObject());
  Button* noAdsButton = VideoButton(kit::FullBox(go, "btnNoAds"), "Buttons/btn_grey");
  RectTransform* tip = CenterBox(go, "tooltips", {0, 110}, {300, 90});
  look::Picture(tip, "Panels/tooltip")->preserveAspect = false;
  look::Label(CenterBox(tip->gameObject(), "label", {0, 6}, {270, 60}), "Common", "txt_no_video", 26, look::kInk);
  auto* widget = go->AddComponent<ButtonX2Reward>();
  widget->btnX2Reward = x2Button;
  widget->btnNoAds = noAdsButton;
  widget->toolTips = tip->gameObject();
  *x2Out = x2Button;
  return widget;
}

// Builds the welcome-back panel under a root that is off, so the component is added to an inactive
// object and its references are filled before it can be enabled. The dimmer and the box stay on
// beneath the root, and the two claim choices are off on their own.
WelcomeBackPanel* BuildWelcomeBack(GameObject* parent) {
  GameObject* root = GameObject::Create("WelcomeBackPanel", parent);
  kit::FullBox(root, "frame");
  root->SetActive(false);
  GameObject* b = PanelBox(root, "background", "mainBox", {620, 820}, "ribbon_gold", "txt_welcome_back");
  Text* away = kit::AddText(CenterBox(b, "txtTimeOff", {0, 250}, {540, 60}), "", 30, look::kInk, true);
  auto* panel = root->AddComponent<WelcomeBackPanel>();
  panel->txtTimeOff = away;
  look::Label(CenterBox(b, "txtMessage", {0, 180}, {520, 70}), kTable, "txt_collect_likes", 30, look::kInk)->wrap = true;
  panel->txtReactCount = Row(b, "likes", 80, "Icons/heart_pink");
  panel->txtValueExchange = Exchange(b, 0);
  panel->txtCashReward = Row(b, "cash", -80, "Icons/cash");
  Button* x2Button = nullptr;
  // X2Widget hands its video button back through x2Button, which is bound to ClaimX2Click below;
  // the widget itself only goes to the panel's btnX2Reward.
  ButtonX2Reward* x2 = X2Widget(b, {0, -200}, &x2Button);
  RectTransform* claim = CenterBox(b, "btnClaim", {0, -320}, {240, 96});
  Button* claimButton = look::LabelButton(claim, "Buttons/btn_green", "Common", "txt_claim", 34);
  Button* close = CloseButton(b, {270, 360});
  x2->gameObject()->SetActive(false);
  claim->gameObject()->SetActive(false);
  panel->btnX2Reward = x2;
  panel->btnClaim = claim->gameObject();
  panel->background = root->Find("background");
  panel->mainBox = b;
  kit::Bind(claimButton, panel, &WelcomeBackPanel::ClaimClick);
  kit::Bind(x2Button, panel, &WelcomeBackPanel::ClaimX2Click);
  kit::Bind(close, panel, &WelcomeBackPanel::Close);
  return panel;
}

}  // namespace

// Builds one pile as root, reactBox, and under that the bubble, the heart icon and the count. No
// sprite is set here: ApplyPileArt fills them in once loaded and finds its targets by the names
// "bubble" and "heart", so renaming either leaves it without a picture.
ReactPack* ReactPack::Build(GameObject* parent, const std::string& id, int star, Vec2 position) {
  GameObject* root = GameObject::Create("reactPack_" + id, parent);
  root->transform().SetLocalPosition(position);
  root->transform().SetLocalZ(-0.6f);
  // The group sorts the pile as one unit against the map, so the orders 0, 2 and 3 of bubble,
  // heart and count matter only within the pile.
  auto* group = root->AddComponent<render::SortingGroup>();
  group->sortingOrder = kPileOrder;
  auto* pack = root->AddComponent<ReactPack>();
  pack->id = id;
  pack->star = star;
  GameObject* box = GameObject::Create("reactBox", root);
  // The box is hit only by the scanner's trigger: it need not be a trigger itself, which keeps
  // the pile-to-pile overlap tests out of every physics step. It is on only during scans.
  auto* collider = box->AddComponent<input::BoxCollider2D>();
  // The size is in the pile's own units, so the hit area grows and shrinks with the scale that
  // KeepPileScale gives the root.
  collider->size = {1.0f, 0.5f};
  collider->SetEnabled(false);
  box->AddComponent<ReactBox>()->pack = pack;
  // A small speech bubble over the city with a heart and the count.
  GameObject* bubble = GameObject::Create("bubble", box);
  bubble->transform().SetLocalScale({0.27f, 0.27f});
  bubble->AddComponent<render::SpriteRenderer>()->sortingOrder = 0;
  GameObject* icon = GameObject::Create("tf_heartIcon", box);
  icon->transform().SetLocalPosition({-0.32f, 0.06f});
  // The sprite sits on a child because HeartBounce sets the icon's own scale to 1 and swings it to
  // 1.18; a 0.21 on the icon itself would be overwritten.
  GameObject* heartSprite = GameObject::Create("heart", icon);
  heartSprite->transform().SetLocalScale({0.21f, 0.21f});
  heartSprite->AddComponent<render::SpriteRenderer>()->sortingOrder = 2;
  pack->anHeartBounce = icon->AddComponent<HeartBounce>();
  // Enabling this component starts the bounce, so it stays off until ReactPack::Update finds
  // enough likes on the map.
  pack->anHeartBounce->SetEnabled(false);
  GameObject* count = GameObject::Create("txtHeart", box);
  count->transform().SetLocalPosition({0.15f, 0.06f});
  auto* text = count->AddComponent<render::TextRenderer>();
  text->style.size = 24;
  text->style.bold = true;
  text->style.color = look::kInk;
  text->sortingOrder = 3;
  pack->reactBox = box;
  pack->tf_heartIcon = icon;
  pack->txtHeart = text;
  // With the box off the pile is not collectable; CheckTime shows it once it holds likes.
  box->SetActive(false);
  return pack;
}

// Builds the whole likes scene under a root that is off and switches it on last, so Awake and
// Start find every reference set. The starOf callback is not set here: whoever calls Build has to
// supply it before Start makes the piles.
GameObject* ReactController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("ReactController", parent);
  root->SetActive(false);
  auto* ctl = root->AddComponent<ReactController>();

  // The counter rises from the bottom edge during a scan and stops a little above it (its pivot
  // lies below the box); the collect button sits above it.
  GameObject* hud = GameObject::Create("LikesHud", root);
  kit::MakeCanvas(hud, 20);
  // The pivot lies 0.2 of the height of 120 below the box, which is 24. At an anchored y of 0,
  // where a scan moves it, the lower edge is therefore 24 above the screen's bottom.
  RectTransform* panel = Box(hud, "reactPanel", {0.5f, 0}, {0.5f, 0}, {0.5f, -0.2f}, {0, kPanelHiddenY}, {330, 120});
  look::Picture(panel, "Panels/result_pill")->preserveAspect = false;
  look::Picture(panel->gameObject(), "heart", {-120, 0}, {86, 86}, "Icons/heart_pink");
  Text* count = kit::AddText(CenterBox(panel->gameObject(), "txtReact", {30, 0}, {230, 80}), "0", 46, look::kInk, true);
  panel->gameObject()->SetActive(false);

  RectTransform* collect = Box(hud, "btnCollectReaction", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-92, 270}, {130, 130});
  Button* collectButton = look::PictureButton(collect, "Buttons/btn_round_pink");
  // Faded while it cannot be used (a fresh game's likes tutorial is not done).
  collectButton->transition = Transition::ColorTint;
  collectButton->disabledColor = Color::Rgba8(170, 170, 170);
  // SetCollectInteractable fades the whole button, icon and label included, through this group.
  collect->gameObject()->AddComponent<CanvasGroup>();
  look::Picture(collect->gameObject(), "heart", {0, 8}, {78, 78}, "Icons/heart_white");
  look::Label(CenterBox(collect->gameObject(), "label", {0, -80}, {170, 40}), kTable, "txt_collect", 28, Color::White());
  // The button starts at scale 0 because ShowBtnCollectReact grows it from its present scale to 1,
  // and hiding shrinks it back.
  collect->gameObject()->transform().SetLocalScale({0, 0});
  collect->gameObject()->SetActive(false);

  // The hearts' layer, over the counter; its first child marks where they land.
  GameObject* area = GameObject::Create("reactAreaPanel", root);
  kit::MakeCanvas(area, 25);
  RectTransform* areaRect = RectOf(area);
  // Matches the counter's heart when the panel is up: x is the heart's -120, and y is the 24 below
  // the panel plus half its height, 60, which makes 84. Moving the panel or its heart means moving
  // this too. It must stay the first child, since HeartRun aims at child 0.
  RectTransform* mark = Box(area, "counterMark", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-120, 84}, {10, 10});
  // As a child of the mark, the burst plays where the hearts land; HeartRun switches it on at each
  // landing.
  RectTransform* burstRect = CenterBox(mark->gameObject(), "heartExplosive", {0, 0}, {10, 10});
  auto* burst = burstRect->gameObject()->AddComponent<UiBurst>();
  look::Picture(burstRect->gameObject(), "glow", {0, 0}, {170, 170}, "Particles/glow_pink");
  for (int i = 0; i < 6; ++i) look::Picture(burstRect->gameObject(), "spark_" + std::to_string(i), {0, 0}, {30, 30}, "Particles/sparkle_pink");
  burstRect->gameObject()->SetActive(false);
  (void)burst;

  GameObject* panels = GameObject::Create("LikePanels", root);
  kit::PopupCanvas(panels, nullptr, look::kPopupOrder, look::kUiLayer);
  ReactRewardedPanel* reward = BuildRewardPanel(panels);
  WelcomeBackPanel* welcome = BuildWelcomeBack(panels);

  ctl->reactPanel = panel;
  ctl->reactAreaPanel = areaRect;
  ctl->heartExplosive = burstRect->gameObject();
  ctl->txtReact = count;
  ctl->btnCollectReaction = collect->gameObject();
  ctl->reactRewardPanel = reward;
  ctl->welcomeBackPanel = welcome;
  // The listener holds a Ref and tests it, so a click after the controller is gone does nothing.
  // The true asks for a collecting scan, which ends in the reward panel.
  Ref<ReactController> ref(ctl);
  collectButton->onClick.AddListener([ref] {
    if (ref) ref->StartScanReact(true);
  });
  root->SetActive(true);
  return root;
}
