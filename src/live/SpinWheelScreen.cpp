// The daily spin popup's layout: the scene content of SpinWheelController.
#include <cmath>

#include "core/CurrencyVFXController.h"
#include "core/Look.h"
#include "live/LiveUi.h"
#include "live/SpinWheelController.h"

using namespace engine;
using namespace engine::ui;
using kit::Box;
using kit::CenterBox;

namespace {
constexpr const char* kTable = "DailySpin";
// Eight labels at 45 degrees each fill one full turn. MakeLabel has the 45 written out, so a
// different count needs a different angle there.
constexpr int kLabels = 8;
constexpr float kWheelSize = 560;
// Distance from the wheel's centre to a label's centre. A label is 150 high, so it spans 97 to 247
// along the spoke: outside the hub, whose radius is 65, and inside the rim at 280.
constexpr float kLabelRadius = 172;

// Places label i clockwise from the top, which is why x takes the sine and y the cosine: label 0
// sits at (0, 172), label 2 at (172, 0), label 4 at (0, -172).
DailySpinElement* MakeLabel(GameObject* wheel, int i) {
  float a = static_cast<float>(i) * 45.f * kDeg2Rad;
  RectTransform* rt = CenterBox(wheel, "dailySpinElement_" + std::to_string(i),
                                {kLabelRadius * std::sin(a), kLabelRadius * std::cos(a)}, {120, 150});
  // Turns the label by the same angle as its place on the wheel, so its top points outward;
  // degrees here, while the sine and cosine above need radians.
  rt->gameObject()->transform().SetLocalRotation(-45.f * static_cast<float>(i));
  GameObject* go = rt->gameObject();
  auto* e = go->AddComponent<DailySpinElement>();
  e->cash = look::Picture(go, "cash", {0, 34}, {64, 64}, "Icons/cash")->gameObject();
  e->gem = look::Picture(go, "gem", {0, 34}, {64, 64}, "Icons/gem")->gameObject();
  e->txtValue = kit::AddText(CenterBox(go, "txtValue", {0, -26}, {120, 44}), "0", 34, DailySpinElement::kEvenColor, true);
  return e;
}

// Three spin curves from 0 to 1; the wheel uses the third, which slows to a gentle stop.
std::vector<AnimationCurve> SpinCurves() {
  AnimationCurve strongOut;
  // The curve leaves 0 with a slope of 3 and arrives at 1 with a slope of 0. As a cubic that is 1
  // - (1 - t)^3, so half the time already covers 0.875 of the way.
  strongOut.AddKey({0, 0, 0, 3, false});
  strongOut.AddKey({1, 1, 0, 0, false});
  return {AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::EaseInOut(0, 0, 1, 1), strongOut};
}
}  // namespace

GameObject* SpinWheelController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("DailySpinWheelCanvas", parent);
  kit::PopupCanvas(root, parent, look::kPopupOrder, look::kUiLayer);
  // The tree is built while inactive and switched on at the very end, so the controller does not
  // become active before its references are filled in.
  root->SetActive(false);

  RectTransform* bgRect = kit::FullBox(root, "bg");
  auto* bgGroup = bgRect->gameObject()->AddComponent<CanvasGroup>();
  bgGroup->alpha = 0;
  Image* dim = kit::AddImage(kit::FullBox(bgRect->gameObject(), "dim"), Color::Rgba8(40, 10, 30, 242));
  dim->raycastTarget = true;
  RectTransform* rays = CenterBox(bgRect->gameObject(), "rays", {0, -57}, {900, 900});
  look::Picture(rays, "Particles/light_rays");
  Tweens::Rotate(rays->gameObject()->transform(), -360.f, 30.f).SetEase(Ease::Linear).SetLoops(-1);

  // The popup's body rises from below into place.
  RectTransform* body = CenterBox(root, "popup", {0, -960}, {750, 1100});
  GameObject* b = body->gameObject();
  RectTransform* title = CenterBox(b, "title", {0, 520}, {560, 130});
  look::Picture(title, "Ribbons/ribbon_gold")->preserveAspect = false;
  look::Label(Box(title->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-120, -50}), kTable,
                 "txt_daily_spin", 40, Color::White());
  title->gameObject()->transform().SetLocalScale({0, 0});

  RectTransform* wheelArea = CenterBox(b, "wheelArea", {0, 80}, {kWheelSize + 40, kWheelSize + 120});
  auto* wheelGroup = wheelArea->gameObject()->AddComponent<CanvasGroup>();
  wheelGroup->alpha = 0;
  RectTransform* wheel = CenterBox(wheelArea->gameObject(), "spinningWheelTransform", {0, 0}, {kWheelSize, kWheelSize});
  Image* wheelImage = look::Picture(wheel, "Spin/wheel");
  std::vector<Ref<DailySpinElement>> labels;
  // Element i of the list is the label at 45 * i degrees, so an index into the list also gives the
  // wheel angle of that label.
  for (int i = 0; i < kLabels; ++i) labels.emplace_back(MakeLabel(wheel->gameObject(), i));
  // Hub and pointer are siblings of the wheel, not children, so they stand still while it turns
  // and still fade with it through wheelArea's group.
  look::Picture(wheelArea->gameObject(), "hub", {0, 0}, {130, 130}, "Spin/wheel_hub");
  look::Picture(wheelArea->gameObject(), "pointer", {0, kWheelSize / 2 + 10}, {96, 131}, "Spin/wheel_pointer");

  RectTransform* confetti = CenterBox(b, "confetti", {0, 360}, {10, 10});
  for (int i = 0; i < 28; ++i) {
    RectTransform* piece = CenterBox(confetti->gameObject(), "piece_" + std::to_string(i), {0, 0}, {22, 22});
    look::Picture(piece, "Particles/confetti_" + std::to_string(i % 6 + 1));
  }
  confetti->gameObject()->AddComponent<ConfettiBurst>();
  confetti->gameObject()->SetActive(false);

  // The free button, the ad button and the no-spins text share one spot and all start inactive, so
  // that one of them at a time can be shown there. The buttons also start at scale 0, ready to pop
  // in.
  RectTransform* spin = CenterBox(b, "btnSpin", {0, -390}, {320, 116});
  Button* spinButton = look::LabelButton(spin, "Buttons/btn_green", kTable, "txt_spin_free", 38);
  spin->gameObject()->transform().SetLocalScale({0, 0});
  spin->gameObject()->SetActive(false);
  RectTransform* watch = CenterBox(b, "btnWatchAdToSpin", {0, -390}, {340, 116});
  Button* watchButton = look::PictureButton(watch, "Buttons/btn_rose");
  watch->gameObject()->GetComponent<Image>()->preserveAspect = false;
  look::Picture(watch->gameObject(), "video", {-118, 4}, {66, 66}, "Icons/video");
  // Keeps clear of the icon: the label is 340 - 110 = 230 wide and shifted 34 to the right, so it
  // starts at -81, just past the icon's right edge at -85.
  look::Label(Box(watch->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {34, 4}, {-110, 45}), kTable,
                 "txt_watch_to_spin", 30, Color::White());
  watch->gameObject()->transform().SetLocalScale({0, 0});
  watch->gameObject()->SetActive(false);
  RectTransform* out = CenterBox(b, "txtOutSpin", {0, -390}, {620, 110});
  look::Label(out, kTable, "txt_no_spins_left", 32, Color::Rgba8(255, 236, 200));
  out->gameObject()->SetActive(false);

  // The back button slides in from the left edge, under the header.
  RectTransform* backSlot = Box(root, "backSlot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {120, -215}, {10, 10});
  // Starts out of sight: 120 - 277 puts its centre at -157 from the left edge, and with a half
  // width of 48 its right side is still at -109.
  RectTransform* back = CenterBox(backSlot->gameObject(), "btnBack", {-277, 0}, {96, 96});
  Button* backButton = look::PictureButton(back, "Buttons/btn_back");

  // The coin flies from the wheel's centre to the header, over it.
  GameObject* vfx = CurrencyVFXController::Build(root);
  RectOf(vfx)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -57}, {10, 10});
  look::FlyLayer(vfx);

  RectTransform* panelRect = kit::FullBox(root, "rewardPanel");
  GameObject* p = panelRect->gameObject();
  Image* panelDim = kit::AddImage(kit::FullBox(p, "dim"), Color::Rgba8(40, 10, 30, 150));
  // While the reward is up, this takes the taps meant for the spin and back buttons, which lie
  // beneath it.
  panelDim->raycastTarget = true;
  RectTransform* card = CenterBox(p, "card", {0, -40}, {600, 460});
  look::Picture(card, "Panels/panel_plain")->preserveAspect = false;
  GameObject* c = card->gameObject();
  look::Label(CenterBox(c, "txtYouGot", {0, 150}, {520, 60}), kTable, "txt_you_got", 38, look::kInk);
  auto* panel = p->AddComponent<DailySpinRewardPanel>();
  panel->cash = look::Picture(c, "cash", {-90, 30}, {120, 120}, "Icons/cash")->gameObject();
  panel->gem = look::Picture(c, "gem", {-90, 30}, {120, 120}, "Icons/gem")->gameObject();
  Text* reward = kit::AddText(CenterBox(c, "txtReward", {70, 30}, {220, 100}), "+0", 64, look::kInk, true);
  reward->alignment = TextAnchor::MiddleLeft;
  panel->txtReward = reward;
  RectTransform* claim = CenterBox(c, "btnClaim", {0, -130}, {260, 100});
  Button* claimButton = look::LabelButton(claim, "Buttons/btn_green", "Common", "txt_claim", 36);
  look::AddCallToActionPulse(claim->gameObject());
  p->SetActive(false);

  // The controller sits on the popup's body, so its own transform is the part that rises; it
  // reaches the canvas through mainCanvas.
  auto* ctl = b->AddComponent<SpinWheelController>();
  ctl->animationCurves = SpinCurves();
  ctl->dailySpinElements = labels;
  ctl->mainCanvas = root;
  ctl->spinningWheelTransform = wheel;
  ctl->wheelImage = wheelImage;
  ctl->btnBack = back->gameObject();
  ctl->rewardPanel = panel;
  ctl->title = title->gameObject();
  ctl->btnSpin = spin->gameObject();
  ctl->btnWatchAdToSpin = watch->gameObject();
  ctl->txtOutSpin = out->gameObject();
  ctl->confetti = confetti->gameObject();
  ctl->bg = bgGroup;
  ctl->wheelCanvasgroup = wheelGroup;
  ctl->currencyVFXController = vfx->GetComponent<CurrencyVFXController>();
  kit::Bind(spinButton, ctl, &SpinWheelController::FreeSpineOfDay);
  kit::Bind(watchButton, ctl, &SpinWheelController::WatchAdToSpin);
  kit::Bind(claimButton, ctl, &SpinWheelController::OnFinishReward);
  kit::Bind(backButton, ctl, &SpinWheelController::Back);
  root->SetActive(true);
  return root;
}
