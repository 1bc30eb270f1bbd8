// Scroll views: drag, inertia and elastic edges; virtualized grids; the snapping pager.
#include <cmath>

#include "engine/loop/Loop.h"
#include "engine/ui/Ui.h"

namespace engine::ui {

namespace {
// Moves a content rect under a view rect by writing its anchoredPosition, and builds lists and
// pages on that. ScrollRect turns drags and wheel events into positions, and its Update then
// applies spring-back and inertia, measures drag velocity and reports changes. VirtualGrid and
// Pager look up the ScrollRect on their own object and share its content position and velocity.
// The grid derives from that position which item cells must exist, recycling the others through a
// pool. Pager reads the velocity when a drag ends, stops it, and eases the content to a page
// itself.
float& Comp(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
// Never returns zero, because Update and SmoothDamp divide by it. A zero deltaTime counts as 1/60
// s, so scrolling still advances then.
float Dt() {
  float dt = float(GetTime().deltaTime);
  return dt > 0 ? dt : 1.f / 60.f;
}
}  // namespace

// ---- ScrollRect ----------------------------------------------------------------------
RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : RectOf(gameObject()); }

Rect ScrollRect::ViewBounds() const { return viewRect()->rect(); }

// Without content this is an empty rect at the origin.
Rect ScrollRect::ContentBounds() const {
  if (!content) return {};
  RectTransform* view = viewRect();
  // The content's corners taken into the view's space (no rotation between them).
  Affine2 toView = view->LocalToCanvas().Inverse() * content->LocalToCanvas();
  Rect r = content->rect();
  Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.x + r.w, r.y + r.h});
  // A negative scale swaps the two corners, hence min and abs: the size stays positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Returns the correction that brings the content back to the view's edges once delta has been
// added to its position; zero means no edge is exposed. With a view of 0..100 and content of
// 0..300, a delta of +20 opens a gap at the low edge and gives -20. Axes that do not scroll stay
// at zero.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? horizontal : vertical)) continue;
    float cMin = i == 0 ? c.x : c.y, cSize = i == 0 ? c.w : c.h;
    float vMin = i == 0 ? view.x : view.y, vSize = i == 0 ? view.w : view.h;
    // Content smaller than the view behaves as if padded to the view, around its pivot.
    if (cSize < vSize) {
      float pivot = i == 0 ? content->pivot.x : content->pivot.y;
      // With a view of 300, content of 200 and pivot 1, the low edge drops by 100, so the content
      // rests against the top or right instead of being pulled to the other side.
      cMin -= (vSize - cSize) * pivot;
      cSize = vSize;
    }
    cMin += Comp(delta, i);
    float cMax = cMin + cSize, vMax = vMin + vSize;
    float minOffset = vMin - cMin, maxOffset = vMax - cMax;
    // The tolerance keeps rounding noise from waking the spring. Both edges cannot be exposed at
    // once, since cSize is at least vSize here.
    if (minOffset < -0.001f) Comp(offset, i) = minOffset;
    else if (maxOffset > 0.001f) Comp(offset, i) = maxOffset;
  }
  return offset;
}

// The result has the sign of over and approaches viewSize without reaching it. A pull of 200 in a
// view of 1000 gives (1 - 1/1.11) * 1000, about 99.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// One step of a critically damped spring. vel is both input and output, so the caller must keep it
// between frames for the motion to stay smooth.
float ScrollRect::SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = (out - target) / dt;
  }
  return out;
}

// Drags, the wheel and Update move the content through here, so an axis that is switched off keeps
// its position whatever they computed.
void ScrollRect::SetContentPosition(Vec2 p) {
  if (!content) return;
  if (!horizontal) p.x = content->anchoredPosition.x;
  if (!vertical) p.y = content->anchoredPosition.y;
  content->anchoredPosition = p;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  // Catching moving content stops it, and the speed measured during this drag starts from zero.
  velocity = {};
  dragging_ = true;
  // From the press, not from where the drag threshold was crossed: the content stays
  // under the finger.
  viewRect()->ScreenToLocal(e.pressPosition, &pointerStart_);
  contentStart_ = content->anchoredPosition;
  onBeginDrag.Invoke();
}

// The position is worked out afresh from the drag's start, not added up event by event, so the
// rubber band does not accumulate and pulling back retraces the same path. The view's space is
// used because it does not move with the content.
void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!viewRect()->ScreenToLocal(e.position, &local)) return;
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  // This puts the content exactly on the edge; elastic mode then gives back a damped part of the
  // pull. With offset -200 in a view of 1000, the content ends about 99 past the edge.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.w);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.h);
  }
  SetContentPosition(pos);
}

// Velocity is left as last measured: Update carries it on as inertia, and Pager reads it to detect
// a flick.
void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vec2 d = e.scrollDelta;
  // The wheel moves the content down (towards the start) when rolled away from the player.
  d.y = -d.y;
  // A view that scrolls along one axis also takes the wheel's other axis when that one is
  // stronger.
  if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
  Vec2 pos = content->anchoredPosition + d * scrollSensitivity;
  if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition);
  // Makes the next Update spring back three times slower, so wheel steps past an elastic edge are
  // not snapped away at once. That Update clears it again.
  scrolling_ = true;
  SetContentPosition(pos);
}

std::unique_ptr<Component> ScrollRect::Clone() const {
  auto c = CloneOf(*this);
  c->velocity = {};
  // A copy has no drag in progress, and its first frame must not measure speed against the
  // original's previous position.
  c->dragging_ = c->scrolling_ = c->havePrev_ = false;
  c->onValueChanged.RemoveAllListeners();
  c->onBeginDrag.RemoveAllListeners();
  c->onEndDrag.RemoveAllListeners();
  return c;
}

void ScrollRect::RemapReferences(const CopyMap& map) {
  content = map(content);
  viewport = map(viewport);
}

// Runs in a fixed order: move the free content, measure the drag's speed, store the position for
// the next frame, then notify.
void ScrollRect::Update() {
  if (!content) return;
  float dt = Dt();
  Vec2 offset = CalculateOffset({});
  // While a drag is on, OnDrag alone places the content.
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 pos = content->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && Comp(offset, i) != 0) {
        float speed = Comp(velocity, i);
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        // The target is the current position plus the offset, which is the edge itself. Velocity
        // feeds the spring, so a fling runs past the edge before it returns.
        Comp(pos, i) = SmoothDamp(Comp(pos, i), Comp(pos, i) + Comp(offset, i), speed, smooth, dt);
        if (std::abs(speed) < 1) speed = 0;
        Comp(velocity, i) = speed;
      } else if (inertia) {
        // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second, in however many frames.
        Comp(velocity, i) *= std::pow(decelerationRate, dt);
        if (std::abs(Comp(velocity, i)) < 1) Comp(velocity, i) = 0;
        Comp(pos, i) += Comp(velocity, i) * dt;
      } else {
        Comp(velocity, i) = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition);
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && havePrev_) {
    Vec2 fresh = (content->anchoredPosition - prevPosition_) / dt;
    // Blends about a sixth of the new speed in per frame at 60 fps, so one jerky frame does not
    // decide the fling. Holding still before release lets the speed fade.
    velocity = Vec2::Lerp(velocity, fresh, std::min(1.f, dt * 10));
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  prevPosition_ = content->anchoredPosition;
  havePrev_ = true;
  scrolling_ = false;
  Vec2 n = normalizedPosition();
  if (n != lastNormalized_) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

// Content that fits the view has no range to divide by, so it reports 0, or 1 when its low edge
// lies below the view's.
Vec2 ScrollRect::normalizedPosition() const {
  Rect view = ViewBounds(), c = ContentBounds();
  auto axis = [](float vMin, float vSize, float cMin, float cSize) {
    if (cSize <= vSize + 0.001f) return vMin > cMin + 0.001f ? 1.f : 0.f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(view.x, view.w, c.x, c.w), axis(view.y, view.h, c.y, c.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetHorizontalNormalizedPosition(v.x);
  SetVerticalNormalizedPosition(v.y);
}

// Works on an axis that drags cannot move, since it writes the position directly. v is not
// clamped. With a view of 100 and content of 300, 0.5 puts the content's left edge 100 left of the
// view's. onValueChanged follows in the next Update.
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  Rect view = ViewBounds(), c = ContentBounds();
  float target = view.x - v * (c.w - view.w);
  content->anchoredPosition.x += target - c.x;
  velocity.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  Rect view = ViewBounds(), c = ContentBounds();
  float target = view.y - v * (c.h - view.h);
  content->anchoredPosition.y += target - c.y;
  velocity.y = 0;
}

// ---- VirtualGrid ---------------------------------------------------------------------
ScrollRect* VirtualGrid::scroll() const { return GetComponent<ScrollRect>(); }

std::unique_ptr<Component> VirtualGrid::Clone() const {
  auto c = CloneOf(*this);
  c->createCell = nullptr;
  c->bindCell = nullptr;
  return c;
}

// Item indexes stay the same; just the cell pointers are translated to the copy's objects.
void VirtualGrid::RemapReferences(const CopyMap& map) {
  for (auto& [index, cell] : visible_) cell = map(cell);
  for (auto& cell : pool_) cell = map(cell);
}

float VirtualGrid::ContentLength() const {
  int n = std::max(1, lines);
  // Rounds up so a partly filled last line counts: 7 items in 3 lines make 3 rows. With cells of
  // 100 and gaps of 10, that is a length of 320.
  int rows = (count_ + n - 1) / n;
  bool v = axis == Axis::Vertical;
  float cell = v ? cellSize.y : cellSize.x, gap = v ? spacing.y : spacing.x;
  float pad = v ? padding.top + padding.bottom : padding.left + padding.right;
  return pad + rows * cell + std::max(0, rows - 1) * gap;
}

void VirtualGrid::SetItemCount(int count) {
  count_ = std::max(0, count);
  // Cells past the end go back to the pool; the rest are bound again.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (it->first >= count_) {
      it->second->SetActive(false);
      pool_.push_back(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  // A shorter list must not leave the view scrolled past its end.
  if (ScrollRect* s = scroll(); s && s->content) {
    bool v = axis == Axis::Vertical;
    Rect view = s->ViewBounds();
    float maxScroll = std::max(0.f, ContentLength() - (v ? view.h : view.w));
    // Scrolling on moves vertical content up (positive y) but horizontal content left (negative
    // x), hence the mirrored ranges.
    if (v) s->content->anchoredPosition.y = std::clamp(s->content->anchoredPosition.y, 0.f, maxScroll);
    else s->content->anchoredPosition.x = std::clamp(s->content->anchoredPosition.x, -maxScroll, 0.f);
    s->StopMovement();
  }
  // Comes after the clamp so cells are made for the final position. Cells new in this pass are
  // bound there and again by Refresh, so bindCell must tolerate repeats.
  OnUiLayout();
  Refresh();
}

GameObject* VirtualGrid::CellAt(int index) const {
  auto it = visible_.find(index);
  return it == visible_.end() ? nullptr : it->second;
}

void VirtualGrid::Refresh() {
  if (!bindCell) return;
  for (auto& [i, cell] : visible_) bindCell(cell, i);
}

void VirtualGrid::JumpTo(int index) {
  ScrollRect* s = scroll();
  if (!s || !s->content || count_ == 0) return;
  // Sets the anchors and pivot that the position written below relies on.
  OnUiLayout();
  index = std::clamp(index, 0, count_ - 1);
  int line = index / std::max(1, lines);
  bool v = axis == Axis::Vertical;
  float cell = v ? cellSize.y : cellSize.x, gap = v ? spacing.y : spacing.x;
  float start = (v ? padding.top : padding.left) + line * (cell + gap);
  Rect view = s->ViewBounds();
  float maxScroll = std::max(0.f, ContentLength() - (v ? view.h : view.w));
  float at = std::clamp(start, 0.f, maxScroll);
  // The content hangs from the view's top (vertical) or left (horizontal) edge.
  if (v) s->content->anchoredPosition.y = at;
  else s->content->anchoredPosition.x = -at;
  s->StopMovement();
  UpdateVisible();
}

// Polls each frame, as the grid does not listen for scrolling.
void VirtualGrid::Update() { UpdateVisible(); }

void VirtualGrid::OnUiLayout() {
  ScrollRect* s = scroll();
  if (!s || !s->content) return;
  RectTransform* c = s->content;
  float len = ContentLength();
  // Pinning the content to the view's starting edge makes its anchored position equal the distance
  // scrolled, which UpdateVisible reads directly.
  if (axis == Axis::Vertical) {
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, len};
  } else {
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {len, 0};
  }
  UpdateVisible();
}

void VirtualGrid::UpdateVisible() {
  ScrollRect* s = scroll();
  if (!s || !s->content) return;
  bool v = axis == Axis::Vertical;
  Rect view = s->ViewBounds();
  float scrolled = v ? s->content->anchoredPosition.y : -s->content->anchoredPosition.x;
  float viewLen = v ? view.h : view.w;
  float cell = v ? cellSize.y : cellSize.x, gap = v ? spacing.y : spacing.x;
  float pad = v ? padding.top : padding.left;
  int n = std::max(1, lines);
  int rows = (count_ + n - 1) / n;
  // These defaults give lo = 0 and hi = -1, so an empty grid returns its cells to the pool and
  // creates none.
  int first = 0, last = -1;
  if (rows > 0 && cell + gap > 0) {
    first = std::max(0, int(std::floor((scrolled - pad) / (cell + gap))));
    // A line starting exactly at the view's far edge is not in view.
    last = std::min(rows - 1, int(std::ceil((scrolled + viewLen - pad) / (cell + gap))) - 1);
    // A line that ends before the view starts (in the gap) is not visible.
    if (first < rows && pad + first * (cell + gap) + cell <= scrolled) ++first;
  }
  int lo = first * n, hi = std::min(count_ - 1, last * n + n - 1);
  // Recycling comes before filling, so cells that just left the view can serve the indexes
  // entering it.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (it->first < lo || it->first > hi) {
      it->second->SetActive(false);
      pool_.push_back(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = lo; i <= hi; ++i) {
    GameObject* cellObj = nullptr;
    bool fresh = false;
    if (auto it = visible_.find(i); it != visible_.end()) {
      cellObj = it->second;
    } else {
      while (!pool_.empty() && !cellObj) {
        GameObject* g = pool_.back();
        pool_.pop_back();
        // Pooled cells that were destroyed meanwhile are dropped here instead of being reused.
        if (g->IsAlive() && !g->destroyPending()) cellObj = g;
      }
      if (!cellObj) {
        if (!createCell) return;
        cellObj = createCell(s->content->gameObject());
        if (!cellObj) return;
        if (cellObj->parent() != s->content->gameObject()) cellObj->SetParent(s->content->gameObject(), false);
      }
      cellObj->SetActive(true);
      visible_[i] = cellObj;
      fresh = true;
    }
    int line = i / n, across = i % n;
    Vec2 pos = v ? Vec2{padding.left + across * (cellSize.x + spacing.x), -(padding.top + line * (cellSize.y + spacing.y))}
                 : Vec2{padding.left + line * (cellSize.x + spacing.x), -(padding.top + across * (cellSize.y + spacing.y))};
    // Repeated for cells already in view too, so a changed cellSize or spacing shows on the next
    // pass. y is negative because cells hang from the content's top-left corner.
    RectOf(cellObj)->Set({0, 1}, {0, 1}, {0, 1}, pos, cellSize);
    // By now the cell is active, placed and found by CellAt. A cell that stays in view is not
    // bound again here; changed data needs Refresh.
    if (fresh && bindCell) bindCell(cellObj, i);
  }
}

// ---- Pager ---------------------------------------------------------------------------
ScrollRect* Pager::scroll() const { return GetComponent<ScrollRect>(); }

std::unique_ptr<Component> Pager::Clone() const {
  auto c = CloneOf(*this);
  c->onPageChanged.RemoveAllListeners();
  return c;
}

int Pager::pageCount() const {
  ScrollRect* s = scroll();
  if (!s || !s->content) return 0;
  int n = 0;
  GameObject* c = s->content->gameObject();
  for (size_t i = 0; i < c->childCount(); ++i)
    if (c->child(i)->activeSelf() && !c->child(i)->destroyPending()) ++n;
  return n;
}

float Pager::Stride() const {
  ScrollRect* s = scroll();
  return s ? s->ViewBounds().w + spacing : 0;
}

void Pager::OnUiLayout() {
  ScrollRect* s = scroll();
  if (!s || !s->content) return;
  Rect view = s->ViewBounds();
  int n = pageCount();
  RectTransform* c = s->content;
  c->anchorMin = {0, 0};
  c->anchorMax = {0, 1};
  c->pivot = {0, 0.5f};
  c->sizeDelta = {n * view.w + std::max(0, n - 1) * spacing, 0};
  GameObject* go = c->gameObject();
  // Counts pages rather than children, so a hidden child leaves no gap and positions agree with
  // pageCount.
  int k = 0;
  for (size_t i = 0; i < go->childCount(); ++i) {
    GameObject* ch = go->child(i);
    if (!ch->activeSelf() || ch->destroyPending()) continue;
    RectOf(ch)->Set({0, 0}, {0, 1}, {0, 0.5f}, {k * (view.w + spacing), 0}, {view.w, 0});
    ++k;
  }
}

// The current page changes when the target is chosen, not when the slide arrives. Snapping starts
// even for the same page, so a short drag slides back without an event.
void Pager::SetTarget(int page) {
  int n = pageCount();
  if (n == 0) return;
  target_ = std::clamp(page, 0, n - 1);
  snapping_ = true;
  if (target_ != page_) {
    page_ = target_;
    onPageChanged.Invoke(page_);
  }
}

void Pager::GoToPage(int page, bool animate) {
  ScrollRect* s = scroll();
  if (!s || !s->content) return;
  OnUiLayout();
  SetTarget(page);
  if (!animate) {
    // Listeners of onPageChanged have already run by now, with the content still at its old
    // position.
    s->content->anchoredPosition.x = -target_ * Stride();
    s->StopMovement();
    snapping_ = false;
  }
}

void Pager::OnEndDrag(PointerEventData&) {
  ScrollRect* s = scroll();
  if (!s || !s->content || Stride() <= 0) return;
  float at = -s->content->anchoredPosition.x / Stride();
  float v = s->velocity.x;
  int page = int(std::lround(at));
  // A fast flick turns the page even when the finger moved less than half of it.
  if (std::abs(v) >= flickSpeed) page = v < 0 ? int(std::floor(at)) + 1 : int(std::ceil(at)) - 1;
  s->StopMovement();
  SetTarget(page);
}

void Pager::Update() {
  ScrollRect* s = scroll();
  if (!s || !s->content || !snapping_ || s->isDragging()) return;
  float goal = -target_ * Stride();
  float& x = s->content->anchoredPosition.x;
  // The exponential makes the slide independent of frame rate: at snapSpeed 14 and 60 fps, about
  // 21% of the remaining distance is covered per frame.
  x = Lerp(x, goal, 1 - std::exp(-snapSpeed * Dt()));
  // Keeps ScrollRect's inertia from pulling against the slide.
  s->StopMovement();
  // The approach never quite arrives by itself, so the last half unit is jumped.
  if (std::abs(x - goal) < 0.5f) {
    x = goal;
    snapping_ = false;
  }
}

}  // namespace engine::ui
