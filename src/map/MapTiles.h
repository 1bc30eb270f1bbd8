// The world map's picture under the cities: Map/map.json's tiles of 20 x 20 world units (y up),
// each loaded only while it lies within `margin` of the camera's view and let go once it is
// out of it, over the small overview picture that fills the gaps while a tile loads. A picture
// shared by several tiles (the open sea) is decoded once while any of them shows it.
// Main thread.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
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

struct MapManifest {
  float units_per_tile = 20;
  int tile_pixels = 768;
  std::vector<float> origin;
  int columns = 0, rows = 0;
  std::vector<MapTileRecord> tiles;
  std::string ocean_colour;
  std::string overview;
  std::vector<float> overview_bounds;
};
BQ_JSON_FIELDS(MapManifest, units_per_tile, tile_pixels, origin, columns, rows, tiles, ocean_colour, overview,
               overview_bounds)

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
  int PictureCount() const;
  int LoadingCount() const;
  // Called when map.json has been read, with the map's rectangle.
  std::function<void(engine::Rect)> onReady;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Tile {
    engine::Rect rect;
    std::string sprite;
    engine::Ref<engine::GameObject> object;
  };
  struct Picture {
    engine::render::SpritePtr sprite;
    int users = 0;
    bool loading = false;
    engine::CancellationSource cancel;  // a load nobody waits for any more stops
  };
  static engine::Task<void> LoadManifest(engine::Ref<MapTiles> self);
  static engine::Task<void> LoadPicture(engine::Ref<MapTiles> self, std::string address,
                                        engine::CancellationToken token);
  void Apply(const MapManifest& manifest);
  void Show(Tile& tile);
  void Hide(Tile& tile);
  void Release(const std::string& address);

  std::vector<Tile> tiles_;
  std::unordered_map<std::string, Picture> pictures_;
  float ppu_ = 38.4f;
  engine::Rect bounds_{};
  engine::Rect lastView_{};
  bool ready_ = false;
  engine::Ref<engine::GameObject> overview_;
};
