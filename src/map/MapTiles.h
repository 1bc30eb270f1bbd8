// The world map's picture under the cities: Map/map.json's tiles of 20 x 20 world units (y up),
// each loaded only while it lies within `margin` of the camera's view and let go once it is
// out of it (a load still on its way stops), over the small overview picture that fills the gaps
// while a tile loads. The land and sea are smooth and stretch well; what sits on them (trees,
// waves, the route's dots) is map.json's `decor`, sprites of a few shared pictures drawn at the
// density of the closest zoom, streamed the same way. Pictures come from the shared texture cache, so the open sea that many
// tiles share is decoded once while any of them shows it. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

struct MapTileRecord {
  int col = 0, row = 0;
  std::string sprite;
  std::vector<float> center;
};
BQ_JSON_FIELDS(MapTileRecord, col, row, sprite, center)

// A decoration: its picture, centre and width in world units.
struct MapDecorRecord {
  std::string sprite;
  float x = 0, y = 0, size = 0;
};
BQ_JSON_FIELDS(MapDecorRecord, sprite, x, y, size)

struct MapManifest {
  float units_per_tile = 20;
  int tile_pixels = 768;
  std::vector<float> origin;
  int columns = 0, rows = 0;
  std::vector<MapTileRecord> tiles;
  std::string ocean_colour;
  std::string overview;
  std::vector<float> overview_bounds;
  std::vector<MapDecorRecord> decor;
};
BQ_JSON_FIELDS(MapManifest, units_per_tile, tile_pixels, origin, columns, rows, tiles, ocean_colour, overview,
               overview_bounds, decor)

class MapTiles : public engine::Component {
 public:
  static constexpr const char* kManifest = "Assets/Resources_moved/Map/map.json";
  float margin = 3;  // world units around the view

  // The map's world rectangle (empty until map.json has been read).
  engine::Rect bounds() const { return bounds_; }
  bool ready() const { return ready_; }
  // Tile objects now, tiles showing their picture, pictures held.
  int TileCount() const;
  int ShownTileCount() const;
  // Distinct pictures the tiles show now, and tile loads on their way.
  int PictureCount() const;
  int LoadingCount() const;
  // Decorations alive now (near the view), and all that the map lists.
  int DecorCount() const;
  int DecorTotal() const { return static_cast<int>(decor_.size()); }
  // Called when map.json has been read, with the map's rectangle.
  std::function<void(engine::Rect)> onReady;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A tile or a decoration: the world rectangle it covers (a decoration's is square, its
  // width both ways), and its object while alive.
  struct Tile {
    engine::Rect rect;
    std::string sprite;
    engine::Ref<engine::GameObject> object;
    std::optional<engine::CancellationSource> load;  // while its picture is on its way
  };
  static engine::Task<void> LoadManifest(engine::Ref<MapTiles> self);
  static engine::Task<void> LoadPicture(engine::Ref<engine::render::SpriteRenderer> renderer, std::string address,
                                        float widthUnits, engine::CancellationToken token, engine::Ref<MapTiles> self,
                                        bool decor, size_t index);
  void Apply(const MapManifest& manifest);
  void Show(Tile& tile, bool decor);
  void Hide(Tile& tile);
  void StreamDecor(const engine::Rect& near);

  std::vector<Tile> tiles_;
  std::vector<Tile> decor_;           // sorted by left edge
  std::vector<size_t> aliveDecor_;    // indices into decor_
  float decorWidest_ = 0;
  engine::Rect bounds_{};
  engine::Rect lastView_{};
  bool ready_ = false;
  engine::Ref<engine::GameObject> overview_;
};
