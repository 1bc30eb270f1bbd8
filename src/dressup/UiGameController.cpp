/*
 * Moves the match screen between dressing, make-up, preview and submission by sliding panels and
 * buttons in and out and switching the canvases of panels that are off screen. Every move goes
 * through Slide, which keeps one running tween per rect in slides_, so a newer move takes over
 * from an older one. The two phase changes are coroutines that run a callback after their slide;
 * the preview and its way back start their slides and return at once. A last group finds the
 * clothing category the model still lacks and scrolls the category bar to it.
 */
#include "dressup/UiGameController.h"

#include "core/Configs.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "dressup/GameCameraController.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyShopController.h"
#include "dressup/ShopItemController.h"
#include "dressup/TopicController.h"
#include "dressup/TutorialController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace engine::ui;

namespace {
void SetInteractable(const Ref<RectTransform>& rt, bool on) {
  if (!rt) return;
  if (auto* b = rt->GetComponent<Button>()) b->interactable = on;
}
}  // namespace

void UiGameController::Awake() {
  // The first controller keeps the slot; a second one alive at the same time doesn't replace it.
  if (!instane || instane.get() == this) instane = this;
  // The "Game" scene takes one finger at a time; the map turns multi-touch on again.
  input::Input::SetMultiTouchEnabled(false);
}

void UiGameController::Start() {
  if (Configs::IsFinishTut) return;
  // The tutorial unlocks the first three at their steps; the task-info button stays locked.
  SetInteractable(btnBackDressUp, false);
  SetInteractable(btnGotoMakeup, false);
  SetInteractable(btnReview, false);
  SetInteractable(btnInfoTask, false);
}

void UiGameController::OnDestroy() {
  // Slides still running end with the controller, so none goes on moving a panel after it.
  for (auto& [rt, tween] : slides_) tween.Kill();
  slides_.clear();
}

// Axis 0 moves x and axis 1 moves y. The table is keyed by rect alone, so a move on one axis also
// kills a running move on the other. A null rect gives an empty Tween, which callers here still
// await or hang a callback on. Without linear, the ease set by kit::MoveAnchored stays.
Tween UiGameController::Slide(RectTransform* rt, int axis, float to, float seconds, bool linear) {
  if (!rt) return {};
  auto it = slides_.find(rt);
  if (it != slides_.end()) it->second.Kill();
  Tween t = kit::MoveAnchored(rt, axis, to, seconds);
  if (linear) t.SetEase(Ease::Linear);
  slides_[rt] = t;
  return t;
}

Tween UiGameController::SlideOf(const RectTransform* rt) const {
  // A finished tween stays in slides_ until the next move of its rect, so being found isn't
  // enough: IsActive tells a running slide from an old one.
  auto it = slides_.find(rt);
  return it == slides_.end() || !it->second.IsActive() ? Tween() : it->second;
}

void UiGameController::SetCanvas(const Ref<Canvas>& canvas, bool on) {
  if (canvas) canvas->SetEnabled(on);
}

// ---- panels ------------------------------------------------------------------------------
Task<void> UiGameController::StartGame() { return StartGameRun(Ref<UiGameController>(this)); }

// Static with a Ref instead of a member coroutine: the Ref can be tested after a wait, while a
// bare this could dangle once the controller is destroyed.
Task<void> UiGameController::StartGameRun(Ref<UiGameController> self) {
  if (!self) co_return;
  self->ShowPreviewButton();
  Tween slide = self->Slide(self->panelDressUp.get(), 0, kDressShownX, kDressSlideSeconds, true);
  co_await slide;
}

Task<void> UiGameController::ShowMakeUpScreen(std::function<void()> done) {
  return MakeUpRun(Ref<UiGameController>(this), std::move(done));
}

Task<void> UiGameController::MakeUpRun(Ref<UiGameController> self, std::function<void()> done) {
  if (!self) co_return;
  self->HidePreviewButton();
  // On before the slide, so the panel is drawn while it comes in.
  self->SetCanvas(self->panelMakeUpParentCanvas, true);
  // Not awaited: both panels take kPhaseSlideSeconds, so the wait on the make-up panel covers this
  // one too.
  self->Slide(self->panelDressUp.get(), 0, kDressHiddenX, kPhaseSlideSeconds, true);
  Tween makeUp = self->Slide(self->panelMakeUp.get(), 1, kMakeUpShownY, kPhaseSlideSeconds, true);
  // False when the slide was cut short. If DressRun starts halfway, it enables the dress canvas
  // and then its own Slide on panelMakeUp kills this tween; arrived is false and the canvas stays
  // on.
  bool arrived = co_await makeUp;
  if (!self) co_return;
  // Only a slide that ran to its end leaves the dress bar away; a newer move decides otherwise.
  if (arrived) self->SetCanvas(self->panelDressUppParentCanvas, false);
  // Runs even after a slide that was cut short, but not once the controller is gone.
  if (done) done();
}

Task<void> UiGameController::ShowDresScreen(std::function<void()> done) {
  return DressRun(Ref<UiGameController>(this), std::move(done));
}

Task<void> UiGameController::DressRun(Ref<UiGameController> self, std::function<void()> done) {
  if (!self) co_return;
  self->ShowPreviewButton();
  self->SetCanvas(self->panelDressUppParentCanvas, true);
  self->Slide(self->panelDressUp.get(), 0, kDressShownX, kPhaseSlideSeconds, true);
  // The callback holds the canvas itself, so it doesn't need the controller to be alive when the
  // slide ends.
  Ref<Canvas> makeUpCanvas = self->panelMakeUpParentCanvas;
  Tween makeUp = self->Slide(self->panelMakeUp.get(), 1, kMakeUpHiddenY, kPhaseSlideSeconds, true);
  // Drawn until the slide out has finished.
  makeUp.OnComplete([makeUpCanvas] {
    if (makeUpCanvas) makeUpCanvas->SetEnabled(false);
  });
  co_await makeUp;
  if (!self) co_return;
  if (done) done();
}

// ---- buttons -------------------------------------------------------------------------------
void UiGameController::ShowPreviewButton() {
  Slide(btnReview.get(), 1, kReviewShownY, kButtonSeconds, true);
  Slide(btnInfoTask.get(), 0, kInfoShownX, kButtonSeconds, true);
}

void UiGameController::HidePreviewButton() {
  Slide(btnReview.get(), 1, kReviewHiddenY, kButtonSeconds, true);
  Slide(btnInfoTask.get(), 0, kInfoHiddenX, kButtonSeconds, true);
}

// Neither MakeUpRun nor DressRun moves this button, so a phase change alone leaves it where it
// was.
void UiGameController::ShowBackDressUpButton() {
  Slide(btnBackDressUp.get(), 0, kBackDressShownX, kBackDressSeconds, true);
}

void UiGameController::HideBackDressUpButton() {
  Slide(btnBackDressUp.get(), 0, kBackDressHiddenX, kBackDressSeconds, true);
}

void UiGameController::ShowPrivewScreen() {
  // The tutorial hears of the tap before anything moves, and its flow isn't waited for. With no
  // overlay, For gives null and the preview opens as usual.
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::For("GameLabelClick")) Forget(tut->GameLabelClick(), "tutorial preview");
  if (btnExit) btnExit->gameObject()->SetActive(false);
  Slide(btnBackPreview.get(), 0, kBackPreviewShownX, kPreviewButtonsSeconds, false);
  HidePreviewButton();
  if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->HideBar();
  Ref<Canvas> dressCanvas = panelDressUppParentCanvas;
  // The canvas goes off on completion, not here, or the bar would vanish instead of sliding out.
  Slide(panelDressUp.get(), 0, kDressHiddenX, kDressSlideSeconds, true).OnComplete([dressCanvas] {
    if (dressCanvas) dressCanvas->SetEnabled(false);
  });
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->ShowPreview();
  Slide(btnSubmit.get(), 1, kSubmitShownY, kPreviewButtonsSeconds, false);
  look::PlaySfx(Configs::str_sfx_button_tap);
}

void UiGameController::BackPreviewScreen() {
  look::PlaySfx(Configs::str_sfx_button_tap);
  // The preview's slide out may have switched this canvas off, so it comes on before the bar
  // slides back.
  SetCanvas(panelDressUppParentCanvas, true);
  Slide(panelDressUp.get(), 0, kDressShownX, kDressSlideSeconds, true);
  if (btnExit) btnExit->gameObject()->SetActive(true);
  Slide(btnBackPreview.get(), 0, kBackPreviewHiddenX, kPreviewButtonsSeconds, false);
  if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->ShowBar();
  ShowPreviewButton();
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->HidePreview();
  Slide(btnSubmit.get(), 1, kSubmitHiddenY, kPreviewButtonsSeconds, false);
}

// Unlike BackPreviewScreen, this brings back neither the dress bar nor the exit button, and the
// camera stays as it is.
void UiGameController::HideAll() {
  Slide(btnSubmit.get(), 1, kSubmitHiddenY, kPreviewButtonsSeconds, false);
  Slide(btnBackPreview.get(), 0, kBackPreviewHiddenX, kPreviewButtonsSeconds, false);
  if (HeaderUIManager* header = HeaderUIManager::instance.get()) header->HideBar();
}

void UiGameController::ShowSubmitScene() {
  // The panels are destroyed, not hidden, so no later slide can bring them back.
  if (RyShopController* shop = RyShopController::instance.get()) {
    if (shop->shopDressController) Destroy(shop->shopDressController->gameObject());
    if (shop->shopMakeUpController) Destroy(shop->shopMakeUpController->gameObject());
  }
  if (panelTaskInfo) Destroy(panelTaskInfo.get());
  if (panelDressUppParentCanvas) Destroy(panelDressUppParentCanvas->gameObject());
  if (panelMakeUpParentCanvas) Destroy(panelMakeUpParentCanvas->gameObject());
}

// ---- the missing-clothes popup's focus -------------------------------------------------------
std::string UiGameController::MissingCategory(const RyFashionModelController& model) {
  // A ready dress leaves "1" and "4" to check; otherwise the outfit is judged as separates "2",
  // "3" and "4". The first type the model lacks wins: with no ready dress, "2" worn and both "3"
  // and "4" missing, the result is "3". Empty means nothing is missing.
  RyFashionType* dress = model.FirstSlotOfType("1");
  bool shownDress = dress && dress->IsReadyItem();
  // The null pads this to three entries: the loop's conditional needs two arrays of equal length,
  // since different lengths would decay to pointers that a range-for can't walk. The loop skips
  // it.
  const char* order[3] = {"1", "4", nullptr};
  const char* separates[3] = {"2", "3", "4"};
  for (const char* t : shownDress ? order : separates)
    if (t && !model.IsHasItem(t)) return t;
  return {};
}

void UiGameController::FocusMissingCategory() {
  if (!isActiveAndEnabled()) return;
  StartRoutine(FocusRun(Ref<UiGameController>(this)), "focus missing category");
}

Task<void> UiGameController::FocusRun(Ref<UiGameController> self) {
  co_await DelaySeconds(0.03);
  if (!self) co_return;
  // Looked up after the wait, so the match, its model and its bar are the current ones; if one is
  // absent, nothing scrolls.
  TopicController* match = TopicController::instances.get();
  RyFashionModelController* model = match ? match->modelController.get() : nullptr;
  RyFashionCategoriesController* bar = match ? match->dressCategoriesController.get() : nullptr;
  if (!model || !bar) co_return;
  std::string type = MissingCategory(*model);
  if (!type.empty()) bar->FocusToLabel(type);
}
