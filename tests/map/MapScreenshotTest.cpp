// The map zoomed all the way out over the built pack: its tiles, flags, dots and the current city,
// written to <build>/screenshots/map_zoomed_out.png (skipped without a pack).
#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "map/MapTestKit.h"
#include "map/MapTiles.h"

using namespace engine;

namespace maptest {
namespace {

// Renders one frame of the real map at its widest zoom and saves it as a picture. It needs built
// assets, so the test is skipped when they are missing. The map is opened, held on the current
// city and zoomed out, then given time for tiles and markers to settle before the counts and
// pixels are read.
class MapScreenshotTest : public MapTest {
 protected:
  // Everything is checked before the asset root is changed, so a missing or unreadable pack leaves
  // the fixture as it was. The holder is made with no cities and then takes the pack's levels
  // whole.
  bool UsePack() {
    fs::path pack = fs::path(BOUQUET_BUILD_DIR);
    std::ifstream in(pack / "Assets/cms_ry58/levels.json");
    if (!in || !fs::exists(pack / MapTiles::kManifest)) return false;
    std::stringstream text;
    text << in.rdbuf();
    auto levels = json::FromWrappedText<Levels>(text.str(), "levels.json");
    if (!levels) return false;
    Assets::SetRoot(pack.string());
    UseCities({});
    content()->levels = *levels;
    return true;
  }
};

TEST_F(MapScreenshotTest, ZoomedOut_ShowsTilesFlagsAndDotsAroundTheCurrentCity) {
  if (!UsePack()) GTEST_SKIP() << "this build has no asset pack";
  render::InstallRenderStage(loop);
  Configs::SaveLevel = 30;
  Configs::IsFinishTut = true;
  // A waiting bonus holds back the focus and its popup, so the camera stays on the city.
  MapHooks::dailyBonusWaiting = [] { return true; };
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return map() && map()->currentCity && camAt() == map()->currentCity->transform().position(); }, 3));
  cam()->orthographicSize = camera()->panZoom->maxSize;
  // The size, current zoom and target are all set alike, so no zoom is left to play out.
  camera()->panZoom->targetZoom = camera()->panZoom->currentZoom = cam()->orthographicSize;
  cam()->transform().SetPosition(camAt() - Vec2{1.5f, 0});  // markers stream after a move of a unit
  auto* tiles = Scenes().FindObjectOfType<MapTiles>();
  ASSERT_TRUE(RunUntil([&] { return tiles->ready() && tiles->TileCount() > 0 && tiles->ShownTileCount() == tiles->TileCount(); }, 5));
  loop.RunSeconds(1.5);
  int visible = 0;
  for (const CityPack& p : map()->cityPacks) visible += map()->PointInCameraView(p.position) ? 1 : 0;
  EXPECT_GE(visible, 3);
  // Allows two markers more than the cities in view, but fails if far cities keep theirs.
  EXPECT_LE(map()->ActiveMarkerCount(), visible + 2);
  EXPECT_LE(tiles->TileCount(), 12);
  EXPECT_EQ(map()->InitCityPoint(28)->status(), CityStatus::PASSED);

  auto shot = render::RenderFrameToTexture(render::FrameList());
  ASSERT_TRUE(shot);
  std::set<uint32_t> colours;
  // Every seventh pixel in both directions is enough to count colours.
  for (int y = 0; y < shot->height(); y += 7)
    for (int x = 0; x < shot->width(); x += 7) {
      auto c = shot->GetPixel(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 50u);  // a map, not an empty sea
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(dir);
  EXPECT_TRUE(render::SavePng(*shot, dir + "/map_zoomed_out.png"));
}

}  // namespace
}  // namespace maptest
