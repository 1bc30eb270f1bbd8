/*
 * Shows the two balances and leads from the bar to the shop and the settings. A balance change
 * reaches the current header through CoreHooks::showCurrency, which Awake fills and OnDestroy
 * empties; RunCount then steps the number on screen. The other screens are called through
 * HeaderHooks, each tested before its call. Build creates the objects, fills the component while
 * its object is inactive and then wakes it.
 */
#include "core/HeaderUIManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/CurrencyVFXController.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SafeAreaFilter.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

// A hook missing from this list would keep calling the screen that filled it, so a new hook needs
// its line here.
void HeaderHooks::Reset() {
  shopExists = {};
  shopShown = {};
  activateShop = {};
  showShop = {};
  closeShop = {};
  showSetting = {};
  profilePopupOpen = {};
  closeProfilePopup = {};
  bottomBarGoToMap = {};
  closeLevelPage = {};
}

void HeaderUIManager::AddAndRunCurrency(int value, int type, float duration) {
  Currency::AddAndRunCurrency(value, type, duration);
}

void HeaderUIManager::AddAndRunCurrency(int value, std::string_view type, float duration) {
  Currency::AddAndRunCurrency(value, type, duration);
}

void HeaderUIManager::Awake() {
  // The first header stays and a later one removes its own object, leaving `instance` and the
  // currency hook alone.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The hook captures nothing and looks up `instance` at each call, so it does not hold on to a
  // destroyed header.
  CoreHooks::showCurrency = [](int currency, int from, int to, float duration) {
    if (instance) instance->RunCount(currency, from, to, duration);
  };
}

void HeaderUIManager::Start() {
  // A duplicate turned away in Awake must not set itself up.
  if (instance.get() != this) return;
  rectTransform = GetComponent<RectTransform>();
  UpdateCurrencyUI();
}

void HeaderUIManager::OnDestroy() {
  // Only the current header clears the shared state; the end of a duplicate would otherwise cut
  // the live header off from balance changes.
  if (instance.get() == this) {
    instance.reset();
    CoreHooks::showCurrency = {};
  }
  DynamicLoading::OnDestroy();
}

namespace {
constexpr int kNumberFontSize = 32, kSmallestFontSize = 12;

// A long balance shrinks to its box instead of running out of it; measured only when the
// number's length changes.
void ShowNumber(Text* text, const std::string& number) {
  // True for any change of length, shorter ones too: 999 to 1000 is fitted again, 1000 to 1001
  // keeps its size.
  bool longer = number.size() != text->text.size();
  text->text = number;
  if (!longer) return;
  // Fitting starts from the full size, so a number that lost digits can grow back.
  text->fontSize = kNumberFontSize;
  auto* rt = text->GetComponent<RectTransform>();
  // A cheap estimate of half the font size per character spares the measuring. In a box 116 wide,
  // 7 characters count as 7 * 16 = 112 and pass; 8 count as 128 and are measured.
  if (!rt || number.size() * kNumberFontSize / 2 <= rt->rect().w) return;
  float width = rt->rect().w;
  // Measured at the full size of 32. A number 145 wide in a box of 116 gets the guess 32 * 116 /
  // 145 = 25.6, cut to 25, and single steps down from there end at 12 at the latest.
  float measured = text->preferredSize().x;
  if (measured <= width) return;
  // Width grows about linearly with the size: one guess, then steps down while it is over.
  text->fontSize = std::max(kSmallestFontSize, static_cast<int>(kNumberFontSize * width / measured));
  while (text->fontSize > kSmallestFontSize && text->preferredSize().x > width) --text->fontSize;
}
}  // namespace

void HeaderUIManager::UpdateCurrencyUI() {
  // A count still running would overwrite the figures it is told to show now.
  ++countGeneration_[0];
  ++countGeneration_[1];
  if (auto* t = txtCash.get()) ShowNumber(t, std::to_string(Configs::Cash.Get()));
  if (auto* t = txtGem.get()) ShowNumber(t, std::to_string(Configs::Gem.Get()));
}

void HeaderUIManager::RunCount(int currency, int from, int to, float duration) {
  // The slot picks both the text and its generation counter; every currency other than cash uses
  // the gem slot.
  int slot = currency == Currency::kCash ? 0 : 1;
  Ref<Text> text = slot == 0 ? txtCash : txtGem;
  // Only the newest count of a currency writes its number, so an older and longer one cannot
  // end on a balance that is no longer true.
  int generation = ++countGeneration_[slot];
  Ref<HeaderUIManager> self(this);
  // The count can outlive the header or its text, hence the Refs. When count 2 starts during count
  // 1, the later steps of count 1 find generation 2 and write nothing.
  auto show = [self, text, slot, generation](const std::string& s) {
    if (self && text && self->countGeneration_[slot] == generation) ShowNumber(text.get(), s);
  };
  // The end value is passed before the start value.
  Forget(TGlobal::RunNumberCount(show, to, from, duration), "currency count");
}

void HeaderUIManager::ShowShop(int type) {
  // An exception is logged here and does not leave the button's handler; steps already taken are
  // not undone.
  try {
    LogEvent::ui_button_click("show_shop");
    if (GameObject* badge = userProfileManager.get()) badge->SetActive(false);
    if (HeaderHooks::profilePopupOpen && HeaderHooks::profilePopupOpen() && HeaderHooks::closeProfilePopup)
      HeaderHooks::closeProfilePopup();
    // The close button, the profile badge and the back button share one place at the left end of
    // the bar, so showing one means hiding the others.
    if (GameObject* close = btnCloseShop.get()) close->SetActive(true);
    look::PlayTap();
    bool exists = HeaderHooks::shopExists && HeaderHooks::shopExists();
    // With the shop already open, a further tap only refreshes the header and plays the sound. A
    // shop that does not exist yet counts as closed and goes on to be activated.
    if (exists && HeaderHooks::shopShown && HeaderHooks::shopShown()) return;
    if (HeaderHooks::activateShop) HeaderHooks::activateShop();
    if (GameObject* back = btnBackToMap.get(); back && back->activeSelf()) back->SetActive(false);
    // Tested only after activateShop has run, so a hook that the activation fills is already used
    // by this call.
    if (HeaderHooks::showShop) HeaderHooks::showShop(type);
    LogEvent::complete_funtion("show_shop");
  } catch (const std::exception& e) {
    Log::Error(std::string("ShowShop: ") + e.what());
  }
}

void HeaderUIManager::CloseShop() {
  if (GameObject* close = btnCloseShop.get()) close->SetActive(false);
  if (HeaderHooks::bottomBarGoToMap) HeaderHooks::bottomBarGoToMap();
  if (HeaderHooks::closeLevelPage) HeaderHooks::closeLevelPage();
  look::PlayTap();
  Scene* scene = Scenes().activeScene();
  std::string name = scene ? scene->name() : "";
  // The place freed by the close button goes to the back button in Game and Voting and to the
  // badge in Map; in another scene, or with none active, neither is brought back.
  if (name == "Game" || name == "Voting") {
    if (GameObject* back = btnBackToMap.get()) back->SetActive(true);
  } else if (name == "Map") {
    if (GameObject* badge = userProfileManager.get()) badge->SetActive(true);
  }
  if (HeaderHooks::closeShop) HeaderHooks::closeShop();
}

void HeaderUIManager::OpenSetting() {
  try {
    LogEvent::ui_button_click("show_setting");
    look::PlayTap();
    if (HeaderHooks::showSetting) HeaderHooks::showSetting();
    LogEvent::complete_funtion("show_setting");
  } catch (const std::exception& e) {
    Log::Error(std::string("OpenSetting: ") + e.what());
  }
}

void HeaderUIManager::HideBar() {
  // Tests the requested state, not isHide, which changes only when the move completes; a repeated
  // call during the move does not restart it.
  if (wantHidden_) return;
  MoveBar(true);
}

void HeaderUIManager::ShowBar() {
  if (!wantHidden_) return;
  MoveBar(false);
}

void HeaderUIManager::MoveBar(bool hide) {
  // A call can come before Start has stored the transform. If there is none at all, wantHidden_
  // keeps its value and the next call tries again.
  RectTransform* rt = rectTransform ? rectTransform : GetComponent<RectTransform>();
  if (!rt) return;
  wantHidden_ = hide;
  // The newest move replaces the one still running.
  barTween_.Kill();
  Ref<HeaderUIManager> self(this);
  // The getter supplies the bar's present height, so a bar turned round at y = 120 heads for 0
  // from there, without a jump.
  barTween_ = Tween::To<float>(
                  Ref<Object>(rt), [rt] { return rt->anchoredPosition.y; },
                  [rt](float y) { rt->anchoredPosition.y = y; }, hide ? kHiddenY : 0.f, kBarSeconds)
                  .OnComplete([self, hide] {
                    if (self) self->isHide = hide;
                  });
}

void HeaderUIManager::PlayExVFX(RectTransform* target) {
  // Any target other than the cash icon selects the gem burst. A null target does too, but then
  // nothing is punched.
  UiBurst* burst = target && target == targetCashVfx.get() ? vfxCashEx.get() : vfxGemEx.get();
  if (burst) burst->Play();
  if (target) Tweens::PunchScale(target->gameObject()->transform(), {0.25f, 0.25f}, 0.35f, 6);
}

// ---- the asset ------------------------------------------------------------------------------

namespace {

// One balance: the rounded box, its icon overlapping the left end, the number and a plus
// button on the right end that opens the shop.
struct CurrencyBox {
  Text* number;
  RectTransform* icon;
  UiBurst* burst;
  Button* plus;
};

UiBurst* MakeBurst(GameObject* parent, const std::string& name, const std::string& glow, const std::string& sparkle) {
  RectTransform* rt = kit::CenterBox(parent, name, {0, 0}, {10, 10});
  auto* burst = rt->gameObject()->AddComponent<UiBurst>();
  look::Picture(kit::CenterBox(rt->gameObject(), "glow", {0, 0}, {190, 190}), "Particles/" + glow);
  for (int i = 0; i < 6; ++i)
    look::Picture(kit::CenterBox(rt->gameObject(), "spark_" + std::to_string(i), {0, 0}, {34, 34}),
                       "Particles/" + sparkle);
  // Inactive from the start, so the glow and sparks do not show on a resting bar.
  rt->gameObject()->SetActive(false);
  return burst;
}

CurrencyBox MakeCurrencyBox(GameObject* bar, const std::string& name, float x, const std::string& icon, bool gem) {
  // Children are placed from the centre of this 178 wide box, so the plus button at 89 sits on its
  // right edge. Mind the neighbour when moving a box: the cash plus ends at 262 + 89 + 28 = 379
  // and the gem icon begins at 518 - 84 - 40 = 394.
  RectTransform* box = kit::Box(bar, name, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, -66}, {178, 60});
  look::Picture(box, "Panels/currency_box");
  RectTransform* number = kit::CenterBox(box->gameObject(), gem ? "txtGem" : "txtCash", {4, 0}, {116, 56});
  Text* text = kit::AddText(number, "0", kNumberFontSize, look::kInk, true);
  RectTransform* iconRect = kit::CenterBox(box->gameObject(), "icon", {-84, 1}, {80, 80});
  look::Picture(iconRect, "Icons/" + icon);
  UiBurst* burst = MakeBurst(iconRect->gameObject(), gem ? "vfxGemEx" : "vfxCashEx", gem ? "glow_pink" : "glow_gold",
                             gem ? "sparkle_pink" : "sparkle_gold");
  RectTransform* plusRect = kit::CenterBox(box->gameObject(), gem ? "btnShopGem" : "btnShopCash", {89, 0}, {56, 56});
  Button* plus = look::PictureButton(plusRect, "Buttons/btn_plus");
  return {text, iconRect, burst, plus};
}
}  // namespace

GameObject* HeaderUIManager::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("Header", parent);
  RectTransform* rootRect = RectOf(root);
  if (!parent) root->AddComponent<Canvas>()->sortingOrder = 100;
  else rootRect->Stretch();

  // The bar hangs from the top of the safe area, below a phone's notch.
  RectTransform* safe = kit::FullBox(root, "safeArea");
  safe->gameObject()->AddComponent<SafeAreaFilter>()->safeAreD = SafeAreD::Top;
  // The component sits on this bar, not on the root, so hiding moves the bar within the safe area.
  // Its resting y is 0, and kHiddenY lifts it by twice its height of 150.
  RectTransform* bar = kit::Box(safe->gameObject(), "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  GameObject* barGo = bar->gameObject();
  Image* bg = kit::AddImage(kit::FullBox(barGo, "bg"));
  kit::SetSpriteFrom(bg, std::string(look::kSprites) + "Panels/header_bar.png");
  bg->raycastTarget = true;  // taps on the bar do not fall through to the map
  // Filled in before the component wakes, as a scene's fields are.
  GameObject* badge = kit::Box(barGo, "userProfileManager", {0, 1}, {0, 1}, {0.5f, 0.5f}, {62, -66}, {100, 100})->gameObject();
  RectTransform* back = kit::Box(barGo, "btnBackToMap", {0, 1}, {0, 1}, {0.5f, 0.5f}, {62, -66}, {92, 92});
  Button* backButton = look::PictureButton(back, "Buttons/btn_back");
  back->gameObject()->SetActive(false);
  RectTransform* close = kit::Box(barGo, "btnCloseShop", {0, 1}, {0, 1}, {0.5f, 0.5f}, {62, -66}, {88, 88});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_close");
  close->gameObject()->SetActive(false);
  CurrencyBox cash = MakeCurrencyBox(barGo, "cash", 262, "cash", false);
  CurrencyBox gem = MakeCurrencyBox(barGo, "gem", 518, "gem", true);
  RectTransform* settings = kit::Box(barGo, "btnSettings", {0, 1}, {0, 1}, {0.5f, 0.5f}, {690, -66}, {92, 92});
  Button* settingsButton = look::PictureButton(settings, "Buttons/btn_settings");

  // The component goes on last so that its fields are set when it wakes.
  barGo->SetActive(false);
  auto* header = barGo->AddComponent<HeaderUIManager>();
  header->txtCash = cash.number;
  header->txtGem = gem.number;
  header->targetCashVfx = cash.icon;
  header->targetGemVfx = gem.icon;
  header->vfxCashEx = cash.burst;
  header->vfxGemEx = gem.burst;
  header->btnCloseShop = close->gameObject();
  header->btnBackToMap = back->gameObject();
  header->userProfileManager = badge;
  // The listeners hold a Ref, so a click after the header is gone does nothing.
  Ref<HeaderUIManager> ref(header);
  cash.plus->onClick.AddListener([ref] { if (ref) ref->ShowShop(1); });
  gem.plus->onClick.AddListener([ref] { if (ref) ref->ShowShop(2); });
  closeButton->onClick.AddListener([ref] { if (ref) ref->CloseShop(); });
  settingsButton->onClick.AddListener([ref] { if (ref) ref->OpenSetting(); });
  // The back button's action belongs to the scene that shows it.
  (void)backButton;
  barGo->SetActive(true);
  return root;
}
