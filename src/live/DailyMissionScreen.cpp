// The daily-missions popup's layout and its card: the scene content of the controller.
#include "core/CurrencyVFXController.h"
#include "core/Look.h"
#include "engine/tween/Tween.h"
#include "live/DailyMissionController.h"
#include "live/LiveUi.h"

using namespace engine;
using namespace engine::ui;
using kit::Box;
using kit::CenterBox;

namespace {
constexpr const char* kTable = "DailyMission";
const Color kMissionSoftInk = Color::Rgba8(125, 78, 96);
const Color kGoldInk = Color::Rgba8(150, 96, 20);

// The box is placed by its centre but the text hugs its left edge, so longer text grows to the
// right from a fixed start: a box at x -60 and 280 wide starts its text at -200.
Text* LeftText(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, int fontSize,
               Color color, bool bold = false) {
  Text* t = kit::AddText(CenterBox(parent, name, at, size), text, fontSize, color, bold, true);
  t->alignment = TextAnchor::MiddleLeft;
  return t;
}

// A progress bar whose fill is cut by the width of `fillBar` (0 .. the card's fillIndex):
// the bar is laid out at half size and drawn twice as large, so 124 units span 248 pixels.
RectTransform* MakeBar(GameObject* parent, Vec2 at, Text** progressText) {
  RectTransform* bar = CenterBox(parent, "bar", at, {130, 18});
  bar->gameObject()->transform().SetLocalScale({2, 2});
  look::PanelPicture(kit::FullBox(bar->gameObject(), "frame"), "Progress/mission_bar_frame");
  // Anchored and pivoted at its left middle, so a change of width moves the right end and leaves
  // the left one in place. The inset of 3 centres the fill in the bar: 3 + 124 + 3 = 130. The
  // width has to match kFillIndex, the card's default for a full bar.
  RectTransform* fill = Box(bar->gameObject(), "fillBar", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {3, 0}, {124, 12});
  fill->gameObject()->AddComponent<RectMask2D>();
  // Keeps its full 124 units whatever the mask's width, because both anchors sit at the left edge;
  // the mask cuts the picture instead of squeezing it. A mask 62 wide shows the left half.
  look::PanelPicture(Box(fill->gameObject(), "fill", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {124, 12}),
            "Progress/mission_bar_fill");
  // A sibling of the bar rather than its child, so the doubling does not reach the text; 260 x 36
  // is the bar's drawn size.
  RectTransform* label = CenterBox(parent, "txtFillBarProgress", at, {260, 36});
  *progressText = kit::AddText(label, "0/0", 22, Color::Rgba8(80, 36, 56), true);
  return fill;
}

// The body of a card: the normal one, or the secret gift's with its own title and "?" reward.
DailyMissionCard* FillCard(GameObject* card, bool secret) {
  // The secret card leaves icon, btnSkip, txtSkipProgress, imgCash and imgGem empty, so code
  // shared by both kinds of card has to check them before use.
  GameObject* go = card;
  auto* c = go->AddComponent<DailyMissionCard>();
  look::PanelPicture(kit::FullBox(go, "bg"), secret ? "Panels/card_gold" : "Panels/card");
  if (secret) {
    look::Picture(go, "icon", {-238, 6}, {120, 120}, "Gift/gift_secret");
    RectTransform* title = CenterBox(go, "txtMissionContent", {-52, 44}, {250, 40});
    Text* t = look::Label(title, kTable, "txt_secret_gift", 28, kGoldInk);
    t->alignment = TextAnchor::MiddleLeft;
    c->txtMissionContent = t;
    RectTransform* desc = CenterBox(go, "txtDescription", {-52, 6}, {250, 40});
    Text* d = look::Label(desc, kTable, "txt_secret_gift_desc", 17, kMissionSoftInk, false);
    d->alignment = TextAnchor::MiddleLeft;
    Text* progress = nullptr;
    c->fillBar = MakeBar(go, {-48, -40}, &progress);
    c->txtFillBarProgress = progress;
    c->txtRewardValue = kit::AddText(CenterBox(go, "txtRewardValue", {205, 42}, {120, 48}), "?", 36, kGoldInk, true);
  } else {
    // The picture comes with the mission (InitData).
    Image* icon = kit::AddImage(CenterBox(go, "icon", {-248, 0}, {92, 92}));
    icon->preserveAspect = true;
    // Switched off so that no blank square shows before a picture is set; whoever sets it must
    // also enable it.
    icon->SetEnabled(false);
    c->icon = icon;
    c->txtMissionContent =
        LeftText(go, "txtMissionContent", {-60, 32}, {280, 60}, "", DailyMissionCard::kTitleFontSize, look::kInk, true);
    Text* progress = nullptr;
    c->fillBar = MakeBar(go, {-70, -30}, &progress);
    c->txtFillBarProgress = progress;
    RectTransform* skip = CenterBox(go, "btnSkip", {86, -20}, {60, 60});
    kit::Bind(look::PictureButton(skip, "Buttons/btn_video"), c, &DailyMissionCard::SkipMission);
    c->btnSkip = skip->gameObject();
    // Under the button, and hidden with it.
    c->txtSkipProgress =
        kit::AddText(CenterBox(skip->gameObject(), "txtSkipProgress", {0, -40}, {100, 24}), "0/0", 18, kMissionSoftInk, true);
    // Cash and gem share one spot, so one of them at a time may be active. The card starts on
    // cash, and a gem reward has to swap both.
    c->imgCash = look::Picture(go, "imgCash", {160, 34}, {46, 46}, "Icons/cash")->gameObject();
    c->imgGem = look::Picture(go, "imgGem", {160, 34}, {46, 46}, "Icons/gem")->gameObject();
    c->imgGem->SetActive(false);
    c->txtRewardValue = LeftText(go, "txtRewardValue", {234, 34}, {96, 44}, "0", 30, look::kInk, true);
  }
  const std::string claimKey = secret ? "txt_open" : "txt_claim";
  const std::string claimTable = secret ? kTable : "Common";
  // The green button, the grey one and the tick overlap at one place, so the card's state is told
  // by which of them is active. A new state must settle all three. The card starts on grey, before
  // a status is applied.
  RectTransform* enable = CenterBox(go, "btnClaimEnable", {205, secret ? -30.f : -24.f}, {170, 66});
  kit::Bind(look::LabelButton(enable, "Buttons/btn_green_small", claimTable, claimKey, 26), c,
             &DailyMissionCard::ClaimClick);
  c->btnClaimEnable = enable->gameObject();
  RectTransform* disable = CenterBox(go, "btnClaimDissable", {205, secret ? -30.f : -24.f}, {170, 66});
  // A plain picture and label with no click bound, so a tap on the grey button claims nothing.
  look::PanelPicture(disable, "Buttons/btn_grey_small");
  look::Label(Box(disable->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 3}, {-24, 39}), claimTable,
                 claimKey, 26, Color::White());
  c->btnClaimDissable = disable->gameObject();
  c->imgTick = look::Picture(go, "imgTick", {205, secret ? -28.f : -22.f}, {72, 72}, "Icons/tick")->gameObject();
  c->btnClaimEnable->SetActive(false);
  c->imgTick->SetActive(false);
  return c;
}

// A coin or gem that flies to the header, above it.
GameObject* MakeFly(GameObject* layer, const std::string& name, const std::string& icon, const std::string& glow) {
  // Starts inactive at the layer's centre, so whoever begins a flight has to place it and switch
  // it on.
  RectTransform* rt = CenterBox(layer, name, {0, 0}, {84, 84});
  look::Picture(rt->gameObject(), "glow", {0, 0}, {150, 150}, "Particles/" + glow);
  look::Picture(rt->gameObject(), "icon", {0, 0}, {76, 76}, "Icons/" + icon);
  rt->gameObject()->AddComponent<UiWorldFollower>();
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

// The icons that burst out of the gift: they start hidden at its centre.
GameObject* MakeBurst(GameObject* parent, const std::string& name, const std::string& icon) {
  // The holder sits at (-73, 80) and the coins at (73, 100) inside it, which adds up to (0, 180),
  // the centre of the gift picture in BuildSecretPanel. Moving the gift means moving one of these
  // too.
  RectTransform* rt = CenterBox(parent, name, {-73, 80}, {10, 10});
  rt->gameObject()->AddComponent<CanvasGroup>();
  for (int i = 0; i < 10; ++i) {
    RectTransform* coin = CenterBox(rt->gameObject(), icon + "_" + std::to_string(i), {73, 100}, {64, 64});
    look::Picture(coin, "Icons/" + icon);
    // Zero scale hides the icon while its object stays active, so the burst has to scale it up to
    // be seen.
    coin->gameObject()->transform().SetLocalScale({0, 0});
  }
  return rt->gameObject();
}

// Builds the gift panel from back to front, since later children are drawn over earlier ones. The
// component is added before the buttons, because they bind to it, and it receives the pieces that
// change during the reveal as fields. The panel is returned inactive, with Open as its one visible
// button: the doubling, its result and the refusal start hidden.
SecretRewardPanel* BuildSecretPanel(GameObject* root) {
  RectTransform* rt = kit::FullBox(root, "secretRewardPanel");
  GameObject* go = rt->gameObject();
  Image* dim = kit::AddImage(kit::FullBox(go, "dim"), Color::Rgba8(40, 10, 30, 235));
  dim->raycastTarget = true;
  RectTransform* rays = CenterBox(go, "rays", {0, 180}, {720, 720});
  look::Picture(rays, "Particles/light_rays");
  // Linear easing keeps the speed constant across the endless loops: 360 degrees in 14 seconds,
  // about 26 a second. An ease that slows at the ends would show as a hitch once per turn.
  Tweens::Rotate(rays->gameObject()->transform(), -360.f, 14.f).SetEase(Ease::Linear).SetLoops(-1);
  RectTransform* title = CenterBox(go, "title", {0, 470}, {560, 130});
  look::PanelPicture(title, "Ribbons/ribbon_gold");
  look::Label(Box(title->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-120, -50}), kTable,
                 "txt_secret_gift", 40, Color::White());
  look::Picture(go, "gift", {0, 180}, {300, 300}, "Gift/gift_big");
  auto* panel = go->AddComponent<SecretRewardPanel>();
  panel->cashs = MakeBurst(go, "cashs", "cash");
  panel->gems = MakeBurst(go, "gems", "gem");
  // Both reward icons share one place and are left active here, so the reward's type has to decide
  // which one stays visible.
  panel->icCashRw = look::Picture(go, "icCashRw", {0, -200}, {150, 150}, "Icons/cash")->gameObject();
  panel->icGemRw = look::Picture(go, "icGemRw", {0, -200}, {150, 150}, "Icons/gem")->gameObject();
  panel->txtRewardValue =
      kit::AddText(CenterBox(go, "txtRewardValue", {0, -320}, {400, 90}), "?", 72, Color::Rgba8(255, 226, 144), true);
  RectTransform* open = CenterBox(go, "btnOpen", {0, -470}, {300, 108});
  kit::Bind(look::LabelButton(open, "Buttons/btn_green", kTable, "txt_open", 38), panel, &SecretRewardPanel::AnimReward);
  look::AddCallToActionPulse(open->gameObject());
  panel->btnOpen = open->gameObject();
  // Takes nearly the same place as Open (y -460 against -470), so the two must not be active
  // together.
  RectTransform* x2 = CenterBox(go, "btnX2", {0, -460}, {320, 112});
  kit::Bind(look::PictureButton(x2, "Buttons/btn_green"), panel, &SecretRewardPanel::X2Click);
  x2->gameObject()->GetComponent<Image>()->preserveAspect = false;
  look::Picture(x2->gameObject(), "video", {-105, 4}, {70, 70}, "Icons/video");
  look::Label(Box(x2->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {30, 4}, {-100, 50}), "Common",
                 "txt_claim_x2", 34, Color::White());
  panel->btnX2 = x2->gameObject();
  panel->btnX2->SetActive(false);
  // Takes the doubling button's exact place to show the added amount, so it must replace that
  // button rather than join it.
  RectTransform* x2Panel = CenterBox(go, "rewardX2Panel", {0, -460}, {320, 100});
  look::PanelPicture(x2Panel, "Panels/result_pill");
  panel->cashm = look::Picture(x2Panel->gameObject(), "cashm", {-80, 0}, {70, 70}, "Icons/cash")->gameObject();
  panel->gemm = look::Picture(x2Panel->gameObject(), "gemm", {-80, 0}, {70, 70}, "Icons/gem")->gameObject();
  panel->txtX2RewardValue =
      LeftText(x2Panel->gameObject(), "txtX2RewardValue", {50, 0}, {180, 80}, "+0", 48, look::kInk, true);
  panel->rewardX2Panel = x2Panel->gameObject();
  panel->rewardX2Panel->SetActive(false);
  RectTransform* no = CenterBox(go, "btnNoThank", {0, -585}, {220, 84});
  kit::Bind(look::LabelButton(no, "Buttons/btn_grey_small", "Game", "txt_no_thanks", 26), panel,
             &SecretRewardPanel::NoThankClick);
  panel->btnNoThank = no->gameObject();
  panel->btnNoThank->SetActive(false);
  go->SetActive(false);
  return panel;
}

// The notice fills the window, not the screen, since its parent is the window's views. It starts
// both inactive and at zero alpha, so showing it takes two steps: switch the object on and raise
// the group's alpha.
NewMissionNotice* BuildNotice(GameObject* views) {
  RectTransform* rt = kit::FullBox(views, "NewMissionNotice");
  GameObject* go = rt->gameObject();
  auto* group = go->AddComponent<CanvasGroup>();
  group->alpha = 0;
  RectTransform* dimRect = kit::FullBox(go, "dim");
  dimRect->Stretch(22, 26, 22, 108);
  Image* dim = kit::AddImage(dimRect, Color::Rgba8(255, 248, 238, 215));
  // Stops taps from reaching the cards beneath. The close button is created over the notice in
  // Build, so it can still be pressed.
  dim->raycastTarget = true;
  RectTransform* card = CenterBox(go, "card", {0, 0}, {600, 460});
  look::PanelPicture(card, "Panels/panel_plain");
  look::Picture(card->gameObject(), "gift", {0, 110}, {170, 170}, "Gift/gift_secret");
  auto* notice = go->AddComponent<NewMissionNotice>();
  notice->group = group;
  RectTransform* text = CenterBox(card->gameObject(), "txtTimeNewMission", {0, -40}, {520, 110});
  notice->txtTimeNewMission = look::Label(text, kTable, "txt_new_missions_tomorrow", 34, look::kInk);
  RectTransform* ok = CenterBox(card->gameObject(), "btnOk", {0, -160}, {220, 84});
  kit::Bind(look::LabelButton(ok, "Buttons/btn_green_small", "Common", "txt_ok", 30), notice, &NewMissionNotice::Close);
  look::AddCallToActionPulse(ok->gameObject());
  go->SetActive(false);
  return notice;
}
}  // namespace

// Builds one normal card as an asset of its own. Its 620 x 150 must equal the grid's cellSize in
// Build, because the card's parts are placed for that size.
GameObject* DailyMissionController::BuildCard(GameObject* parent) {
  GameObject* root = GameObject::Create("card", parent);
  RectOf(root)->sizeDelta = {620, 150};
  FillCard(root, false);
  return root;
}

// Assembles the popup back to front, because later siblings cover earlier ones, and adds the
// controller last, because it needs references to what was built before it. The window's contents
// hang under views and move with it; the secret panel and the fly layer hang under root and do
// not.
GameObject* DailyMissionController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("DMControllerCanvas", parent);
  kit::PopupCanvas(root, parent, look::kPopupOrder, look::kUiLayer);
  // The fields are set before the controller wakes, as a scene's are.
  root->SetActive(false);
  // Alpha starts at 0, so the screen behind is not darkened yet, but the image already takes taps.
  Image* dim = kit::AddImage(kit::FullBox(root, "background"), Color::Rgba8(40, 10, 30, 0));
  dim->raycastTarget = true;

  // Starts 1400 above the centre, with its lower edge at 1400 - 520 = 880, so opening the popup
  // means sliding it down.
  RectTransform* views = CenterBox(root, "views", {0, 1400}, {690, 1040});
  GameObject* v = views->gameObject();
  look::PanelPicture(kit::FullBox(v, "panel"), "Panels/panel_large");
  RectTransform* title = CenterBox(v, "title", {0, 505}, {470, 120});
  look::PanelPicture(title, "Ribbons/ribbon_pink");
  look::Label(Box(title->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-120, -50}), kTable,
                 "txt_daily_missions", 38, Color::White());
  RectTransform* top = CenterBox(v, "topFlower", {-300, 450}, {210, 174});
  look::Picture(top, "Decor/flowers_top");
  // Zero scale lets the flower grow in; it is not seen until something scales it up. The bottom
  // one is prepared the same way.
  top->gameObject()->transform().SetLocalScale({0, 0});
  RectTransform* bottom = CenterBox(v, "bottomFlower", {290, -470}, {210, 174});
  look::Picture(bottom, "Decor/flowers_bottom");
  bottom->gameObject()->transform().SetLocalScale({0, 0});

  // Loading: a ring of sparkles turning.
  RectTransform* loading = CenterBox(v, "loading", {0, 40}, {400, 300});
  RectTransform* ring = CenterBox(loading->gameObject(), "ring", {0, 50}, {140, 140});
  for (int i = 0; i < 8; ++i) {
    // Sine for x and cosine for y start the ring at the top: dot 0 is at (0, 56), and dot 2, at 90
    // degrees, is at (56, 0). The dots also grow from 30 to 44 units, which makes the turning easy
    // to see.
    float a = static_cast<float>(i) * 45.f * kDeg2Rad;
    Image* dot = look::Picture(ring->gameObject(), "dot_" + std::to_string(i), {std::sin(a) * 56.f, std::cos(a) * 56.f},
                         {30.f + static_cast<float>(i) * 2.f, 30.f + static_cast<float>(i) * 2.f},
                         i % 2 ? "Particles/sparkle_gold" : "Particles/sparkle_pink");
    (void)dot;
  }
  Tweens::Rotate(ring->gameObject()->transform(), -360.f, 1.6f).SetEase(Ease::Linear).SetLoops(-1);
  look::Label(CenterBox(loading->gameObject(), "txtLoading", {0, -70}, {400, 60}), "Common", "txt_loading", 32, look::kInk);

  // Available: the secret gift's card, the day's cards and the countdown.
  RectTransform* available = kit::FullBox(v, "availableContent");
  GameObject* a = available->gameObject();
  auto* availableGroup = a->AddComponent<CanvasGroup>();
  availableGroup->alpha = 0;
  RectTransform* secret = CenterBox(a, "secretCard", {0, 320}, {620, 180});
  DailyMissionCard* secretCard = FillCard(secret->gameObject(), true);
  // Room for four cards with their gaps: 4 x 150 + 3 x 8 = 624. A fifth would not fit between the
  // secret card and the countdown.
  RectTransform* content = CenterBox(a, "msContent", {0, -105}, {620, 624});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {620, 150};
  grid->spacing = {0, 8};
  grid->constraintCount = 1;
  RectTransform* time = CenterBox(a, "timeCount", {0, -450}, {560, 70});
  look::Picture(time->gameObject(), "timer", {-230, 0}, {56, 56}, "Icons/timer");
  Text* timeLabel = look::Label(CenterBox(time->gameObject(), "txtNewMissionsIn", {-40, 14}, {320, 34}), kTable,
                                   "txt_new_missions_in", 22, kMissionSoftInk, false);
  timeLabel->alignment = TextAnchor::MiddleLeft;
  auto* timeCount = time->gameObject()->AddComponent<DmTimeCount>();
  timeCount->txtTimeCount = LeftText(time->gameObject(), "txtTimeCount", {-40, -16}, {320, 38}, "", 30, look::kInk, true);
  // Both the available and the unavailable content start inactive, which leaves the loading ring
  // as the first thing shown in the window.
  a->SetActive(false);

  // Unavailable: no time from the server, or too short a list.
  RectTransform* unavailable = kit::FullBox(v, "unavailableContent");
  GameObject* u = unavailable->gameObject();
  look::Picture(u, "icon", {0, 150}, {170, 170}, "Icons/timer");
  look::Label(CenterBox(u, "txtUnavailable", {0, -10}, {540, 120}), kTable, "txt_missions_unavailable", 34, look::kInk);
  RectTransform* retry = CenterBox(u, "btnRetry", {0, -170}, {300, 108});
  // Kept in a local, like the close button below, because the controller it will be bound to does
  // not exist yet.
  Button* retryButton = look::LabelButton(retry, "Buttons/btn_pink", kTable, "txt_retry", 36);
  u->SetActive(false);

  ::NewMissionNotice* notice = BuildNotice(v);

  // The flowers and the close button stay over the notice.
  top->gameObject()->SetAsLastSibling();
  bottom->gameObject()->SetAsLastSibling();
  // Created after the reordering above, so it lies over the flowers as well as the notice.
  RectTransform* close = CenterBox(v, "btnClose", {300, 490}, {96, 96});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_close");

  // Hung under root after views, it covers the whole window, the close button included, so the
  // gift is left through its own buttons.
  SecretRewardPanel* panel = BuildSecretPanel(root);

  // The coins fly above the header, which sits over the popup.
  RectTransform* flyLayer = kit::FullBox(root, "flyLayer");
  look::FlyLayer(flyLayer->gameObject());
  GameObject* cashFly = MakeFly(flyLayer->gameObject(), "vfxCashFly", "cash", "glow_gold");
  GameObject* gemFly = MakeFly(flyLayer->gameObject(), "vfxGemFly", "gem", "glow_pink");

  auto* ctl = root->AddComponent<DailyMissionController>();
  ctl->loading = loading->gameObject();
  ctl->availableContent = a;
  ctl->availableGroup = availableGroup;
  ctl->unavailableContent = u;
  ctl->secretRewardPanel = panel;
  ctl->NewMissionNotice = notice;
  ctl->topFlower = top->gameObject();
  ctl->bottomFlower = bottom->gameObject();
  ctl->views = views;
  ctl->background = dim;
  // The day's cards are not made here; the controller keeps the address of their asset, whose
  // layout comes from BuildCard.
  ctl->cardAsset = live::kDailyMissionCardAddress;
  ctl->msContent = content->gameObject();
  ctl->secretCard = secretCard;
  ctl->btnClose = close->gameObject();
  ctl->vfxCashFly = cashFly;
  ctl->vfxGemFly = gemFly;
  kit::Bind(closeButton, ctl, &DailyMissionController::Close);
  kit::Bind(retryButton, ctl, &DailyMissionController::ReloadInternet);
  // Switching the root on lets the controller wake, so a new field must be assigned above this
  // line.
  root->SetActive(true);
  return root;
}
