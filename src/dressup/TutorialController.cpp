/*
 * Leads a first-time player through the map, a match and the battle intro with a pointing hand and
 * spotlight masks laid over the real controls. In the match itemClickState is the place in the
 * script: item taps go to GameItemClick, and tab, phase, preview and submit taps to
 * GameLabelClick, whose flows move the hand and masks and then write the next step. Masks follow
 * their controls on layout passes through the targets given to SetTarget, and an invisible blocker
 * takes taps while a transition runs. The overlay survives scene loads and its flows are suspended
 * for long stretches, so they hold it by Ref and test it after waits.
 */
#include "dressup/TutorialController.h"

#include <cmath>
#include <limits>

#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/Look.h"
#include "dressup/DressupHooks.h"
#include "dressup/ItemThumbController.h"
#include "dressup/LabelDetails.h"
#include "dressup/PuInfo.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/TopicController.h"
#include "dressup/UiGameController.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "services/ServiceHooks.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The point of the parent's local space (origin at its pivot) that the anchors stand for.
Vec2 AnchorPoint(const RectTransform* rt) {
  // In a parent 200 wide with a centred pivot, rect x is -100, so an anchor of 0.75 gives -100 +
  // 0.75 * 200 = 50. Only anchorMin is read, so the result fits anchors that meet in one point.
  // Without a parent rect it is the origin.
  RectTransform* parent = rt->parentRect();
  if (!parent) return {};
  Rect pr = parent->rect();
  return {pr.x + rt->anchorMin.x * pr.w, pr.y + rt->anchorMin.y * pr.h};
}

// The pivot's place in the parent's local space.
Vec2 LocalPosition(const RectTransform* rt) { return AnchorPoint(rt) + rt->anchoredPosition; }

// The pivot is the origin of a rect's own local space, so mapping {0, 0} gives its window
// position.
Vec2 PivotOnScreen(const RectTransform* rt) { return rt->LocalToScreen().Apply({0, 0}); }

Vec2 WorldPosition(const RectTransform* rt) { return kit::WindowToWorld(PivotOnScreen(rt)); }

// Moves rt so that its pivot sits on that window point.
void PlaceAt(RectTransform* rt, Vec2 screen) {
  // Works backwards: the window point goes into the parent's local space, then the anchors' place
  // is taken off. Without a parent rect, or when the point cannot be converted, rt stays where it
  // is.
  RectTransform* parent = rt->parentRect();
  Vec2 local;
  if (!parent || !parent->ScreenToLocal(screen, &local)) return;
  rt->anchoredPosition = local - AnchorPoint(rt);
}

// Under a clipping rect (a scrolling list).
bool Clipped(const RectTransform* rt) {
  // The walk starts at rt's own object, so a clipping rect on rt itself counts too.
  for (GameObject* g = rt->gameObject(); g; g = g->parent())
    if (g->GetComponent<RectMask2D>()) return true;
  return false;
}

RectTransform* RectOfComponent(const Component* c) { return c ? c->GetComponent<RectTransform>() : nullptr; }

void SetInteractable(RectTransform* rt, bool on) {
  if (!rt) return;
  if (auto* b = rt->GetComponent<Button>()) b->interactable = on;
}

// The one active object of that name in the open scenes (the showing popup's button).
GameObject* FindActive(GameObject* go, const std::string& name) {
  // An inactive object ends the search of its whole branch, since nothing below it can be active.
  // Objects waiting for destruction are passed over as well, so a popup on its way out does not
  // supply the button.
  if (!go->activeInHierarchy() || go->destroyPending()) return nullptr;
  if (go->name() == name) return go;
  for (size_t i = 0; i < go->childCount(); ++i)
    if (GameObject* found = FindActive(go->child(i), name)) return found;
  return nullptr;
}

RectTransform* FindActiveRect(const std::string& name) {
  Scene* scene = Scenes().activeScene();
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->rootCount(); ++i)
    if (GameObject* found = FindActive(scene->root(i), name)) return found->GetComponent<RectTransform>();
  return nullptr;
}

// Each link of the chain can be missing while a match opens or closes. The result is then null,
// and a mask that follows a cell keeps its last place.
VirtualGrid* ThumbGrid(bool dress) {
  TopicController* match = TopicController::instances.get();
  if (!match) return nullptr;
  RyFashionCategoriesController* bar = (dress ? match->dressCategoriesController : match->makeUpCategoriesController).get();
  ItemThumbController* thumbs = bar ? bar->itemThumbController.get() : nullptr;
  return thumbs ? thumbs->grid.get() : nullptr;
}

// The match flows return after this without writing a step, so the next tap of the same kind tries
// the same step again.
void Missing(const std::string& what) { Log::Warning("Tutorial: " + what + " is missing; the step waits"); }

// One of the match screen's buttons; null, and logged, while the screen or the button is gone.
RectTransform* ScreenButton(Ref<RectTransform> UiGameController::*button, const char* name) {
  // `button` is a pointer to member, so one lookup serves the different buttons and reads the
  // chosen one from the living screen.
  UiGameController* screen = UiGameController::instane.get();
  RectTransform* rt = screen ? (screen->*button).get() : nullptr;
  if (!rt) Missing(name);
  return rt;
}

// Tween on a UI object's anchored position, bound to its object.
Tween AnchoredTween(RectTransform* rt, Vec2 to, float seconds) {
  // The lambdas hold a raw rt, hence the binding to its object. HandFlow and HideHand stop the
  // motion through that same object with Tweens::Kill.
  return Tween::To<Vec2>(
      Ref<Object>(rt->gameObject()), [rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; },
      to, seconds);
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------
TutorialController* TutorialController::For(const char* entry) {
  TutorialController* tut = instance.get();
  if (!tut) Log::Info(std::string("Tutorial: no overlay, ") + entry + " skipped");
  return tut;
}

void TutorialController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The steps start on the map and go on in the match, so the overlay has to survive the scene
  // load between them.
  DontDestroyOnLoad(gameObject());
  // Lets service code drop the overlay without knowing this class; the result tells whether there
  // was one. It reads instance at the call and captures nothing, so it keeps no pointer to a
  // destroyed overlay.
  ServiceHooks::dropTutorialOverlay = [] {
    if (!instance) return false;
    Destroy(instance->gameObject());
    return true;
  };
}

void TutorialController::Start() {
  if (!canvas) canvas = GetComponent<Canvas>();
}

void TutorialController::OnDestroy() {
  follows_.clear();
  // The comparison keeps a duplicate, destroyed in Awake, from emptying the hook that the first
  // copy set.
  if (instance.get() == this) ServiceHooks::dropTutorialOverlay = {};
}

// Takes the overlay out from under its parent and puts it on the sorting layer of the stage that
// now begins: kMapLayer for the map, kGameLayer for the match.
void TutorialController::Detach(const char* layer) {
  gameObject()->SetParent(nullptr, false);
  if (Canvas* c = canvas ? canvas.get() : GetComponent<Canvas>()) {
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->sortingLayer = layer;
    c->sortingOrder = kSortingOrder;
  }
}

// While on, the full-screen image takes the taps meant for the controls beneath. ShowMaskFlow
// switches it off once the spotlight has closed round its control.
void TutorialController::SetBlocker(bool on) {
  if (GameObject* b = msk_invisible.get()) b->SetActive(on);
}

void TutorialController::SetMatchFactor(float match) {
  if (Canvas* c = canvas ? canvas.get() : GetComponent<Canvas>()) c->matchWidthOrHeight = match;
}

// A mask has one target at most: its old entry goes first, together with entries whose mask has
// died. An empty target therefore just ends the following. A mask that is still inactive gets its
// place from a later layout pass.
void TutorialController::SetTarget(RectTransform* mask, Target target) {
  if (!mask) return;
  std::erase_if(follows_, [mask](const Follow& f) { return !f.mask || f.mask.get() == mask; });
  if (!target) return;
  follows_.push_back({Ref<RectTransform>(mask), std::move(target)});
  OnUiLayout();
}

void TutorialController::OnUiLayout() {
  // The target function is asked on each pass, because the control may have been replaced, as a
  // grid cell is when the tab changes. A null or hidden target leaves the mask where it was, and
  // inactive masks are skipped.
  for (size_t i = 0; i < follows_.size(); ++i) {
    RectTransform* mask = follows_[i].mask.get();
    if (!mask || !mask->gameObject()->activeSelf()) continue;
    RectTransform* target = follows_[i].target ? follows_[i].target() : nullptr;
    if (target && target->gameObject()->activeInHierarchy()) PlaceAt(mask, target->ScreenCenter());
  }
}

// ---- the hand and the masks ---------------------------------------------------------------
void TutorialController::ParentHand(RectTransform* parent) {
  // anchoredPosition means another place under another parent. The window position is read before
  // the move and restored after it, or the hand would jump.
  RectTransform* h = hand.get();
  if (!h || !parent || h->parentRect() == parent) return;
  Vec2 at = PivotOnScreen(h);
  h->gameObject()->SetParent(parent->gameObject(), false);
  PlaceAt(h, at);
}

// The point is in the parent's local space, measured from its pivot. With a null parent the hand
// stays under its present one and the point is read in that space.
Task<void> TutorialController::ShowHand(float x, float y, bool mirrored, RectTransform* parent) {
  return HandFlow(Ref<TutorialController>(this), {x, y}, false, mirrored, Ref<RectTransform>(parent));
}

// Here the point is an anchoredPosition, measured from the hand's anchors. It equals ShowHand's
// point when those anchors lie on the parent's pivot.
Task<void> TutorialController::ShowHandAnchored(float x, float y, bool mirrored, RectTransform* parent) {
  return HandFlow(Ref<TutorialController>(this), {x, y}, true, mirrored, Ref<RectTransform>(parent));
}

Task<void> TutorialController::HandFlow(Ref<TutorialController> self, Vec2 to, bool anchored, bool mirrored,
                                        Ref<RectTransform> parent) {
  if (!self) co_return;
  RectTransform* h = self->hand.get();
  if (!h) {
    Missing("the hand");
    co_return;
  }
  Vec2 scale = h->transform().localScale();
  // The absolute value comes first, so repeated calls do not flip the hand back and forth: from
  // -1, mirrored gives -1 again and unmirrored gives 1.
  h->transform().SetLocalScale({mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
  // A move still running would fight the new one over the same position.
  Tweens::Kill(h->gameObject());
  Vec2 end;
  if (parent && Clipped(parent.get())) {
    // Inside a scrolling list the hand would be cut by the list's edges: it stays on the
    // overlay and goes to the same place on screen.
    Rect pr = parent->rect();
    // Anchors are resolved against the list item although the hand never goes under it. For an
    // item 100 wide with x at -50 and an anchor of 0.5 the offset is 0, so an x of 20 stays 20.
    // The point then goes through the window into the overlay's space.
    Vec2 inParent = anchored ? to + Vec2{pr.x + h->anchorMin.x * pr.w, pr.y + h->anchorMin.y * pr.h} : to;
    self->ParentHand(self->view.get());
    RectTransform* home = h->parentRect();
    Vec2 local;
    if (!home || !home->ScreenToLocal(parent->LocalToScreen().Apply(inParent), &local)) co_return;
    end = local - AnchorPoint(h);
  } else {
    // Before the next line, because AnchorPoint(h) depends on the parent the hand has at that
    // moment.
    if (parent) self->ParentHand(parent.get());
    end = anchored ? to : to - AnchorPoint(h);
  }
  Tween move = AnchoredTween(h, end, self->tweenDuration);
  co_await move;
}

// Changes only the height: the hand keeps its x and moves to kHiddenHandY, given in its parent's
// local space and so converted to an anchored position. The move is not awaited.
void TutorialController::HideHand() {
  RectTransform* h = hand.get();
  if (!h) return;
  Tweens::Kill(h->gameObject());
  Vec2 local = LocalPosition(h);
  AnchoredTween(h, Vec2{local.x, kHiddenHandY} - AnchorPoint(h), tweenDuration);
}

Task<void> TutorialController::ShowMask(RectTransform* mask, std::function<void()> finish) {
  return ShowMaskFlow(Ref<TutorialController>(this), Ref<RectTransform>(mask), std::move(finish));
}

Task<void> TutorialController::HideMask(RectTransform* mask, std::function<void()> finish) {
  return HideMaskFlow(Ref<TutorialController>(this), Ref<RectTransform>(mask), std::move(finish));
}

Task<void> TutorialController::ShowMaskFlow(Ref<TutorialController> self, Ref<RectTransform> mask,
                                            std::function<void()> finish) {
  if (!self) co_return;
  if (!mask) {
    Missing("a spotlight mask");
    co_return;
  }
  GameObject* go = mask->gameObject();
  // Activated before the tween, because layout passes skip inactive masks and the picture is
  // loaded only when the mask is first shown.
  go->SetActive(true);
  // A hide still running would pull the scale the other way.
  Tweens::Kill(go);
  Tween close = Tweens::Scale(go->transform(), 1.f, self->tweenDuration);
  co_await close;
  // Switched off meanwhile: its control was used before the spotlight came on.
  if (!self || !mask || !mask->gameObject()->activeSelf()) co_return;
  // From here on pixels fainter than kHitAlpha let taps through, so the hole passes them to the
  // control beneath while the rest of the mask stops them. With that in place the blocker can go.
  if (auto* img = mask->GetComponent<Image>()) img->alphaHitTestMinimumThreshold = kHitAlpha;
  self->SetBlocker(false);
  if (finish) finish();
}

// The mask is scaled away but stays active, so it goes on following its target and a later
// ShowMask only has to shrink it again. The dress mask is reused this way for three items.
Task<void> TutorialController::HideMaskFlow(Ref<TutorialController> self, Ref<RectTransform> mask,
                                            std::function<void()> finish) {
  if (!self) co_return;
  if (!mask) {
    Missing("a spotlight mask");
    co_return;
  }
  GameObject* go = mask->gameObject();
  Tweens::Kill(go);
  Tween open = Tweens::Scale(go->transform(), kHiddenMaskScale, self->tweenDuration);
  co_await open;
  if (!self || !mask) co_return;
  if (finish) finish();
}

// ---- the map and the battle intro ---------------------------------------------------------
Task<void> TutorialController::RunMapTutorial() {
  Log::Info("TTT RunMapTutorial");
  // PlayClick can come during the delay or the tween; the flow reads this flag after both and
  // stops.
  playPressed_ = false;
  return RunMapTutorialFlow(Ref<TutorialController>(this));
}

Task<void> TutorialController::RunMapTutorialFlow(Ref<TutorialController> self) {
  self->Detach(kMapLayer);
  co_await Delay(kMapDelayMs);
  if (!self || self->playPressed_) co_return;
  RectTransform* mask = self->msk_Play.get();
  if (!mask) {
    Missing("msk_Play");
    co_return;
  }
  // The city popup follows its city, so the spotlight follows the showing popup's Play.
  auto play = std::make_shared<Ref<RectTransform>>();
  // The search walks the scene, so its result is cached and repeated only when the button has gone
  // or is hidden. The cache sits behind a shared pointer because the lambda has to change it from
  // call to call.
  self->SetTarget(mask, [play]() -> RectTransform* {
    if (!*play || !(*play)->gameObject()->activeInHierarchy()) *play = Ref<RectTransform>(FindActiveRect("btnPlay"));
    return play->get();
  });
  mask->gameObject()->SetActive(true);
  Tweens::Kill(mask->gameObject());
  Tween close = Tweens::Scale(mask->transform(), 1.f, self->tweenDuration);
  co_await close;
  // A Play tap during the tween must not bring the hand back or lift the blocker that PlayClick
  // has just put up.
  if (!self || !self->msk_Play || self->playPressed_ || !self->msk_Play->gameObject()->activeSelf()) co_return;
  Forget(self->ShowHand(76, -126.7f, false, nullptr), "tutorial hand");
  self->SetBlocker(false);
  if (auto* img = self->msk_Play->GetComponent<Image>()) img->alphaHitTestMinimumThreshold = kHitAlpha;
}

// The flag stops a map flow that is still suspended. The blocker then stays on until a later step
// opens the screen again.
void TutorialController::PlayClick() {
  playPressed_ = true;
  if (RectTransform* m = msk_Play.get()) m->gameObject()->SetActive(false);
  HideHand();
  SetBlocker(true);
}

void TutorialController::ShowMaskStart() {
  RectTransform* mask = msk_Start.get();
  if (!mask) {
    Missing("msk_Start");
    return;
  }
  // The battle can name its button through the hook. The search by name runs only when no hook is
  // set; a hook that returns null ends the step with a warning.
  GameObject* button = DressupHooks::battleStartButton ? DressupHooks::battleStartButton() : nullptr;
  RectTransform* start = button ? button->GetComponent<RectTransform>() : FindActiveRect("btnStart");
  if (!start) {
    Missing("the battle intro's start button");
    return;
  }
  Log::Info("Tutorial: the start spotlight");
  // Placed by hand because the mask is not active yet, and the layout pass that SetTarget runs
  // skips inactive masks.
  PlaceAt(mask, PivotOnScreen(start));
  Ref<RectTransform> startRef(start);
  SetTarget(mask, [startRef] { return startRef.get(); });
  Ref<TutorialController> self(this);
  // The hand is sent from the finish callback, so it comes only after the spotlight has closed.
  Forget(ShowMask(mask,
                  [self] {
                    if (!self || !self->msk_Start) return;
                    RectTransform* m = self->msk_Start.get();
                    Forget(self->ShowHand(LocalPosition(m).x + 70, WorldPosition(m).y, false, m), "tutorial hand");
                  }),
         "tutorial start mask");
}

// If the spotlight is still closing, switching its object off makes ShowMaskFlow return before it
// lifts the blocker set here.
void TutorialController::StartClick() {
  if (RectTransform* m = msk_Start.get()) m->gameObject()->SetActive(false);
  HideHand();
  SetBlocker(true);
}

// ---- the match ----------------------------------------------------------------------------
Task<void> TutorialController::RunGameTut() { return RunGameTutFlow(Ref<TutorialController>(this)); }

Task<void> TutorialController::RunGameTutFlow(Ref<TutorialController> self) {
  self->SetMatchFactor(0.5f);
  self->Detach(kGameLayer);
  PuInfo* info = PuInfo::instances.get();
  RectTransform* close = info ? info->btnClose.get() : nullptr;
  if (!close) {
    Missing("the task popup's close button");
    co_return;
  }
  // Awaited, so taps are let through only once the hand is at the button.
  co_await self->ShowHandAnchored(0, -13, true, close);
  if (!self) co_return;
  // The hand was put under the popup's close button and would disappear with the popup, so it goes
  // back to the overlay.
  self->ParentHand(self->view.get());
  self->SetBlocker(false);
}

Task<void> TutorialController::CloseInfoTaskClick() {
  // The script starts at the first closing of the popup only. If it is opened and closed again
  // later, the step is past None and the tap changes nothing.
  if (itemClickState != ItemClickState::None) return CompletedTask();
  return CloseInfoTaskFlow(Ref<TutorialController>(this));
}

Task<void> TutorialController::CloseInfoTaskFlow(Ref<TutorialController> self) {
  self->SetBlocker(true);
  co_await Delay(kCloseTaskDelayMs);
  if (!self) co_return;
  self->SetMatchFactor(0.8f);
  RectTransform* mask = self->msk_dress.get();
  if (!mask) {
    Missing("msk_dress");
    co_return;
  }
  // The hole sits on the first thumbnail of whichever dress tab shows.
  self->SetTarget(mask, [] {
    // Null until the grid has a first cell; the mask then waits at its present place and a later
    // layout pass moves it.
    VirtualGrid* grid = ThumbGrid(true);
    GameObject* cell = grid ? grid->CellAt(0) : nullptr;
    return cell ? cell->GetComponent<RectTransform>() : nullptr;
  });
  Vec2 at = LocalPosition(mask);
  Forget(self->ShowHand(at.x, at.y, false, self->view.get()), "tutorial hand");
  co_await self->ShowMask(mask);
  if (!self) co_return;
  // Written last: until then the state is None, and ItemFlow ignores item taps.
  self->SetStep(ItemClickState::Hair);
}

// The step is read at the tap and handed to the flow, which goes by that value even if
// itemClickState changes during its waits.
Task<void> TutorialController::GameItemClick() {
  Log::Info("Tutorial: item tap in step " + std::to_string(static_cast<int>(itemClickState)));
  return ItemFlow(Ref<TutorialController>(this), itemClickState);
}

// Answers a tap on an item. Hair leads to the dress tab and Dress to the shoes tab; Shoe leads to
// the make-up button and SelectItemMakeup to the way back. In other steps the tap changes nothing.
Task<void> TutorialController::ItemFlow(Ref<TutorialController> self, ItemClickState step) {
  ItemClickState next = step;
  switch (step) {
    case ItemClickState::Hair:
    case ItemClickState::Dress: {
      co_await self->HideMask(self->msk_dress.get());
      if (!self) co_return;
      LabelDetails* label = (step == ItemClickState::Hair ? self->dressLabel : self->shoesLabel).get();
      RectTransform* rt = RectOfComponent(label);
      if (!rt) {
        Missing(step == ItemClickState::Hair ? "the dress tab" : "the shoes tab");
        co_return;
      }
      Vec2 world = WorldPosition(rt);
      Forget(self->ShowHandAnchored(world.x, world.y, false, rt), "tutorial hand");
      // BlockButton locks its listed buttons at the start of a tutorial run, and the steps unlock
      // a control when its turn comes.
      if (Button* b = label->button.get()) b->interactable = true;
      next = step == ItemClickState::Hair ? ItemClickState::LabelDress : ItemClickState::labelShoe;
      break;
    }
    case ItemClickState::Shoe:
    case ItemClickState::SelectItemMakeup: {
      bool shoe = step == ItemClickState::Shoe;
      co_await self->HideMask((shoe ? self->msk_dress : self->msk_makeup).get());
      if (!self) co_return;
      RectTransform* button = shoe ? ScreenButton(&UiGameController::btnGotoMakeup, "btnGotoMakeup")
                                   : ScreenButton(&UiGameController::btnBackDressUp, "btnBackDressUp");
      if (!button) co_return;
      // The screen may go while the hand travels, so the button is held by Ref and tested again.
      // It is unlocked only after the hand has arrived.
      Ref<RectTransform> buttonRef(button);
      Vec2 world = WorldPosition(button);
      co_await self->ShowHandAnchored(world.x, world.y, false, button);
      if (!self || !buttonRef) co_return;
      SetInteractable(buttonRef.get(), true);
      next = shoe ? ItemClickState::Makeup : ItemClickState::Back;
      break;
    }
    default:
      co_return;
  }
  self->SetStep(next);
}

Task<void> TutorialController::GameLabelClick() {
  Log::Info("Tutorial: tab, phase, preview or submit tap in step " + std::to_string(static_cast<int>(itemClickState)));
  return LabelFlow(Ref<TutorialController>(this), itemClickState);
}

// Answers taps on tabs, on the phase buttons, on preview and on submit. A tap that does not fit
// the step falls to the default and leaves the script where it is.
Task<void> TutorialController::LabelFlow(Ref<TutorialController> self, ItemClickState step) {
  ItemClickState next = step;
  switch (step) {
    case ItemClickState::LabelDress:
    case ItemClickState::labelShoe: {
      // The target set in CloseInfoTaskFlow still holds, so the mask closes on the first thumbnail
      // of the tab just opened.
      co_await self->ShowMask(self->msk_dress.get());
      if (!self) co_return;
      // Takes the hand back from the tab button, so that the position below is read in the
      // overlay's space.
      self->ParentHand(self->view.get());
      if (RectTransform* mask = self->msk_dress.get()) {
        Vec2 at = LocalPosition(mask);
        Forget(self->ShowHandAnchored(at.x, at.y, false, nullptr), "tutorial hand");
      }
      next = step == ItemClickState::LabelDress ? ItemClickState::Dress : ItemClickState::Shoe;
      break;
    }
    case ItemClickState::Makeup: {
      self->SetMatchFactor(1);
      RectTransform* mask = self->msk_makeup.get();
      Ref<TutorialController> me = self;
      // The make-up thumbnail nearest the hand's place.
      self->SetTarget(mask, [me]() -> RectTransform* {
        VirtualGrid* grid = ThumbGrid(false);
        RectTransform* view = me ? me->view.get() : nullptr;
        if (!grid || !view) return nullptr;
        // The same point the hand is sent to below, turned into window units so that the cells'
        // centres can be compared with it.
        Vec2 aim = view->LocalToScreen().Apply({-10, -544});
        RectTransform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto& [index, cell] : grid->visibleCells()) {
          RectTransform* rt = cell ? cell->GetComponent<RectTransform>() : nullptr;
          if (!rt || !cell->activeInHierarchy()) continue;
          Vec2 d = rt->ScreenCenter() - aim;
          // The squared distance is enough for a comparison: offsets (3, 4) give 25 and (6, 0)
          // gives 36, so the first cell is nearer.
          float distance = d.x * d.x + d.y * d.y;
          if (distance < bestDistance) bestDistance = distance, best = rt;
        }
        return best;
      });
      co_await self->ShowMask(mask);
      if (!self) co_return;
      self->ParentHand(self->view.get());
      co_await self->ShowHand(-10, -544, false, nullptr);
      if (!self) co_return;
      next = ItemClickState::SelectItemMakeup;
      break;
    }
    case ItemClickState::Back:
    case ItemClickState::Review: {
      // Both steps have one shape: Back puts the spotlight on the preview button and Review on the
      // submit button. Review first opens the preview's mask, so the two holes do not overlap.
      bool back = step == ItemClickState::Back;
      RectTransform* button = back ? ScreenButton(&UiGameController::btnReview, "btnReview")
                                   : ScreenButton(&UiGameController::btnSubmit, "btnSubmit");
      if (!button) co_return;
      Ref<RectTransform> buttonRef(button);
      if (back) self->SetMatchFactor(0.8f);
      self->SetBlocker(true);
      if (!back) {
        co_await self->HideMask(self->msk_review.get());
        if (!self || !buttonRef) co_return;
      }
      RectTransform* mask = (back ? self->msk_review : self->msk_submit).get();
      self->SetTarget(mask, [buttonRef] { return buttonRef.get(); });
      Forget(self->ShowHand(0, 0, true, buttonRef.get()), "tutorial hand");
      co_await self->ShowMask(mask);
      if (!self || !buttonRef) co_return;
      // The button is unlocked before the blocker goes, so the first tap that gets through finds
      // it working.
      SetInteractable(buttonRef.get(), true);
      // ShowMaskFlow returns without lifting the blocker when its mask is missing or was switched
      // off, so it is lifted here as well.
      self->SetBlocker(false);
      next = back ? ItemClickState::Review : ItemClickState::Submit;
      break;
    }
    case ItemClickState::Submit: {
      {
        // Both at once, before anything yields: the submission that called this already sees
        // the tutorial finished.
        Prefs::Batch batch;
        Configs::IsFinishTut = true;
        Configs::IsNextLevel = true;
        if (!batch.Commit()) Log::Error("Tutorial: the finished tutorial could not be saved");
      }
      self->SetBlocker(true);
      self->HideHand();
      co_await self->HideMask(self->msk_submit.get());
      if (!self) co_return;
      self->SetBlocker(false);
      // Finish releases the overlay's own object, so the flow returns at once and does not go on
      // to SetStep.
      self->Finish();
      co_return;
    }
    default:
      co_return;
  }
  self->SetStep(next);
}

// The match runs None, Hair, LabelDress, Dress, labelShoe, Shoe, Makeup, SelectItemMakeup, Back,
// Review, Submit. From Hair on, a step waits either for an item tap or for a tab or button tap,
// and the other kind leaves it alone.
void TutorialController::SetStep(ItemClickState step) {
  itemClickState = step;
  Log::Info("Tutorial: step " + std::to_string(static_cast<int>(step)));
}

void TutorialController::Finish() {
  Log::Info("Tutorial: finished");
  AddressablesManager::ReleaseInstance(Ref<GameObject>(gameObject()));
}

// ---- BlockButton --------------------------------------------------------------------------
void BlockButton::Start() {
  // After the tutorial there is nothing to lock, and the whole object goes, not just this
  // component.
  if (Configs::IsFinishTut) {
    Destroy(gameObject());
    return;
  }
  for (auto& b : listBtnLock)
    if (b) b->interactable = false;
}

// ---- the UI asset -------------------------------------------------------------------------
namespace {

Task<void> LoadReadableSprite(Ref<Image> image, std::string address) {
  // The alpha hit test reads the mask's pixels.
  auto load = render::LoadTexture(address, true, {});
  render::TexturePtr texture = co_await std::move(load);
  // Without a picture the image keeps its zero alpha, so the mask stays invisible.
  if (!texture) {
    Log::Warning("Tutorial: picture " + address + " is missing or not an image");
    co_return;
  }
  // The image may have been destroyed while the picture loaded.
  if (!image) co_return;
  image->sprite = render::Sprite::Create(texture, {0.5f, 0.5f}, render::kPixelsPerUnit, address);
  // BuildMask gives the image zero alpha, so no plain rectangle shows during the load; white then
  // draws the picture in its own colours.
  image->color = Color::White();
}

RectTransform* BuildMask(GameObject* root, const std::string& name, const char* picture) {
  RectTransform* rt = kit::CenterBox(root, name, {0, 0}, {TutorialController::kMaskSize, TutorialController::kMaskSize});
  Image* img = kit::AddImage(rt, Color::Rgba8(29, 15, 24, 0));
  img->raycastTarget = true;
  // Starts at the hidden scale, so the first ShowMask already has a wide hole to close.
  rt->transform().SetLocalScale({TutorialController::kHiddenMaskScale, TutorialController::kHiddenMaskScale});
  rt->gameObject()->SetActive(false);
  // Read when its step first shows it: most steps are never reached in one run.
  engine::ui::kit::WhenShown(img, [address = std::string(picture)](Image* shown) {
    Forget(LoadReadableSprite(Ref<Image>(shown), address), "tutorial mask");
  });
  return rt;
}

}  // namespace

void TutorialController::RegisterPrefab() {
  // Repeated calls do nothing. The factory below runs for each instance, not at registration.
  if (SceneManager::HasPrefab(kAddress)) return;
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) -> GameObject* {
    GameObject* root = GameObject::Create("TutorialCanvas", parent);
    RectTransform* rootRect = ui::RectOf(root);
    if (parent) rootRect->Stretch();
    auto* c = root->AddComponent<ui::Canvas>();
    c->sortingLayer = kMapLayer;
    c->sortingOrder = kSortingOrder;
    c->matchWidthOrHeight = 0.5f;

    RectTransform* play = BuildMask(root, "msk_Play", kPlayMaskPicture);
    RectTransform* start = BuildMask(root, "msk_Start", kStartMaskPicture);
    RectTransform* dress = BuildMask(root, "msk_dress", kRoundMaskPicture);
    RectTransform* makeup = BuildMask(root, "msk_makeup", kRoundMaskPicture);
    RectTransform* review = BuildMask(root, "msk_review", kRoundMaskPicture);
    RectTransform* submit = BuildMask(root, "msk_submit", kSubmitMaskPicture);
    // Where the masks wait at the design size before they follow their controls.
    play->anchoredPosition = {0, -124};
    dress->anchoredPosition = {199, 438};
    makeup->anchoredPosition = {37, -596};
    review->anchoredPosition = {-285, -564};
    submit->anchoredPosition = {60, -564};

    RectTransform* view = kit::FullBox(root, "view");
    // The hand's pivot is its fingertip, so its positions are where it points.
    RectTransform* hand = kit::Box(view->gameObject(), "hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.17f, 0.95f},
                                   {0, kHiddenHandY}, {120, 140});
    // A canvas of its own keeps the hand on kHandLayer whichever parent ParentHand gives it;
    // otherwise it would sort with the popup or button it is put under.
    auto* handCanvas = hand->gameObject()->AddComponent<ui::Canvas>();
    handCanvas->overrideSorting = true;
    handCanvas->sortingLayer = kHandLayer;
    handCanvas->sortingOrder = kSortingOrder;
    Image* handImage = look::Picture(hand, "Tutorial/hand");
    // The hand lies over the control it points at and must let the tap through.
    handImage->raycastTarget = false;

    // Last, so nothing of the overlay draws over it; it is invisible and takes every tap.
    RectTransform* blocker = kit::FullBox(root, "msk_invisible");
    Image* blockerImage = kit::AddImage(blocker, Color::Rgba8(0, 0, 0, 0));
    blockerImage->raycastTarget = true;
    blocker->gameObject()->SetActive(false);

    // The fields are filled after the component is added, so Awake must not count on them; it uses
    // none.
    auto* tut = root->AddComponent<TutorialController>();
    tut->view = view;
    tut->msk_invisible = blocker->gameObject();
    tut->msk_Play = play;
    tut->msk_Start = start;
    tut->msk_dress = dress;
    tut->msk_makeup = makeup;
    tut->msk_review = review;
    tut->msk_submit = submit;
    tut->hand = hand;
    tut->canvas = c;
    return root;
  });
}

namespace dressup {
void RegisterDressupPrefabs() { TutorialController::RegisterPrefab(); }
}  // namespace dressup
