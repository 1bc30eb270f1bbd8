/*
 * Takes the daily bonus from the check at map start to the payment. OpenIfDue loads the panel that
 * Build assembles, Awake settles which copy is the instance, and Start launches ShowSequence,
 * whose last stage reveals the claim button. ClaimClick then starts two things side by side: the
 * currency flight, which ends in Pay, and the fade-out that destroys the panel. The panel's
 * coroutines hold a Ref and test it after a wait, because the panel can be destroyed while they
 * are suspended.
 */
#include "services/PanelRewardPremium.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/CurrencyVFXController.h"
#include "core/DatetimeController.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "services/IAPController.h"
#include "services/ServiceHooks.h"
#include "services/UITextCurrency.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kCountSeconds = 0.75f;
}  // namespace

// Returns a copy, so a caller's amounts don't depend on the catalogue afterwards. The empty test
// has to come before front(), which is undefined on an empty vector.
std::optional<PremiumPackage> PanelRewardPremium::Bonus() {
  IAPController* iap = IAPController::instances.get();
  if (!iap || iap->shop.premium_package.empty()) return std::nullopt;
  return iap->shop.premium_package.front();
}

// The day is tested first, so a day without a due bonus logs nothing. The load is not awaited:
// true means that it was started, and the panel may not exist yet when this returns.
bool PanelRewardPremium::OpenIfDue() {
  if (!DatetimeController::IsNewDayToRewardPremium()) return false;
  if (!Bonus()) {
    Log::Warning("Daily bonus: the shop catalogue has no premium_package record; no panel");
    return false;
  }
  Forget(LoadResourceUI(kName), "daily bonus panel");
  // The panel comes first; its claim brings the tutorial back.
  if (!Configs::IsFinishTut) ServiceHooks::DropTutorialOverlay();
  return true;
}

// A second copy destroys itself and leaves the first as the instance.
void PanelRewardPremium::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  calmClick = Configs::IsFinishTut;
}

void PanelRewardPremium::OnDestroy() {
  // Only the registered panel clears the reference; a rejected duplicate going away must not
  // unregister the live one.
  if (instance.get() == this) instance.reset();
  DynamicLoading::OnDestroy();
}

void PanelRewardPremium::Start() {
  // Stops a copy that Awake rejected, should Start still run for it.
  if (instance.get() != this) return;
  if (!Bonus()) {
    Log::Warning("Daily bonus: the shop catalogue has no premium_package record; no panel");
    Destroy(gameObject());
    return;
  }
  Forget(ShowSequence(Ref<PanelRewardPremium>(this)), "daily bonus show");
}

// The tweens are not awaited, so stages overlap. The waits add up to 350 ms for the ribbon, 600 ms
// for the crown and 950 ms for the reward box; the ribbon's 300 ms scale therefore still has 50 ms
// to run when the crown starts moving.
Task<void> PanelRewardPremium::ShowSequence(Ref<PanelRewardPremium> self) {
  std::optional<PremiumPackage> bonus = Bonus();
  if (auto* t = self->txtCash.get()) t->text = std::to_string(bonus ? bonus->daily_soft_reward : 0);
  if (auto* t = self->txtGem.get()) t->text = std::to_string(bonus ? bonus->daily_hard_reward : 0);

  co_await Delay(kBannerWaitMs);
  if (!self) co_return;
  if (RectTransform* area = self->textArea.get()) {
    Transform& tr = area->gameObject()->transform();
    // Build leaves the ribbon at x scale 0, so it unrolls sideways while its height keeps the
    // current y scale.
    Tweens::Scale(tr, Vec2{1, tr.localScale().y}, 0.3f).SetEase(Ease::OutBack);
    if (auto* img = area->GetComponent<Image>()) kit::FadeGraphic(img, 1, 0.25f);
  }

  co_await Delay(kCrownWaitMs);
  if (!self) co_return;
  // The crown comes down from y 720, where Build puts it, to 271, while vip rises from -160 to
  // -19.
  if (RectTransform* c = self->crown.get()) kit::MoveAnchored(c, 1, kCrownY, 0.3f).SetEase(Ease::OutBack);
  if (RectTransform* v = self->vip.get()) {
    kit::MoveAnchored(v, 1, kVipY, 0.3f).SetEase(Ease::OutBack);
    if (auto* img = v->GetComponent<Image>()) kit::FadeGraphic(img, 1, 1.f);
  }

  co_await Delay(kRewardWaitMs);
  if (!self) co_return;
  look::PlaySfx(Configs::str_sfx_reach_new_city);
  if (Image* b = self->bg.get()) kit::FadeGraphic(b, kBgAlpha, 1.f);
  if (Image* l = self->light1.get()) kit::FadeGraphic(l, 1, 0.3f).SetEase(Ease::OutBack);
  if (GameObject* box = self->rewardBox.get()) {
    // The box is inactive until this point, so the bonus can't be claimed before the third stage.
    box->SetActive(true);
    if (auto* group = box->GetComponent<CanvasGroup>()) Tween::Field(group, &CanvasGroup::alpha, 1.f, 0.25f);
  }
}

// The flag is set before anything else, so a second tap can't start another payment. The amounts
// are read once here and travel with the callback.
void PanelRewardPremium::ClaimClick() {
  if (claimed_) return;
  claimed_ = true;
  look::PlayTap();
  if (Button* b = btnClaim.get()) b->interactable = false;
  std::optional<PremiumPackage> bonus = Bonus();
  int cash = bonus ? bonus->daily_soft_reward : 0;
  int gems = bonus ? bonus->daily_hard_reward : 0;

  // Start point of a flight whose amount label is missing.
  Vec2 cashAt = kit::WorldToWindow({0, 0}), gemAt = cashAt;
  if (Text* t = txtCash.get()) {
    // The position is taken before the label is hidden.
    cashAt = t->GetComponent<RectTransform>()->ScreenCenter();
    t->gameObject()->SetActive(false);
  }
  if (Text* t = txtGem.get()) {
    gemAt = t->GetComponent<RectTransform>()->ScreenCenter();
    t->gameObject()->SetActive(false);
  }
  Ref<PanelRewardPremium> self(this);
  // Paid when the gems land: a panel gone before that (the app closed) has paid nothing.
  auto pay = [self, cash, gems] {
    if (self) self->Pay(cash, gems);
  };
  if (CurrencyVFXController* vfx = vFXController.get()) {
    vfx->CurrencyFly("SOFT", cashAt);
    // Only this flight carries the callback. Pay credits both currencies, so handing it to the
    // cash flight as well would pay twice.
    vfx->CurrencyFly("HARD", gemAt, pay);
  } else {
    pay();
  }
  // Runs alongside the flight: 1100 ms of waiting plus a 250 ms fade leave the panel about 1350
  // ms. The gems have to land within that time, because the callback pays nothing once the panel
  // is gone.
  Forget(FadeOutAndDestroy(self), "daily bonus close");

  if (Configs::IsFinishTut) return;
  // From level 2 on, an unfinished tutorial is marked finished instead of being restarted; levels
  // 0 and 1 go on to RestartTutorial.
  if (Configs::SaveLevel >= 2) {
    Configs::IsFinishTut = true;
    return;
  }
  calmClick = true;
  Forget(RestartTutorial(), "daily bonus tutorial");
}

// Both amounts and the claim date share the batch, so a stored payment can't lack its date, nor
// the date its payment. The counters are started before the commit, hence the header refresh when
// it fails.
void PanelRewardPremium::Pay(int cash, int gems) {
  Prefs::Batch batch;
  HeaderUIManager::AddAndRunCurrency(cash, "SOFT", kCountSeconds);
  HeaderUIManager::AddAndRunCurrency(gems, "HARD", kCountSeconds);
  DatetimeController::SetIsRewardPremium();
  if (!batch.Commit()) {
    Log::Error("Daily bonus: the bonus could not be saved; it is offered again next time");
    if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->UpdateCurrencyUI();
  }
}

Task<void> PanelRewardPremium::FadeOutAndDestroy(Ref<PanelRewardPremium> self) {
  co_await Delay(kFadeOutAfterMs);
  if (!self) co_return;
  GameObject* go = self->gameObject();
  if (auto* group = go->GetComponent<CanvasGroup>()) {
    Tween fade = Tween::Field(group, &CanvasGroup::alpha, 0.f, kFadeOutSeconds);
    co_await fade;
  }
  // Tested again because the fade was awaited. Without a CanvasGroup the panel goes at once, with
  // no fade.
  if (self) Destroy(self->gameObject());
}

// Takes no panel reference, since it may outlast the panel. The canvas is awaited first so that
// the map tutorial starts with it loaded.
Task<void> PanelRewardPremium::RestartTutorial() {
  co_await LoadResourceUI("TutorialCanvas");
  ServiceHooks::FocusCurrentCity();
  ServiceHooks::RunMapTutorial();
}

// ---- the asset ------------------------------------------------------------------------------

namespace {
}

void PanelRewardPremium::RegisterPrefab() {
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) { return Build(parent); });
}

// The starting state has to match ShowSequence: what it fades in begins at alpha 0, the ribbon at
// x scale 0, and the reward box inactive. Without a parent the panel gets its own canvas;
// otherwise it stretches over the parent.
GameObject* PanelRewardPremium::Build(GameObject* parent) {
  GameObject* root = GameObject::Create(kName, parent);
  if (!parent) kit::MakeCanvas(root, 80);  // under the shop and the header
  else RectOf(root)->Stretch();
  root->AddComponent<CanvasGroup>();

  Image* dim = kit::AddImage(kit::FullBox(root, "bg"), Color::Rgba8(28, 8, 22));
  dim->color.a = 0;
  dim->raycastTarget = true;  // the map waits under the panel
  Image* light = look::Picture(kit::CenterBox(root, "light1", {0, 170}, {780, 780}), "Particles/light_rays");
  light->color.a = 0;

  RectTransform* crown = kit::CenterBox(root, "crown", {0, 720}, {230, 230});
  look::Picture(crown, "Icons/crown");
  RectTransform* area = kit::CenterBox(root, "textArea", {0, 130}, {640, 150});
  Image* ribbon = look::Picture(area, "Ribbons/ribbon_gold");
  ribbon->color.a = 0;
  area->gameObject()->transform().SetLocalScale({0, 1});
  Text* title = kit::AddText(kit::CenterBox(area->gameObject(), "txtTitle", {0, 10}, {470, 70}), "", 44,
                                Color::White(), true);
  look::LanguageLabel::Attach(title, "Map", "txt_daily_bonus", "Daily bonus");
  RectTransform* vip = kit::CenterBox(root, "vip", {0, -160}, {260, 130});
  Image* vipImage = look::Picture(vip, "Icons/ornament");
  vipImage->color.a = 0;

  RectTransform* box = kit::CenterBox(root, "rewardBox", {0, -350}, {620, 440});
  GameObject* b = box->gameObject();
  b->AddComponent<CanvasGroup>()->alpha = 0;
  RectTransform* card = kit::CenterBox(b, "card", {0, 90}, {600, 180});
  look::Picture(card, "Panels/card_gold");
  GameObject* k = card->gameObject();
  look::Picture(kit::CenterBox(k, "iconCash", {-200, 4}, {110, 110}), "Icons/cash");
  look::Picture(kit::CenterBox(k, "iconGem", {70, 4}, {110, 110}), "Icons/gem");
  Text* cash = kit::AddText(kit::CenterBox(k, "txtCash", {-80, 4}, {130, 70}), "0", 50, look::kInk, true);
  Text* gem = kit::AddText(kit::CenterBox(k, "txtGem", {180, 4}, {110, 70}), "0", 50, look::kInk, true);
  cash->alignment = TextAnchor::MiddleLeft;
  gem->alignment = TextAnchor::MiddleLeft;
  cash->gameObject()->AddComponent<UITextCurrency>();
  gem->gameObject()->AddComponent<UITextCurrency>();
  Text* desc = kit::AddText(kit::CenterBox(b, "txtDescription", {0, -84}, {560, 60}), "", 26,
                               Color::Rgba8(255, 236, 244), false, true);
  look::LanguageLabel::Attach(desc, "Map", "txt_daily_bonus_desc", "Come back every day for more gifts!", false);
  RectTransform* claim = kit::CenterBox(b, "btnClaim", {0, -170}, {320, 116});
  Button* claimButton = look::PictureButton(claim, "Buttons/btn_green");
  look::AddCallToActionPulse(claim->gameObject());
  Text* claimText = kit::AddText(kit::CenterBox(claim->gameObject(), "txtClaim", {0, 6}, {260, 70}), "", 42,
                                    Color::White(), true);
  look::LanguageLabel::Attach(claimText, "Common", "txt_claim", "Claim");
  b->SetActive(false);

  // The flying coins and gems go over the header they land in.
  GameObject* fx = CurrencyVFXController::Build(root);
  auto* fxCanvas = fx->AddComponent<Canvas>();
  // Without the override this nested canvas would sort with the panel, at 80 when it stands alone.
  fxCanvas->overrideSorting = true;
  fxCanvas->sortingOrder = 120;

  // Inactive while the component is added and wired, so its Awake runs only on the activation
  // below, with the references and the click handler in place.
  root->SetActive(false);
  auto* panel = root->AddComponent<PanelRewardPremium>();
  panel->textArea = area;
  panel->crown = crown;
  panel->vip = vip;
  panel->txtCash = cash;
  panel->txtGem = gem;
  panel->rewardBox = b;
  panel->light1 = light;
  panel->bg = dim;
  panel->btnClaim = claimButton;
  panel->vFXController = fx->GetComponent<CurrencyVFXController>();
  kit::Bind(claimButton, panel, &PanelRewardPremium::ClaimClick);
  root->SetActive(true);
  return root;
}
