// Rect transform maths, canvas scaling, the safe area and the grid layout.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiState.h"

namespace engine::ui {

// The product applies o first and this one second. (a, b) and (c, d) are the images of the x and y
// axes, and tx, ty is the offset.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A collapsed transform has no inverse; the all-zero result sends each point to the origin.
  // ScreenToLocal checks the same limit beforehand to tell this case apart.
  if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float id = 1.f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::Rotate(float degrees) {
  float s = std::sin(degrees * kDeg2Rad), c = std::cos(degrees * kDeg2Rad);
  // Turns counterclockwise where y points up: at 90 degrees (1, 0) becomes (0, 1).
  return {c, s, -s, c, 0, 0};
}

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not meet give zero size, never a negative one: spans 0..10 and 20..30 yield
  // x 20 with width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// ---- screen --------------------------------------------------------------------------
namespace {
// The design frame fitted and centred in an area.
ScreenRect FitDesign(const ScreenRect& area) {
  // The smaller ratio wins so the whole frame fits, and the space left on the other axis is split
  // evenly on both sides.
  float s = std::min(area.w / kDesignWidth, area.h / kDesignHeight);
  float w = kDesignWidth * s, h = kDesignHeight * s;
  return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}
}  // namespace

ScreenInfo ScreenInfo::Letterboxed(int w, int h) {
  ScreenInfo s;
  s.windowWidth = w;
  s.windowHeight = h;
  s.viewport = FitDesign({0, 0, float(w), float(h)});
  return s;
}

// The viewport is the whole window here, while Letterboxed shrinks it to the design's aspect.
// Design coordinates work for both, because the conversions below fit the frame into the viewport
// again.
ScreenInfo ScreenInfo::Full(int w, int h) {
  ScreenInfo s;
  s.windowWidth = w;
  s.windowHeight = h;
  s.viewport = {0, 0, float(w), float(h)};
  return s;
}

Vec2 ScreenInfo::DesignToWindow(Vec2 p) const {
  ScreenRect f = FitDesign(viewport);
  return {f.x + p.x * f.w / kDesignWidth, f.y + p.y * f.h / kDesignHeight};
}

Vec2 ScreenInfo::WindowToDesign(Vec2 p) const {
  ScreenRect f = FitDesign(viewport);
  // A window with no area would mean dividing by zero, so it maps to the zero point.
  if (f.w <= 0 || f.h <= 0) return {};
  return {(p.x - f.x) * kDesignWidth / f.w, (p.y - f.y) * kDesignHeight / f.h};
}

void SetScreen(const ScreenInfo& s) {
  // Starts from a copy of the current display so that whatever ScreenInfo does not carry keeps its
  // value.
  render::Display d = render::GetDisplay();
  d.windowWidth = s.windowWidth;
  d.windowHeight = s.windowHeight;
  d.viewport = {s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h};
  d.safeLeft = s.safeLeft;
  d.safeTop = s.safeTop;
  d.safeRight = s.safeRight;
  d.safeBottom = s.safeBottom;
  render::SetDisplay(d);
}

ScreenInfo GetScreen() {
  const render::Display& d = render::GetDisplay();
  ScreenInfo s;
  s.windowWidth = d.windowWidth;
  s.windowHeight = d.windowHeight;
  s.viewport = {d.viewport.x, d.viewport.y, d.viewport.w, d.viewport.h};
  s.safeLeft = d.safeLeft;
  s.safeTop = d.safeTop;
  s.safeRight = d.safeRight;
  s.safeBottom = d.safeBottom;
  return s;
}

// ---- rect transform ------------------------------------------------------------------
void RectTransform::Set(Vec2 aMin, Vec2 aMax, Vec2 p, Vec2 pos, Vec2 size) {
  anchorMin = aMin;
  anchorMax = aMax;
  pivot = p;
  anchoredPosition = pos;
  sizeDelta = size;
}

// right and top are insets, hence the minus signs: left 10 and right 20 in a parent 100 wide leave
// a width of 70.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

// Moves the lower-left corner and keeps the upper-right one still. With pivot 0.5 and a shift of
// 10, the width drops by 10 and the position rises by 5, so the right edge stays where it was.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 off = v - offsetMin();
  sizeDelta -= off;
  anchoredPosition += Vec2{off.x * (1 - pivot.x), off.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 off = v - offsetMax();
  sizeDelta += off;
  // Mirror case of SetOffsetMin: the lower-left corner stays, so the pivot moves by its own share
  // of the growth.
  anchoredPosition += Vec2{off.x * pivot.x, off.y * pivot.y};
}

// sizeDelta is what is added to the stretch between the anchors. For size 300 in a parent 400 wide
// with anchors 0 to 1 it becomes -100; with both anchors equal it is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  float parentLen = axis == 0 ? pr.w : pr.h;
  float anchorSpan = axis == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - parentLen * anchorSpan;
}

RectTransform* RectTransform::parentRect() const {
  // A root canvas takes its size from the screen, so rects above it must not count as its parent.
  if (GetComponent<Canvas>() && GetComponent<Canvas>()->isRootCanvas()) return nullptr;
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* rt = g->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

// Keeps overwriting found on the way up, so the result is the topmost canvas and not the nearest
// one.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::RectIn(const Rect& pr) const {
  Vec2 size{pr.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  // The local origin is the pivot: width 100 with pivot 0.5 runs from -50 to 50.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToParent(const Rect& pr) const {
  Vec2 aMin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
  Vec2 aMax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
  // The point anchoredPosition is measured from: the pivot's share of the way between the anchors.
  // In a parent spanning -200 to 200 with anchors 0 to 1 and pivot 0.5 it is 0.
  Vec2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  const Transform& t = gameObject()->transform();
  // Points are scaled first, then rotated, then moved. As the local origin is the pivot, scale and
  // rotation happen around it.
  Affine2 m = Affine2::Translate(ref + anchoredPosition);
  if (t.localRotation() != 0) m = m * Affine2::Rotate(t.localRotation());
  if (t.localScale() != Vec2{1, 1}) m = m * Affine2::Scale(t.localScale());
  return m;
}

// Worked out anew up the chain to the root canvas at each call, so a change to a parent shows at
// once and deep trees cost more.
Rect RectTransform::rect() const {
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
    Vec2 s = c->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
  }
  RectTransform* p = parentRect();
  return RectIn(p ? p->rect() : Rect{});
}

Affine2 RectTransform::LocalToCanvas() const {
  // The root's rect is centred on its origin, while canvas space starts at the bottom left; half
  // the size bridges the two.
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return Affine2::Translate(c->size() / 2);
  RectTransform* p = parentRect();
  if (!p) return LocalToParent(Rect{});
  return p->LocalToCanvas() * LocalToParent(p->rect());
}

Affine2 RectTransform::LocalToScreen() const {
  Canvas* c = canvas();
  Affine2 toScreen = c ? c->CanvasToScreen() : Affine2{};
  return toScreen * LocalToCanvas();
}

// Order is bottom-left, top-left, top-right, bottom-right in local space. Canvas y points up and
// window y down, so the local bottom has the larger window y when nothing is rotated.
void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2 m = LocalToScreen();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

// Upright box around the four corners. For a rotated rect it is larger than the rect itself, so
// use ContainsScreenPoint for hits.
ScreenRect RectTransform::ScreenBounds() const {
  Vec2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(rect().Center()); }

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2* local) const {
  Affine2 m = LocalToScreen();
  // Something scaled to zero cannot be mapped back; the caller gets false and local stays
  // untouched.
  if (std::abs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  *local = m.Inverse().Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, &local) && rect().Contains(local);
}

// Finds or adds the RectTransform, so it can be called repeatedly on one object. Null in gives
// null out.
RectTransform* RectOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

// ---- canvas --------------------------------------------------------------------------
float Canvas::ScaleFor(Vec2 area, Vec2 ref, float match) {
  if (area.x <= 0 || area.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
  // Blends the ratios as logarithms so that doubling and halving cancel out: ratios 2 and 0.5 at
  // match 0.5 give 1, where a plain average would give 1.25.
  float lw = std::log2(area.x / ref.x), lh = std::log2(area.y / ref.y);
  return std::exp2(Lerp(lw, lh, Clamp01(match)));
}

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    // A nested canvas uses the root's scale, whatever its own reference resolution says, so sizes
    // agree across the whole tree.
    if (auto* rt = GetComponent<RectTransform>())
      if (Canvas* root = rt->canvas()) return root->scaleFactor();
  }
  const ScreenRect v = GetScreen().viewport;
  return ScaleFor({v.w, v.h}, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
  const ScreenRect v = GetScreen().viewport;
  float s = scaleFactor();
  return {v.w / s, v.h / s};
}

Affine2 Canvas::CanvasToScreen() const {
  const ScreenRect v = GetScreen().viewport;
  float s = scaleFactor();
  // Flips y: canvas 0 is the viewport's bottom edge. With a viewport at y 0, 600 high, and scale
  // 2, canvas y 100 lands at window y 400.
  return {s, 0, 0, -s, v.x, v.y + v.h};
}

void Canvas::OnEnable() {
  RectOf(gameObject());
  auto& list = detail::State().canvases;
  // Drops entries whose canvas is gone, then adds this one only if it is not listed yet, so
  // enabling again makes no duplicate.
  std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
  if (std::find(list.begin(), list.end(), Ref<Canvas>(this)) == list.end()) list.push_back(this);
  InstallUiStage();
  input::Input::Install();  // pointers reach the UI only through the input stage
}

void Canvas::OnDisable() {
  std::erase_if(detail::State().canvases, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

// ---- safe area -----------------------------------------------------------------------
void SafeArea::Awake() { Update(); }

void SafeArea::Update() {
  auto* rt = RectOf(gameObject());
  const ScreenInfo s = GetScreen();
  const ScreenRect& v = s.viewport;
  // Nothing sensible can be set before the window has a size, and the divisions below need one.
  if (v.w <= 0 || v.h <= 0) return;
  // Insets are in window pixels and may reach past the letterboxed game area.
  auto clampInset = [](float inset, float bar) { return std::max(0.f, inset - bar); };
  // Only the part of an inset that reaches past the bar matters: an inset of 50 over a bar of 30
  // leaves 20.
  float left = clampInset(s.safeLeft, v.x), right = clampInset(s.safeRight, s.windowWidth - v.x - v.w);
  float top = clampInset(s.safeTop, v.y), bottom = clampInset(s.safeBottom, s.windowHeight - v.y - v.h);
  // Stored as fractions of the viewport, so the canvas scale does not enter: 20 of 400 pixels is
  // 0.05. Bottom goes with anchorMin because y points up.
  rt->anchorMin = {Clamp01(left / v.w), Clamp01(bottom / v.h)};
  rt->anchorMax = {Clamp01(1 - right / v.w), Clamp01(1 - top / v.h)};
  // Offsets are zeroed so the rect matches its anchors exactly; other values set on this object
  // are overwritten at each update.
  rt->anchoredPosition = {};
  rt->sizeDelta = {};
}

// ---- grid layout ---------------------------------------------------------------------
void GridLayoutGroup::OnUiLayout() {
  if (!isActiveAndEnabled()) return;
  auto* self = RectOf(gameObject());
  std::vector<RectTransform*> items;
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* ch = gameObject()->child(i);
    // Inactive children and those about to be destroyed take no cell, so the rest close up at
    // once.
    if (ch->activeSelf() && !ch->destroyPending()) items.push_back(RectOf(ch));
  }
  Rect r = self->rect();
  int n = int(items.size());
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 items in 3 rows need 3 columns.
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    // One extra spacing is added because n cells have only n - 1 gaps. Width 320 with cells of 100
    // and gaps of 10 gives 330 / 110, so 3 columns.
    float avail = r.w - padding.left - padding.right + spacing.x;
    columns = std::max(1, int(std::floor(avail / std::max(1.f, cellSize.x + spacing.x))));
  }
  int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  if (fitHeight) {
    float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    self->SetSizeWithCurrentAnchors(1, h);
    // Read again because the height has just changed.
    r = self->rect();
  }
  // Counts full columns even when there are fewer items, so a lone item stands in the first column
  // and is not centred by itself.
  float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  // Centring uses the full rect width and ignores the left padding.
  float startX = centerHorizontally ? (r.w - blockW) / 2 : padding.left;
  for (int i = 0; i < n; ++i) {
    // Fills row by row: item 4 with 3 columns goes to column 1, row 1. Its y is negative since
    // rows run down from the top edge.
    int col = i % columns, row = i / columns;
    // Cells hang from the top-left corner of this rect.
    items[i]->Set({0, 1}, {0, 1}, {0, 1},
                  {startX + col * (cellSize.x + spacing.x), -(padding.top + row * (cellSize.y + spacing.y))}, cellSize);
  }
}

}  // namespace engine::ui
