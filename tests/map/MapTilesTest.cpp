// The world map's tiles and decorations: only those near the view have an object and a picture,
// each picture is decoded once however many tiles show it, and those behind the view let go.
#include "engine/render/Render.h"
#include <fstream>
#include <utility>
#include <vector>

#include "map/MapTestKit.h"
#include "map/MapTiles.h"

using namespace engine;

namespace maptest {
namespace {

class MapTilesTest : public MapTest {
 protected:
  // A row of `count` tiles of 20 units from x = 0, y from -10 to 10; even ones share "sea.png".
  void WriteMap(int count, const std::string& decor = "[]") {
    std::string tiles;
    for (int i = 0; i < count; ++i) {
      std::string sprite = i % 2 == 0 ? "Assets/Map/sea.png" : "Assets/Map/land_" + std::to_string(i) + ".png";
      if (!tiles.empty()) tiles += ",";
      tiles += R"({"col":)" + std::to_string(i) + R"(,"row":0,"sprite":")" + sprite + R"(","center":[)" +
               std::to_string(10 + 20 * i) + ",0]}";
      uint8_t px[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
      auto t = render::Texture::FromPixels(2, 2, px);
      fs::create_directories(root_ / "Assets/Map");
      render::SavePng(*t, (root_ / sprite).string());
    }
    fs::create_directories(root_ / "Assets/Resources_moved/Map");
    std::ofstream(root_ / MapTiles::kManifest)
        << R"({"units_per_tile":20,"tile_pixels":2,"tiles":[)" << tiles << R"(],"overview_bounds":[0,-10,)"
        << 20 * count << ",10],\"decor\":" << decor << "}";
  }
  MapTiles* tiles() const { return Scenes().FindObjectOfType<MapTiles>(); }
  // The decorations alive now: (x, world width) of each that shows its picture.
  std::vector<std::pair<float, float>> Decorations() const {
    std::vector<std::pair<float, float>> out;
    GameObject* root = tiles()->gameObject();
    for (size_t i = 0; i < root->childCount(); ++i) {
      GameObject* go = root->child(i);
      auto* r = go->GetComponent<render::SpriteRenderer>();
      if (go->name() != "decor" || !r || !r->sprite) continue;
      out.push_back({go->transform().position().x, r->sprite->rect.w / r->sprite->pixelsPerUnit});
    }
    return out;
  }
};

TEST_F(MapTilesTest, OnlyTilesNearTheViewLoadAndSharedPicturesDecodeOnce) {
  WriteMap(12);
  UseCities(Row(3));
  Configs::IsFinishTut = true;
  MapHooks::dailyBonusWaiting = [] { return true; };  // the camera stays where the test puts it
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return tiles() && tiles()->ready() && tiles()->ShownTileCount() > 0; }, 3));
  loop.RunSeconds(0.5);
  EXPECT_EQ(camera()->bounds, (Rect{0, -10, 240, 20}));
  // The camera near x = 2 sees x -0.25..4.25; with the 3-unit margin only tile 0 is near.
  EXPECT_EQ(tiles()->TileCount(), 1);
  cam()->transform().SetPosition({100, 0});  // on the edge of tiles 4 and 5
  loop.RunFrames(1);
  ASSERT_TRUE(RunUntil([&] { return tiles()->ShownTileCount() == tiles()->TileCount(); }, 2));
  EXPECT_EQ(tiles()->TileCount(), 2);
  cam()->transform().SetPosition({70, 0});
  cam()->orthographicSize = 15;  // zoomed out: tiles 2 (sea), 3 and 4 (sea)
  loop.RunFrames(1);
  ASSERT_TRUE(RunUntil([&] { return tiles()->ShownTileCount() == tiles()->TileCount(); }, 2));
  EXPECT_EQ(tiles()->TileCount(), 3);
  EXPECT_EQ(tiles()->PictureCount(), 2);  // the sea is one picture however many tiles show it
  cam()->orthographicSize = 4;
  cam()->transform().SetPosition({230, 0});
  loop.RunFrames(1);
  ASSERT_TRUE(RunUntil([&] { return tiles()->ShownTileCount() == tiles()->TileCount(); }, 2));
  EXPECT_EQ(tiles()->TileCount(), 1);
  EXPECT_EQ(tiles()->PictureCount(), 1);
}

// Decorations are their own sprites, as wide as map.json says whatever their picture's size,
// streamed with the view; an entry without a picture or size is left out with a warning.
TEST_F(MapTilesTest, DecorationsNearTheViewShowAtTheirSize_AndGoWhenItMoves) {
  {
    uint8_t px[4 * 8 * 8] = {};
    for (size_t i = 3; i < sizeof px; i += 4) px[i] = 255;
    auto t = render::Texture::FromPixels(8, 8, px);
    fs::create_directories(root_ / "Assets/Map");
    render::SavePng(*t, (root_ / "Assets/Map/tree.png").string());
  }
  WriteMap(12, R"([{"sprite":"Assets/Map/tree.png","x":100,"y":0,"size":0.5},)"
               R"({"sprite":"Assets/Map/tree.png","x":2,"y":1,"size":1.25},)"
               R"({"sprite":"","x":3,"y":0,"size":1},{"sprite":"Assets/Map/tree.png","x":4,"y":0,"size":0}])");
  UseCities(Row(3));
  Configs::IsFinishTut = true;
  MapHooks::dailyBonusWaiting = [] { return true; };
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return tiles() && tiles()->ready() && Decorations().size() == 1; }, 3));
  EXPECT_EQ(tiles()->DecorTotal(), 2);
  EXPECT_EQ(CountLogged("has no picture or size; left out"), 2);
  auto near = Decorations();
  EXPECT_FLOAT_EQ(near[0].first, 2);
  EXPECT_FLOAT_EQ(near[0].second, 1.25f);
  cam()->transform().SetPosition({100, 0});
  loop.RunFrames(1);
  ASSERT_TRUE(RunUntil([&] { return Decorations().size() == 1 && Decorations()[0].first == 100; }, 2));
  EXPECT_EQ(tiles()->DecorCount(), 1);
  EXPECT_FLOAT_EQ(Decorations()[0].second, 0.5f);
}

TEST_F(MapTilesTest, AMissingManifest_LeavesTheSeaAndSaysSo) {
  UseCities(Row(3));
  OpenMap();
  loop.RunSeconds(0.5);
  EXPECT_TRUE(Logged("map.json is missing"));
  EXPECT_EQ(tiles()->TileCount(), 0);
  EXPECT_TRUE(map()->currentCity);
}

}  // namespace
}  // namespace maptest
