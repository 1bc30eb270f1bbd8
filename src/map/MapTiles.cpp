/*
 * Reads the map's manifest once, turns it into world rectangles, then streams sprites around the
 * camera. Start launches the load, Apply fills the tile and decoration lists, and from then on
 * Update compares the padded view with them, creating objects through Show and dropping them
 * through Hide. Show starts a picture load that finds its entry again by list and index, so
 * neither list may be reordered or shortened while loads run. The overview picture lies beneath
 * and is enabled only while a tile in view lacks its sprite.
 */
#include "map/MapTiles.h"

#include <algorithm>

#include "core/Look.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/task/Task.h"

using namespace engine;
using namespace engine::render;

namespace {
constexpr int kTileOrder = -100;
constexpr int kDecorOrder = -90;  // over the land, under everything the map places
constexpr int kOverviewOrder = -200;

// Strict comparisons: rectangles that merely share an edge do not overlap, so an area ending at x
// = 20 does not pull in the tile that starts at 20.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void MapTiles::Start() { Forget(LoadManifest(Ref<MapTiles>(this)), "map tiles"); }

Task<void> MapTiles::LoadManifest(Ref<MapTiles> self) {
  auto load = Assets::LoadText(kManifest);
  std::optional<std::string> text = co_await std::move(load);
  // The component may be destroyed while the text loads, so self is tested before any member is
  // touched.
  if (!self) co_return;
  if (!text) {
    Log::Error(std::string(kManifest) + " is missing: the map shows the sea only");
    co_return;
  }
  std::optional<MapManifest> manifest = json::FromText<MapManifest>(*text, kManifest);
  if (!manifest) {
    Log::Error(std::string(kManifest) + " cannot be read: the map shows the sea only");
    co_return;
  }
  self->Apply(*manifest);
}

void MapTiles::Apply(const MapManifest& m) {
  float unit = m.units_per_tile > 0 ? m.units_per_tile : 20;
  for (const MapDecorRecord& d : m.decor) {
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (d.sprite.empty() || !(d.size > 0)) {
      Log::Warning(std::string(kManifest) + ": a decoration at " + std::to_string(d.x) + "," + std::to_string(d.y) +
                   " has no picture or size; left out");
      continue;
    }
    // The manifest gives centres, a Tile keeps its minimum corner: centre (10, 4) with size 2
    // becomes {9, 3, 2, 2}.
    decor_.push_back({{d.x - d.size / 2, d.y - d.size / 2, d.size, d.size}, d.sprite, {}, {}});
    decorWidest_ = std::max(decorWidest_, d.size);
  }
  // StreamDecor's binary search needs this order, and aliveDecor_ holds indices into it, so sort
  // before anything is shown. The stable sort keeps manifest order for equal left edges.
  std::stable_sort(decor_.begin(), decor_.end(), [](const Tile& a, const Tile& b) { return a.rect.x < b.rect.x; });
  for (const MapTileRecord& t : m.tiles) {
    if (t.center.size() != 2 || t.sprite.empty()) {
      Log::Warning(std::string(kManifest) + ": tile " + std::to_string(t.col) + "," + std::to_string(t.row) +
                   " has no centre or picture; left out");
      continue;
    }
    tiles_.push_back({{t.center[0] - unit / 2, t.center[1] - unit / 2, unit, unit}, t.sprite, {}, {}});
  }
  // The four numbers are min x, min y, max x, max y: {-40, -20, 60, 20} gives a rectangle at (-40,
  // -20), 100 wide and 40 high. Anything incomplete or inverted falls back to the union of the
  // tiles.
  if (m.overview_bounds.size() == 4 && m.overview_bounds[2] > m.overview_bounds[0] &&
      m.overview_bounds[3] > m.overview_bounds[1]) {
    const auto& b = m.overview_bounds;
    bounds_ = {b[0], b[1], b[2] - b[0], b[3] - b[1]};
  } else if (!tiles_.empty()) {
    Rect r = tiles_.front().rect;
    for (const Tile& t : tiles_) {
      // Both far edges are taken before r.x and r.y move, since r.w and r.h still count from the
      // old corner.
      float x1 = std::max(r.x + r.w, t.rect.x + t.rect.w), y1 = std::max(r.y + r.h, t.rect.y + t.rect.h);
      r.x = std::min(r.x, t.rect.x);
      r.y = std::min(r.y, t.rect.y);
      r.w = x1 - r.x;
      r.h = y1 - r.y;
    }
    bounds_ = r;
  }
  if (!m.overview.empty() && bounds_.w > 0) {
    GameObject* go = GameObject::Create("overview", gameObject());
    go->transform().SetPosition(bounds_.Center());
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sortingOrder = kOverviewOrder;
    overview_ = go;
    Ref<SpriteRenderer> renderer(r);
    Rect bounds = bounds_;
    Forget(
        [](Ref<SpriteRenderer> renderer, std::string address, Rect bounds) -> Task<void> {
          auto load = engine::ui::kit::LoadSprite(address);
          SpritePtr s = co_await std::move(load);
          if (!renderer || !s) co_return;
          // Scaled by width alone: 1000 pixels over 100 units gives 10 pixels per unit, and the
          // height follows the picture's own proportions.
          float ppu = s->rect.w / bounds.w;
          renderer->sprite = Sprite::Create(s->texture, {0.5f, 0.5f}, ppu, address);
        }(renderer, m.overview, bounds),
        "map overview");
  }
  ready_ = true;
  lastView_ = {};
  if (onReady) onReady(bounds_);
}

void MapTiles::Update() {
  if (!ready_) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Rect v = cam->VisibleRect();
  // Streaming runs only when the view has changed; the gap test further down runs on every frame,
  // because pictures also arrive while the camera stands still.
  if (v != lastView_) {
    lastView_ = v;
    Rect near{v.x - margin, v.y - margin, v.w + 2 * margin, v.h + 2 * margin};
    for (Tile& t : tiles_) {
      bool want = Overlaps(near, t.rect);
      if (want && !t.object) Show(t, false);
      else if (!want && t.object) Hide(t);
    }
    StreamDecor(near);
  }
  // The overview only fills gaps: drawn under a view whose tiles are all in, it would double
  // the software renderer's work for nothing.
  if (auto* r = overview_ ? overview_->GetComponent<SpriteRenderer>() : nullptr) {
    bool gap = false;
    for (const Tile& t : tiles_)
      if (t.object && Overlaps(v, t.rect))
        if (auto* tr = t.object->GetComponent<SpriteRenderer>(); !tr || !tr->sprite) gap = true;
    r->SetEnabled(gap);
  }
}

void MapTiles::StreamDecor(const Rect& near) {
  // Sorted by left edge: only those starting within the widest decoration of the view can reach it.
  auto first = std::lower_bound(decor_.begin(), decor_.end(), near.x - decorWidest_,
                                [](const Tile& t, float x) { return t.rect.x < x; });
  // Departures are looked for among the live decorations only, so the cost follows what is near
  // the view and not the length of the whole list.
  std::erase_if(aliveDecor_, [&](size_t i) {
    if (Overlaps(near, decor_[i].rect)) return false;
    Hide(decor_[i]);
    return true;
  });
  // With near.x = 7, near.w = 16 and a widest decoration of 4, the walk covers left edges from 3
  // up to, but not including, 23.
  for (auto it = first; it != decor_.end() && it->rect.x < near.x + near.w; ++it)
    if (!it->object && Overlaps(near, it->rect)) {
      Show(*it, true);
      aliveDecor_.push_back(static_cast<size_t>(it - decor_.begin()));
    }
}

void MapTiles::Show(Tile& t, bool decor) {
  GameObject* go = GameObject::Create(decor ? "decor" : "tile", gameObject());
  go->transform().SetPosition(t.rect.Center());
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sortingOrder = decor ? kDecorOrder : kTileOrder;
  t.object = go;
  // A present source marks a load in progress, which LoadingCount counts; it must exist before its
  // token is handed to LoadPicture.
  t.load.emplace();
  const std::vector<Tile>& list = decor ? decor_ : tiles_;
  Forget(LoadPicture(Ref<SpriteRenderer>(r), t.sprite, t.rect.w, t.load->Token(), Ref<MapTiles>(this), decor,
                     static_cast<size_t>(&t - list.data())),
         decor ? "map decoration" : "map tile");
}

void MapTiles::Hide(Tile& t) {
  // Scrolled away: a load on its way stops before it decodes, and the picture goes with the tile.
  if (t.load) t.load->Cancel();
  t.load.reset();
  if (GameObject* go = t.object.get()) Destroy(go);
  t.object.reset();
}

Task<void> MapTiles::LoadPicture(Ref<SpriteRenderer> renderer, std::string address, float widthUnits,
                                 CancellationToken token, Ref<MapTiles> self, bool decor, size_t index) {
  auto load = engine::ui::kit::LoadSprite(address, {0.5f, 0.5f}, token);
  SpritePtr s = co_await std::move(load);
  // Must come before the reset below: after a Hide the same entry may have been shown again, and
  // this stale load would clear the newer one's source.
  if (token.IsCancellationRequested()) co_return;
  if (self) {
    std::vector<Tile>& list = decor ? self->decor_ : self->tiles_;
    if (index < list.size()) list[index].load.reset();
  }
  // A missing picture is logged by the loader; the overview shows there.
  if (renderer && s && s->rect.w > 0)
    renderer->sprite = Sprite::Create(s->texture, {0.5f, 0.5f}, s->rect.w / widthUnits, address);
}

// Compares textures and not sprites, because LoadPicture creates a separate Sprite for each tile
// even where they share a texture.
int MapTiles::PictureCount() const {
  std::vector<const Texture*> seen;
  for (const Tile& t : tiles_)
    if (t.object)
      if (auto* r = t.object->GetComponent<SpriteRenderer>(); r && r->sprite)
        if (std::find(seen.begin(), seen.end(), r->sprite->texture.get()) == seen.end())
          seen.push_back(r->sprite->texture.get());
  return static_cast<int>(seen.size());
}

int MapTiles::LoadingCount() const {
  int n = 0;
  for (const Tile& t : tiles_) n += t.load ? 1 : 0;
  return n;
}

int MapTiles::DecorCount() const { return static_cast<int>(aliveDecor_.size()); }

int MapTiles::TileCount() const {
  int n = 0;
  for (const Tile& t : tiles_) n += t.object ? 1 : 0;
  return n;
}

int MapTiles::ShownTileCount() const {
  int n = 0;
  for (const Tile& t : tiles_)
    if (t.object)
      if (auto* r = t.object->GetComponent<SpriteRenderer>(); r && r->sprite) ++n;
  return n;
}

// Loads are cancelled before the lists go, so one that resumes later leaves at its token check
// without looking up an entry.
void MapTiles::OnDestroy() {
  for (auto* list : {&tiles_, &decor_})
    for (Tile& t : *list)
      if (t.load) t.load->Cancel();
  tiles_.clear();
  decor_.clear();
  aliveDecor_.clear();
}
