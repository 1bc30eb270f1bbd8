// Walking the canvases (layout, drawing order, hit tests) and routing pointers to handlers.
#include <algorithm>
#include <deque>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiState.h"

namespace engine::ui {
namespace detail {

namespace {
// Pairs the state with the loop it was made for. The pointer is weak so that this static never
// keeps a state alive after its loop has dropped it.
struct Slot {
  Loop* loop = nullptr;
  std::weak_ptr<UiStateData> state;
};
Slot& CurrentSlot() {
  static Slot s;
  return s;
}
}  // namespace

// Looks up the current loop's state, building a new one when the old has expired or belongs to
// another loop. Nearly every function below goes through here, so pointers, focus and canvases
// never leak from one loop into the next.
UiStateData& State() {
  Loop* loop = Loop::Current();
  Slot& slot = CurrentSlot();
  auto live = slot.state.lock();
  if (!live || slot.loop != loop) {
    // The loop's hook list owns the state, so it ends with its loop.
    live = std::make_shared<UiStateData>();
    slot.loop = loop;
    slot.state = live;
    if (loop) {
      // The hook does nothing when called; its capture is what holds the state.
      loop->AddHook(Stage::EndOfFrame, [live] {});
    } else {
      // With no loop there is no hook to own the state, and the weak slot alone would let it die
      // on return, leaving the caller with a dangling reference.
      static std::shared_ptr<UiStateData> loopless;
      loopless = live;
    }
  }
  return *live;
}

}  // namespace detail

namespace {
using detail::State;

// One graphic with everything it inherits already resolved, so drawing and hit tests read a flat
// list and never climb the hierarchy. The raw pointers are meant for the call that built the list,
// not for keeping.
struct Node {
  GameObject* go = nullptr;
  Graphic* graphic = nullptr;
  Affine2 toScreen;
  Rect rect;
  ScreenRect clip;
  bool clipped = false;
  float alpha = 1;
  bool blocks = true;
};

// One canvas's slot in the frame: drawn, and hit-tested, by (layer, order, tier, seq).
struct Batch {
  Canvas* canvas = nullptr;
  int layer = 0;          // index in render::SortingLayers
  int order = 0;
  bool overlay = true;    // the root canvas's mode: nested canvases draw the way it does
  int seq = 0;
  std::vector<Node> nodes;
};

// Callers add the batch first and pass the new size, so seq starts at 1 and is unique within one
// build.
void SetSlot(Batch& b, Canvas* c, bool overlay, int seq) {
  b.canvas = c;
  b.layer = render::SortingLayers::IndexOf(c->sortingLayer);
  b.order = std::clamp(c->sortingOrder, -32768, 32767);  // as the draw key holds it
  b.overlay = overlay;
  b.seq = seq;
}

// The draw order of canvases, which hit tests walk backwards.
bool DrawsBefore(const Batch& a, const Batch& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  // At equal layer and order, the batch that is not overlay sorts first, which puts overlay
  // canvases on top.
  if (a.overlay != b.overlay) return !a.overlay;
  // std::sort is not stable, so this unique last key keeps ties in creation order from frame to
  // frame.
  return a.seq < b.seq;
}

// What an object hands down to its children. Visit works on its own copy, so a mask or group
// affects its subtree but not its siblings.
struct Walk {
  Affine2 toScreen;
  Rect rect;
  ScreenRect clip;
  bool clipped = false;
  float alpha = 1;
  bool blocks = true;
};

bool Usable(Component* c) { return c && c->isActiveAndEnabled(); }

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> out;
  for (auto& ref : State().canvases)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  return out;
}

// A deque: nested canvases add batches while their parent's batch is being filled.
using Batches = std::deque<Batch>;

// Walks depth first, adding an object's graphics before its children's, so children draw over
// parents and are hit before them. isBatchRoot marks the object that batch was opened for; without
// it, a nested canvas would open a batch for itself again without end.
void Visit(GameObject* go, const Walk& parent, Batch* batch, Batches& batches, bool isBatchRoot) {
  if (!go->activeSelf() || go->destroyPending()) return;
  Walk w = parent;
  auto* rt = go->GetComponent<RectTransform>();
  // A root canvas takes its placement from the canvas itself. A nested canvas that opened its own
  // batch fails the isRootCanvas test and is placed inside its parent like other objects.
  if (isBatchRoot && batch->canvas && batch->canvas->gameObject() == go && batch->canvas->isRootCanvas()) {
    w.toScreen = batch->canvas->CanvasToScreen() * rt->LocalToCanvas();
    w.rect = rt->rect();
  } else if (rt) {
    w.toScreen = parent.toScreen * rt->LocalToParent(parent.rect);
    w.rect = rt->RectIn(parent.rect);
  }
  // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. One that ignores its parents starts
  // afresh, and can even turn raycasts back on below a group that blocks them.
  if (auto* g = go->GetComponent<CanvasGroup>()) {
    if (g->ignoreParentGroups) {
      w.alpha = g->alpha;
      w.blocks = g->blocksRaycasts;
    } else {
      w.alpha *= g->alpha;
      w.blocks = w.blocks && g->blocksRaycasts;
    }
  }
  if (!isBatchRoot) {
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) {
      Batch& nb = batches.emplace_back();
      SetSlot(nb, c, batch->overlay, int(batches.size()));
      // Passes parent rather than w, because the second visit applies this object's transform and
      // group itself. With w, a group alpha of 0.5 would count twice and give 0.25. Clips from
      // masks above still carry over.
      Visit(go, parent, &nb, batches, true);
      return;
    }
  }
  if (go->GetComponent<Graphic>())
    for (auto& comp : go->components())
      if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled())
        batch->nodes.push_back({go, g, w.toScreen, w.rect, w.clip, w.clipped, w.alpha, w.blocks});
  // Comes after the object's own graphics were stored, so a mask clips its descendants but not the
  // graphic beside it.
  if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
    // All four corners are needed because the rectangle may be rotated. The clip is their upright
    // bounding box: a 100 by 100 mask turned 45 degrees clips to about 141 by 141.
    Vec2 c[4] = {w.toScreen.Apply({w.rect.x, w.rect.y}), w.toScreen.Apply({w.rect.x, w.rect.y + w.rect.h}),
                 w.toScreen.Apply({w.rect.x + w.rect.w, w.rect.y + w.rect.h}), w.toScreen.Apply({w.rect.x + w.rect.w, w.rect.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
      x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    ScreenRect r{x0, y0, x1 - x0, y1 - y0};
    // Nested masks can only narrow the visible area.
    w.clip = w.clipped ? w.clip.Intersect(r) : r;
    w.clipped = true;
  }
  for (size_t i = 0; i < go->childCount(); ++i) Visit(go->child(i), w, batch, batches, false);
}

Batches BuildBatches() {
  Batches batches;
  for (Canvas* c : RootCanvases()) {
    Batch& b = batches.emplace_back();
    SetSlot(b, c, c->renderMode == RenderMode::ScreenSpaceOverlay, int(batches.size()));
    Visit(c->gameObject(), Walk{}, &b, batches, true);
  }
  // Sorting waits until every canvas is visited, since it moves batches that Visit still holds
  // pointers to.
  std::sort(batches.begin(), batches.end(), DrawsBefore);
  return batches;
}

// Runs an object's layout passes before going to its children, so children are laid out after
// their parent has settled.
void LayoutVisit(GameObject* go) {
  if (!go->activeSelf() || go->destroyPending()) return;
  // Indexes and reads the size again each turn because a pass may add or remove components, which
  // would invalidate iterators.
  for (size_t i = 0; go->GetComponent<ILayoutPass>() && i < go->components().size(); ++i)
    if (auto* l = dynamic_cast<ILayoutPass*>(go->components()[i].get()))
      if (Usable(go->components()[i].get())) l->OnUiLayout();
  for (size_t i = 0; i < go->childCount(); ++i) LayoutVisit(go->child(i));
}

bool NodeHit(const Node& n, Vec2 screen) {
  if (!n.graphic->raycastTarget || !n.blocks) return false;
  if (n.clipped && !n.clip.Contains(screen)) return false;
  Affine2 inv = n.toScreen.Inverse();
  // A zero linear part would send every screen point to the same local point, so such a node takes
  // no hits.
  if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;
  // Testing in local space keeps rotated and scaled graphics exact, unlike the clip, which is
  // tested on screen.
  Vec2 local = inv.Apply(screen);
  return n.rect.Contains(local) && n.graphic->HitLocal(local, n.rect);
}

// ---- handler lookup ------------------------------------------------------------------
template <class H>
bool HasHandler(GameObject* go) {
  // A quick way out before the casts. The loop then insists on a usable component, so a disabled
  // handler does not stop the search in HandlerUp.
  if (!go->GetComponent<H>()) return false;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && Usable(c.get())) return true;
  return false;
}

// The nearest object up from go (go included) with a handler of this kind.
template <class H>
GameObject* HandlerUp(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    if (!g->destroyPending() && HasHandler<H>(g)) return g;
  return nullptr;
}

template <class H, class F>
void Send(GameObject* go, F&& f) {
  if (!go || !go->IsAlive()) return;
  // The list is read again on each turn, and each component checked just before its call, since a
  // handler may disable or change its neighbours.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (auto* h = dynamic_cast<H*>(c); h && Usable(c)) f(*h);
  }
}

// Refreshes the raw pointers in the event data from the stored references. Call it after changing
// those and before sending; the result refers to ps.data itself, so later writes to it show
// through.
PointerEventData& Sync(detail::PointerState& ps) {
  ps.data.pointerPress = ps.press.get();
  ps.data.pointerDrag = ps.drag.get();
  ps.data.pointerEnter = ps.enter.get();
  ps.data.rawPressTarget = ps.rawPress.get();
  return ps.data;
}

// Notifies only the part of the hierarchy that changed. Going from button A to button B in one
// panel, A gets an exit and B an enter, while the panel, being the common ancestor, hears nothing.
// With now null, the whole old chain exits.
void EnterExit(detail::PointerState& ps, GameObject* now) {
  GameObject* old = ps.enter.get();
  if (old == now) return;
  std::vector<GameObject*> oldChain, newChain;
  for (GameObject* g = old; g; g = g->parent()) oldChain.push_back(g);
  for (GameObject* g = now; g; g = g->parent()) newChain.push_back(g);
  GameObject* common = nullptr;
  for (GameObject* g : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) {
      common = g;
      break;
    }
  // Set before any event goes out, so handlers already see the new object as pointerEnter.
  ps.enter = now;
  auto& data = Sync(ps);
  for (GameObject* g : oldChain) {
    if (g == common) break;
    Send<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(data); });
  }
  for (GameObject* g : newChain) {
    if (g == common) break;
    Send<IPointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(data); });
  }
}

bool IsUnder(GameObject* go, GameObject* ancestor) {
  for (GameObject* g = go; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}
}  // namespace

namespace EventSystem {

void Layout() {
  for (Canvas* c : RootCanvases()) LayoutVisit(c->gameObject());
}

std::vector<UiHit> RaycastAll(Vec2 screen) {
  Layout();
  std::vector<UiHit> hits;
  auto batches = BuildBatches();
  // Walks the draw order backwards, so the first hit is the topmost graphic.
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto n = b->nodes.rbegin(); n != b->nodes.rend(); ++n)
      if (NodeHit(*n, screen)) hits.push_back({n->go, n->graphic});
  return hits;
}

UiHit Raycast(Vec2 screen) {
  Layout();
  auto batches = BuildBatches();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto n = b->nodes.rbegin(); n != b->nodes.rend(); ++n)
      if (NodeHit(*n, screen)) return {n->go, n->graphic};
  return {};
}

// Starts a fresh press and returns whether it landed on UI. Data left from the pointer's previous
// press is wiped first.
bool PointerDown(int id, Vec2 pos) {
  auto& ps = State().pointers[id];
  ps.data = PointerEventData{};
  ps.data.pointerId = id;
  ps.data.position = pos;
  ps.data.pressPosition = pos;
  ps.data.eligibleForClick = true;
  ps.down = true;
  UiHit hit = Raycast(pos);
  ps.onUi = hit.object != nullptr;
  // Pressing anywhere outside the focused field ends its editing; pressing one of its children
  // does not.
  if (InputField* f = State().focused.get(); f && !(hit.object && IsUnder(hit.object, f->gameObject())))
    f->DeactivateInputField();
  EnterExit(ps, hit.object);
  ps.press = nullptr;
  ps.drag = nullptr;
  ps.rawPress = hit.object;
  if (hit.object) {
    GameObject* press = HandlerUp<IPointerDownHandler>(hit.object);
    // An object that only handles clicks still becomes the press target, which PointerUp needs to
    // match the click.
    if (!press) press = HandlerUp<IPointerClickHandler>(hit.object);
    ps.press = press;
    ps.drag = HandlerUp<IDragHandler>(hit.object);
    auto& data = Sync(ps);
    Send<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(data); });
  }
  return ps.onUi;
}

void PointerMove(int id, Vec2 pos) {
  auto& ps = State().pointers[id];
  ps.data.pointerId = id;
  // Must come before position is overwritten, or the delta would be zero.
  ps.data.delta = pos - ps.data.position;
  ps.data.position = pos;
  // Negative ids hover without being pressed; others are followed only while down.
  bool wantHits = ps.down || id < 0;
  if (wantHits) EnterExit(ps, Raycast(pos).object);
  if (!ps.down) return;
  GameObject* drag = ps.drag.get();
  if (!drag) return;
  // Measured from where the press began, not from the last move. With a threshold of 10, a press
  // at x 100 moved to 106 stays a press, and at 111 becomes a drag.
  if (!ps.data.dragging && Vec2::Distance(pos, ps.data.pressPosition) >= State().dragThreshold) {
    ps.data.dragging = true;
    auto& data = Sync(ps);
    Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
    // A drag taken by something else (a scroll view under a button) cancels the press.
    if (GameObject* press = ps.press.get(); press && press != drag) {
      Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
      ps.press = nullptr;
    }
    // When the press object drags itself it keeps its press and still gets OnPointerUp on release,
    // but no click.
    ps.data.eligibleForClick = false;
  }
  // Not an else: the move that begins the drag also delivers its first OnDrag.
  if (ps.data.dragging) {
    auto& data = Sync(ps);
    Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data); });
  }
}

void PointerUp(int id, Vec2 pos) {
  auto& ps = State().pointers[id];
  ps.data.pointerId = id;
  ps.data.delta = pos - ps.data.position;
  ps.data.position = pos;
  // Found before any handler runs, so the click is judged by what was under the pointer at
  // release.
  GameObject* under = Raycast(pos).object;
  auto& data = Sync(ps);
  if (GameObject* press = ps.press.get()) {
    Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
    // Compares handlers rather than graphics, so pressing a button's icon and releasing on its
    // label is still a click.
    GameObject* clickTarget = under ? HandlerUp<IPointerClickHandler>(under) : nullptr;
    if (data.eligibleForClick && clickTarget == press)
      Send<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) Send<IEndDragHandler>(ps.drag.get(), [&](auto& h) { h.OnEndDrag(data); });
  ps.press = nullptr;
  ps.drag = nullptr;
  ps.rawPress = nullptr;
  ps.data.dragging = false;
  ps.down = false;
  ps.onUi = false;
  // A lifted finger is nowhere; the mouse still hovers.
  EnterExit(ps, id < 0 ? under : nullptr);
}

// Ends a press without a click: the press target gets its up and a running drag its end, then the
// pointer is forgotten. Unknown ids are ignored.
void PointerCancel(int id) {
  auto it = State().pointers.find(id);
  if (it == State().pointers.end()) return;
  auto& ps = it->second;
  auto& data = Sync(ps);
  data.eligibleForClick = false;
  if (GameObject* press = ps.press.get()) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
  if (data.dragging) Send<IEndDragHandler>(ps.drag.get(), [&](auto& h) { h.OnEndDrag(data); });
  EnterExit(ps, nullptr);
  State().pointers.erase(it);
}

// Uses the entry of pointer -1. Returns true whenever UI is under the position, even if nothing
// there handles scrolling.
bool Scroll(Vec2 pos, Vec2 notches) {
  GameObject* under = Raycast(pos).object;
  if (!under) return false;
  auto& ps = State().pointers[-1];
  ps.data.position = pos;
  ps.data.scrollDelta = notches;
  auto& data = Sync(ps);
  Send<IScrollHandler>(HandlerUp<IScrollHandler>(under), [&](auto& h) { h.OnScroll(data); });
  // Cleared so that later events of this pointer do not carry an old scroll.
  ps.data.scrollDelta = {};
  return true;
}

bool IsPointerOverUI(int id) {
  auto it = State().pointers.find(id);
  if (it == State().pointers.end()) return false;
  const auto& ps = it->second;
  // A press that began on UI belongs to it until release, even after sliding off.
  if (ps.down && ps.onUi) return true;
  if (!ps.down && id >= 0) return false;
  return Raycast(ps.data.position).object != nullptr;
}

// Points into the live entry, not a copy, so its contents change with later events and it must not
// be kept past PointerCancel.
const PointerEventData* Pointer(int id) {
  auto it = State().pointers.find(id);
  return it == State().pointers.end() ? nullptr : &Sync(it->second);
}

InputField* Focused() { return State().focused.get(); }

void SetFocused(InputField* field) { State().focused = field; }

void TextTyped(const std::string& utf8) {
  if (InputField* f = Focused()) f->AppendTyped(utf8);
}

// Returns true when the focused field used the key, so the caller can tell it from one left for
// others.
bool KeyForFocused(const std::string& key) {
  InputField* f = Focused();
  if (!f) return false;
  if (key == "backspace") {
    f->Backspace();
    return true;
  }
  if (key == "return" || key == "escape") {
    f->DeactivateInputField();
    return true;
  }
  return false;
}

// Negative values become 0, at which the first move after a press starts a drag.
void SetDragThreshold(float pixels) { State().dragThreshold = std::max(0.f, pixels); }
float DragThreshold() { return State().dragThreshold; }

void Draw(render::DrawList& list) {
  Layout();
  auto batches = BuildBatches();
  uint32_t index = 0;
  for (auto& b : batches) {
    // Counts batches without graphics too, so the index is the canvas's place in the sorted order,
    // from 1.
    ++index;
    for (auto& n : b.nodes) {
      DrawContext ctx;
      ctx.list = &list;
      ctx.toScreen = n.toScreen;
      ctx.rect = n.rect;
      ctx.clip = n.clip;
      ctx.clipped = n.clipped;
      ctx.alpha = n.alpha;
      ctx.canvasOrder = b.order;
      ctx.canvasIndex = index;
      ctx.tag = n.go->name();
      ctx.sortingLayer = b.layer;
      ctx.worldPass = !b.overlay;
      // Nothing of a node with an empty clip can show, so it is not emitted.
      if (ctx.clipped && ctx.clip.Empty()) continue;
      n.graphic->Emit(ctx);
    }
  }
}

}  // namespace EventSystem
}  // namespace engine::ui

namespace engine::ui {
// The static initialiser runs once per process, so repeated calls do not add a second emitter that
// would draw the UI twice.
void InstallUiStage() {
  // Emitters are process-wide; the UI's one draws the canvases of whichever loop runs.
  static int emitter = render::AddEmitter([](render::DrawList& list) { EventSystem::Draw(list); });
  (void)emitter;
}
}  // namespace engine::ui
