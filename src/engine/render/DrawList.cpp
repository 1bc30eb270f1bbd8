/*
 * Builds the sorted list of triangle meshes that a backend draws, and holds process-wide state:
 * the display, layer names, emitters and event listeners. On the Render stage the hook clears the
 * frame list, then BuildDrawList walks the active objects of the open scenes, turns layer names,
 * orders and tree position into 64-bit key levels, lets the collected renderers emit, runs the
 * extra emitters and sorts. BuildDrawList adds to whatever the list already holds, so a reused
 * list must be cleared first. The shared state has no locks and belongs to one thread.
 */
#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderInternal.h"

namespace engine::render {

// ---- display -----------------------------------------------------------------------
namespace {
Display gDisplay;
}

// The smaller ratio wins, so the whole design frame fits and the spare space splits into two bars.
// A 1000 x 1334 window gives scale 1 and a viewport 750 wide at x = 125. Safe insets and dpi keep
// their defaults.
Display Display::Letterboxed(int windowWidth, int windowHeight) {
  Display d;
  d.windowWidth = d.backbufferWidth = std::max(1, windowWidth);
  d.windowHeight = d.backbufferHeight = std::max(1, windowHeight);
  float scale = std::min(d.windowWidth / float(kDesignWidth), d.windowHeight / float(kDesignHeight));
  // Whole pixels so the bars do not shimmer between frames.
  float w = std::round(kDesignWidth * scale), h = std::round(kDesignHeight * scale);
  d.viewport = {std::floor((d.windowWidth - w) / 2), std::floor((d.windowHeight - h) / 2), w, h};
  return d;
}

// The height is cut to a whole pixel first and the width derived from it, which keeps the aspect
// to within a pixel. An area of 1000 x 667 gives scale 0.5, height 667 and width 375.
WindowSize FitDesignWindow(int usableWidth, int usableHeight) {
  double scale = std::min({1.0, usableWidth / double(kDesignWidth), usableHeight / double(kDesignHeight)});
  int h = std::max(1, static_cast<int>(kDesignHeight * scale));
  int w = std::max(1, static_cast<int>(h * double(kDesignWidth) / kDesignHeight + 0.5));
  return {w, h};
}

void SetDisplay(const Display& d) { gDisplay = d; }
const Display& GetDisplay() { return gDisplay; }

// ---- sorting layers ----------------------------------------------------------------
namespace SortingLayers {
namespace {
const std::vector<std::string> kBuiltIn{"Default", "UI", "Vfx"};
std::vector<std::string>& List() {
  static std::vector<std::string> names = kBuiltIn;
  return names;
}
}  // namespace
int Register(const std::string& name) {
  auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  // A key has eight bits for the layer, so the list stops at 255 names, the last at index 254.
  // Names already registered have returned above and keep working when the list is full.
  if (l.size() >= 255) {
    Log::Error("Sorting layer " + name + ": too many layers, drawn as Default");
    return 0;
  }
  l.push_back(name);
  return static_cast<int>(l.size() - 1);
}
int IndexOf(const std::string& name) {
  auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  // Lookups happen for every collected renderer on every build, so each unknown name is reported
  // once. This list survives Reset.
  static std::vector<std::string> warned;
  if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
    warned.push_back(name);
    Log::Warning("Sorting layer " + name + " is not registered; drawn as Default");
  }
  return 0;
}
const std::vector<std::string>& Names() { return List(); }
// Indices of names registered later go stale here: the next new name gets 3 again.
void Reset() { List() = kBuiltIn; }
}  // namespace SortingLayers

// ---- sort keys ---------------------------------------------------------------------
uint64_t SortKey::Pack(int layerIndex, int order, uint32_t hierarchy, SortTier tier) {
  uint64_t layer = static_cast<uint64_t>(std::clamp(layerIndex, 0, 255));
  // Orders are 16-bit like the content that sets them; outside values clamp.
  uint64_t ord = static_cast<uint64_t>(std::clamp(order, -32768, 32767) + 32768);
  // Within a layer every canvas comes after every world renderer; among canvases the
  // order decides, and the tier only breaks ties.
  uint64_t canvas = tier == SortTier::World ? 0 : 1;
  uint64_t overlay = tier == SortTier::OverlayCanvas ? 1 : 0;
  // From the top: 8 bits of layer, the canvas bit, 16 bits of order, the overlay bit at 32, then
  // 32 bits of hierarchy, so one integer compare settles them in that order. The offset makes
  // negative orders sort correctly as unsigned: -1 becomes 32767, just below 0 at 32768. The
  // canvas bit lies above the order, so a canvas at order -10 still beats a world renderer at
  // order 100 on its layer.
  return (layer << 56) | (canvas << 55) | (ord << 39) | (overlay << 32) | hierarchy;
}

SortKey SortKey::World(int layerIndex, int order, uint32_t hierarchy) {
  SortKey k;
  k.pass = Pass::World;
  k.depth = 1;
  k.levels[0] = Pack(layerIndex, order, hierarchy);
  return k;
}

// The receiver is not changed, so siblings can all extend the same group key. With four levels in
// use, a fifth replaces the fourth.
SortKey SortKey::Nested(int layerIndex, int order, uint32_t hierarchy) const {
  SortKey k = *this;
  uint64_t v = Pack(layerIndex, order, hierarchy);
  // Deeper nesting than the key holds folds into its innermost level.
  if (k.depth < k.levels.size()) k.levels[k.depth++] = v;
  else k.levels[k.levels.size() - 1] = v;
  return k;
}

SortKey SortKey::Canvas(int layerIndex, int order, bool overlay, uint32_t canvasIndex) {
  SortKey k;
  k.pass = overlay ? Pass::Screen : Pass::World;
  k.depth = 1;
  k.levels[0] = Pack(layerIndex, order, canvasIndex, overlay ? SortTier::OverlayCanvas : SortTier::CameraCanvas);
  return k;
}

SortKey SortKey::Screen(int canvasOrder, uint32_t canvasIndex) { return Canvas(0, canvasOrder, true, canvasIndex); }

// When the shared levels are equal the shorter key is less, so a key sorts before those nested
// under it.
bool SortKey::operator<(const SortKey& o) const {
  // The pass only says what the vertices are in; it takes no part in the order.
  int n = std::min(depth, o.depth);
  for (int i = 0; i < n; ++i)
    if (levels[i] != o.levels[i]) return levels[i] < o.levels[i];
  return depth < o.depth;
}

// ---- the list ----------------------------------------------------------------------
void DrawList::Clear() {
  cmds_.clear();
  vertices_.clear();
  indices_.clear();
  sorted_ = true;
}

// The returned reference lets the caller set blend, clip or tag, but holds only until the next
// command is added, which may move the vector. Indices are stored as given, so a reader must add
// firstVertex to reach the shared vertex array.
DrawCmd& DrawList::AddMesh(const SortKey& key, TexturePtr texture, const Vertex* vertices, size_t vertexCount,
                           const int* indices, size_t indexCount) {
  DrawCmd& c = cmds_.emplace_back();
  c.key = key;
  c.texture = std::move(texture);
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertexCount);
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indexCount);
  c.seq = static_cast<uint32_t>(cmds_.size() - 1);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) indices_.push_back(indices[i]);
  // Comparing neighbours is enough: if no pair is out of order, the whole list is sorted and Sort
  // can skip its work. Changing a key through the returned reference would bypass this check.
  if (cmds_.size() > 1 && key < cmds_[cmds_.size() - 2].key) sorted_ = false;
  return c;
}

DrawCmd& DrawList::AddQuad(const SortKey& key, TexturePtr texture, const Vec2 corners[4], const Vec2 uvs[4], Rgba8 color) {
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
  return AddMesh(key, std::move(texture), v, 4, kIdx, 6);
}

DrawCmd& DrawList::AddRect(const SortKey& key, Rect r, Rgba8 color) {
  Vec2 c[4];
  // Corners run bottom-left, top-left, top-right, bottom-right either way, but y grows up in the
  // world and down on screen. For {10, 20, 30, 40} the first corner is (10, 20) in the world and
  // (10, 60) on screen.
  if (key.pass == Pass::World) c[0] = {r.x, r.y}, c[1] = {r.x, r.y + r.h}, c[2] = {r.x + r.w, r.y + r.h}, c[3] = {r.x + r.w, r.y};
  else c[0] = {r.x, r.y + r.h}, c[1] = {r.x, r.y}, c[2] = {r.x + r.w, r.y}, c[3] = {r.x + r.w, r.y + r.h};
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  return AddQuad(key, nullptr, c, uv, color);
}

void DrawList::Sort() {
  // Only commands move; their offsets into the vertex and index arrays stay valid. Stability keeps
  // equal keys in emission order.
  if (!sorted_) std::stable_sort(cmds_.begin(), cmds_.end(), [](const DrawCmd& a, const DrawCmd& b) { return a.key < b.key; });
  sorted_ = true;
}

// The pointer goes stale with the next added command, Sort or Clear.
const DrawCmd* DrawList::Find(std::string_view tag) const {
  int i = IndexOf(tag);
  return i < 0 ? nullptr : &cmds_[i];
}

int DrawList::IndexOf(std::string_view tag) const {
  for (size_t i = 0; i < cmds_.size(); ++i)
    if (cmds_[i].tag == tag) return static_cast<int>(i);
  return -1;
}

// ---- collecting renderers ----------------------------------------------------------
namespace {
// Ordered by id, so emitters run in the order they were added.
std::map<int, std::function<void(DrawList&)>>& Emitters() {
  static std::map<int, std::function<void(DrawList&)>> e;
  return e;
}
int gNextEmitter = 1;

struct Pending {
  Renderer* renderer;
  RenderContext ctx;
  int scope;  // index of the nearest sorting group, -1 outside groups
};

struct Collector {
  std::vector<Pending> pending;
  std::vector<std::vector<const SpriteMask*>> masksByScope;  // [scope + 1]
  uint32_t hierarchy = 0;
  int scopes = 0;

  // Parents are numbered before their children, so at equal layer and order a child draws over its
  // parent. An inactive object drops its whole subtree and uses no number.
  void Walk(GameObject* go, const SortKey* group, int scope) {
    if (!go->activeSelf()) return;
    uint32_t h = hierarchy++;
    // Must outlive the recursion below, since inner may point to it while the children are walked.
    SortKey groupKey;
    const SortKey* inner = group;
    // The object's remembered lookups say at once whether a loop has anything to find.
    bool grouped = go->GetComponent<SortingGroup>() != nullptr;
    for (auto& c : go->components()) {
      if (!grouped) break;
      if (!c->enabled()) continue;
      if (auto* g = dynamic_cast<SortingGroup*>(c.get())) {
        int layer = SortingLayers::IndexOf(g->sortingLayer);
        groupKey = group ? group->Nested(layer, g->sortingOrder, h) : SortKey::World(layer, g->sortingOrder, h);
        inner = &groupKey;
        // A nested group gets a scope of its own, so masks of the outer group do not reach into
        // it.
        scope = scopes++;
        masksByScope.resize(scopes + 1);
        break;
      }
    }
    bool draws = go->GetComponent<Renderer>() || go->GetComponent<SpriteMask>();
    for (auto& c : go->components()) {
      if (!draws) break;
      if (!c->enabled()) continue;
      Component* raw = c.get();
      if (auto* r = dynamic_cast<Renderer*>(raw)) {
        int layer = SortingLayers::IndexOf(r->sortingLayer);
        Pending p{r, {}, scope};
        p.ctx.key = inner ? inner->Nested(layer, r->sortingOrder, h) : SortKey::World(layer, r->sortingOrder, h);
        p.ctx.hierarchy = h;
        pending.push_back(p);
      } else if (auto* m = dynamic_cast<SpriteMask*>(raw)) {
        masksByScope[scope + 1].push_back(m);
      }
    }
    for (size_t i = 0; i < go->childCount(); ++i) Walk(go->child(i), inner, scope);
  }
};
}  // namespace

void BuildDrawList(DrawList& list) {
  // Static so its storage is reused between frames. An Emit call must therefore not build another
  // list, which would clear pending during the loop over it.
  static Collector col;
  col.pending.clear();
  for (auto& m : col.masksByScope) m.clear();
  col.masksByScope.resize(1);
  col.hierarchy = 0;
  col.scopes = 0;
  if (Loop* loop = Loop::Current()) {
    for (Scene* s : loop->scenes().scenes())
      for (size_t i = 0; i < s->rootCount(); ++i) col.Walk(s->root(i), nullptr, -1);
  }
  Camera* cam = Camera::main();
  for (auto& p : col.pending) {
    p.ctx.camera = cam;
    // Taken only after the whole walk: growing masksByScope can move its lists, and a mask late in
    // the tree also acts on renderers before it.
    p.ctx.masks = &col.masksByScope[p.scope + 1];
    size_t before = list.size();
    p.renderer->Emit(list, p.ctx);
    // This is the layer number, not a shifted mask; layer 40 becomes 31.
    uint32_t layerBit = static_cast<uint32_t>(std::clamp(p.renderer->gameObject()->layer, 0, 31));
    for (size_t i = before; i < list.size(); ++i)
      const_cast<DrawCmd&>(list.commands()[i]).cullingLayer = layerBit;
  }
  auto emitters = Emitters();  // an emitter may remove itself
  // Running over the copy means an emitter removed by an earlier one still runs this time, and one
  // added now waits for the next build.
  for (auto& [id, fn] : emitters) fn(list);
  list.Sort();
}

int AddEmitter(std::function<void(DrawList&)> fn) {
  int id = gNextEmitter++;
  Emitters()[id] = std::move(fn);
  return id;
}
void RemoveEmitter(int id) { Emitters().erase(id); }

DrawList& FrameList() {
  static DrawList list;
  return list;
}

void InstallRenderStage(Loop& loop) {
  static Loop* installed = nullptr;
  if (installed == &loop) return;
  installed = &loop;
  // The hook dies with its loop; so does the mark, so a later loop at the same address
  // gets its own hook.
  struct Mark {
    ~Mark() { installed = nullptr; }
  };
  // Shared so that copies of the hook hold one Mark, whose destructor runs when the last copy
  // goes. Captured by value, the first copy destroyed would already reset installed.
  auto mark = std::make_shared<Mark>();
  loop.AddHook(Stage::Render, [mark] {
    FrameList().Clear();
    BuildDrawList(FrameList());
    // Runs once per built frame, so Trim's default limit of 120 counts frames.
    TextRaster::Trim();
  });
}

// ---- events ------------------------------------------------------------------------
namespace {
std::map<int, std::function<void(const SDL_Event&)>>& Listeners() {
  static std::map<int, std::function<void(const SDL_Event&)>> l;
  return l;
}
int gNextListener = 1;
}  // namespace

int AddEventListener(std::function<void(const SDL_Event&)> fn) {
  int id = gNextListener++;
  Listeners()[id] = std::move(fn);
  return id;
}
void RemoveEventListener(int id) { Listeners().erase(id); }
void DispatchEvent(const SDL_Event& e) {
  // The copy keeps iteration valid when a listener adds or removes listeners; such changes take
  // effect from the next event.
  auto copy = Listeners();
  for (auto& [id, fn] : copy) fn(e);
}

}  // namespace engine::render
