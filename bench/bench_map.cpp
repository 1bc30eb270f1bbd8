// The world map's frame cost and memory over the built pack: 200 cities, a camera that pans 1.5
// units and resizes 2 % every frame along the route from city 0 to city 199. Reported:
//  - BM_MapFrame: Update and draw list of one frame (median_ms; target <= 1 ms), with the most
//    tiles and the most markers beyond those in view seen on the way (targets <= 12 and <= 2),
//    and the store's commits during the frames (target 0);
//  - BM_MapSoftwareDraw: the software renderer drawing such a frame (target <= 12 ms);
//  - BM_MapSoftwareDrawPanned: the same at the closest zoom on a 1080 x 2340 phone while the
//    camera pans a little every frame, so that every stretched copy (tiles, decorations) is
//    filtered again (target <= 16 ms);
//  - BM_MapViewTest: the view test of all 200 cities (target <= 20 us);
//  - BM_MapSweepPeakRss: the real binary dragged from city 0 to city 199 (peak_rss_mb <= 150);
//  - BM_LevelPageOpen: the HUD's level page opened for the first time, its 200 items listed and
//    the rows in view made, with the frame that shows it (median_ms; target <= 4 ms);
//  - BM_LevelPageScroll: a frame of the page scrolled 60 units, rows recycled (median_ms;
//    target <= 1 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchWorld.h"

#include "core/Configs.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "core/CoreUi.h"
#include "live/LiveUi.h"
#include "map/CameraController.h"
#include "map/LevelMapController.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"
#include "map/MapScene.h"
#include "map/MapTiles.h"
#include "map/MapUIAssistant.h"
#include "map/MapUi.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kPack{"Assets/cms_ry58/levels.json", MapTiles::kManifest};

// The "Map" scene over the pack, opened and settled at city 0 (no focus: the camera is the bench's).
struct MapBench : bench::World {
  std::vector<Vec2> route;
  MapTiles* tiles = nullptr;

  explicit MapBench(bool withHud = false)
      : World({.wallClock = true, .store = "map", .tutorialDone = true, .input = true, .silentAudio = true}) {
    AddContent();
    ReadLevels();
    mapscene::RegisterMapScene();
    live::RegisterLiveUi();
    if (withHud) {
      coreui::RegisterCoreUi();
      mapui::RegisterMapUi();
    }
    MapHooks::dailyBonusWaiting = [] { return true; };
    Scenes().LoadScene("Map");
    loop.RunUntil([&] { return MapAssistant::instance && MapAssistant::instance->currentCity; }, 10000000);
    tiles = Scenes().FindObjectOfType<MapTiles>();
    loop.RunUntil([&] { return tiles && tiles->ready() && tiles->ShownTileCount() == tiles->TileCount(); }, 10000000);
    for (const CityPack& p : MapAssistant::instance->cityPacks) route.push_back(p.position.xy());
  }

  // Camera state for frame k of a walk along the route: each frame 1.5 units from the last
  // position (a corner of the route is cut), size up 2 % a frame from 4 to about 9.6 and back.
  struct Walk {
    const std::vector<Vec2>* route;
    size_t next = 1;
    Vec2 at{};
    bool started = false;
    int k = 0;
    bool Step(Vec2* out, float* size) {
      if (!started) at = route->empty() ? Vec2{} : route->front(), started = true;
      while (next < route->size() && Vec2::Distance(at, (*route)[next]) < 1.5f) ++next;
      if (next >= route->size()) return false;
      Vec2 d = (*route)[next] - at;
      at += d * (1.5f / d.Length());
      *out = at;
      int phase = k++ % 90;
      *size = 4 * std::pow(1.02f, static_cast<float>(phase < 45 ? phase : 90 - phase));
      return true;
    }
  };

  void Place(Vec2 at, float size) {
    auto* cc = CameraController::instance.get();
    cc->mainCamera->transform().SetPosition(at);
    cc->mainCamera->orthographicSize = size;
  }
  int Visible() const {
    int n = 0;
    for (const CityPack& p : MapAssistant::instance->cityPacks) n += MapAssistant::instance->PointInCameraView(p.position);
    return n;
  }
};

int64_t DataVersion(const std::string& file) {
  sqlite3* db = nullptr;
  int64_t v = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*), total(length(value)) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int64(st, 0) * 1000003 + sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return v;
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

// The player's run: a fresh map dragged to the right until the last city, in the real binary.
// First of the benchmarks: a child's peak counts the memory this process had when it started the
// child (exec keeps the old image's peak), so it runs while this process is still small.
void BM_MapSweepPeakRss(benchmark::State& state) {
  if (!bench::HaveGame(state, kPack)) return;
  fs::path dir = fs::temp_directory_path() / ("bouquet_bench_sweep_" + std::to_string(::getpid()));
  std::string script = (dir / "sweep.txt").string();
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      std::ofstream out(script);
      out << "expect-scene Map 30\nwait 3\n";
      // 3.3 units a drag at size 4: the map's 780 units in about 240 drags.
      for (int i = 0; i < 232; ++i) out << "drag 650 667 100 667 0.1\n";
      out << "expect-text \"200. \" 5\n";
    }
    std::string data = (dir / "data").string();
    // Today's daily bonus claimed and the tutorial done: the bonus panel and the tutorial's
    // spotlight would take the drags.
    fs::create_directories(data);
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/" + Prefs::kFileName).c_str(), &db) == SQLITE_OK)
      sqlite3_exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                   "INSERT OR REPLACE INTO prefs VALUES('IsRewardPremium', 'string', '4102444800'),"
                   "('FINISH_TUTORIAL', 'int', 1);",
                   nullptr, nullptr, nullptr);
    sqlite3_close(db);
    long kb = 0;
    if (!bench::RunQuiet(bench::GameArgs(data, {"--script", script}), &kb)) {
      state.SkipWithError("the sweep's run failed");
      break;
    }
    state.counters["peak_rss_mb"] = kb / 1024.0;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_MapSweepPeakRss)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_MapFrame(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b;
  std::string store = (b.data / Prefs::kFileName).string();
  int64_t before = DataVersion(store);
  auto walStat = [&] {
    std::error_code ec;
    auto size = fs::file_size(store + "-wal", ec);
    return ec ? 0 : static_cast<int64_t>(size);
  };
  int64_t walBefore = walStat();
  std::vector<double> ms;
  int maxTiles = 0, maxPictures = 0, maxLoading = 0, maxExtra = -100;
  MapBench::Walk walk{&b.route};
  for (auto _ : state) {
    Vec2 at;
    float size = 4;
    if (!walk.Step(&at, &size)) walk = MapBench::Walk{&b.route}, walk.Step(&at, &size);
    b.Place(at, size);
    auto t0 = std::chrono::steady_clock::now();
    b.loop.RunFrame();
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
    maxTiles = std::max(maxTiles, b.tiles->TileCount());
    maxPictures = std::max(maxPictures, b.tiles->PictureCount());
    maxLoading = std::max(maxLoading, b.tiles->LoadingCount());
    maxExtra = std::max(maxExtra, MapAssistant::instance->ActiveMarkerCount() - b.Visible());
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["max_tiles"] = maxTiles;
  state.counters["max_pictures"] = maxPictures;
  state.counters["max_loads_in_flight"] = maxLoading;
  state.counters["max_markers_beyond_view"] = maxExtra;
  state.counters["store_changes"] = (DataVersion(store) != before || walStat() != walBefore) ? 1 : 0;
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1200);

// Somewhere along the way, with its tiles and markers in (at that zoom, when given): where it is.
Vec2 WalkAlong(MapBench& b, float zoom = 0) {
  MapBench::Walk walk{&b.route};
  Vec2 at;
  float size = 4;
  for (int i = 0; i < 200; ++i) {
    walk.Step(&at, &size);
    b.Place(at, size);
    b.loop.RunFrame();
  }
  if (zoom > 0) {
    b.Place(at, zoom);
    b.loop.RunFrame();
  }
  b.loop.RunUntil([&] { return b.tiles->ShownTileCount() == b.tiles->TileCount(); }, 10000000);
  b.loop.RunFrame();
  return at;
}

// One frame drawn by the software renderer, timed.
void TimedDraw(render::SoftwareTarget& target, benchmark::State& state, std::vector<double>& ms) {
  auto t0 = std::chrono::steady_clock::now();
  target.backend().Draw(render::FrameList(), render::Camera::main());
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  state.SetIterationTime(s);
  ms.push_back(s * 1000);
}

void BM_MapSoftwareDraw(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b;
  render::SoftwareTarget target(render::kDesignWidth, render::kDesignHeight);
  WalkAlong(b);
  target.backend().Draw(render::FrameList(), render::Camera::main());
  std::vector<double> ms;
  for (auto _ : state) {
    TimedDraw(target, state, ms);
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["commands"] = static_cast<double>(render::FrameList().size());
}
BENCHMARK(BM_MapSoftwareDraw)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MapSoftwareDrawPanned(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b;
  render::SetDisplay(render::Display::Letterboxed(1080, 2340));
  render::SoftwareTarget target(1080, 2340);
  Vec2 at = WalkAlong(b, mapscene::kMinZoom);
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    b.Place({at.x + 0.01f * (++n % 50), at.y}, mapscene::kMinZoom);
    b.loop.RunFrame();
    TimedDraw(target, state, ms);
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["decorations"] = b.tiles->DecorCount();
  render::SetDisplay(render::Display::Letterboxed(render::kDesignWidth, render::kDesignHeight));
}
BENCHMARK(BM_MapSoftwareDrawPanned)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MapViewTest(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b;
  MapAssistant* map = MapAssistant::instance.get();
  for (auto _ : state) {
    int n = 0;
    for (const CityPack& p : map->cityPacks) n += map->PointInCameraView(p.position);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_MapViewTest)->Unit(benchmark::kMicrosecond);

void BM_LevelPageOpen(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b(true);
  Configs::SaveLevel = 120;
  MapUIAssistant* hud = MapUIAssistant::instance.get();
  if (!hud || !hud->panelLevel) return state.SkipWithError("the map has no HUD");
  GameObject* holder = hud->panelLevel->parent();
  std::vector<double> ms;
  int rows = 0;
  for (auto _ : state) {
    // A page never opened, as at the first opening of a map visit.
    if (GameObject* old = hud->panelLevel.get()) Destroy(old);
    hud->isShowLevelPage = false;
    hud->panelLevel = mapui::BuildLevelPage(holder);
    b.loop.RunFrame();
    auto t0 = std::chrono::steady_clock::now();
    hud->OpenLevelPage();
    b.loop.RunFrame();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
    auto* list = hud->panelLevel->GetComponentInChildren<LevelMapController>();
    rows = list ? static_cast<int>(list->visibleCells().size()) : 0;
    if (!list || list->itemCount() != 200) {
      state.SkipWithError("the page did not list 200 cities");
      break;
    }
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["rows_made"] = rows;
}
BENCHMARK(BM_LevelPageOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_LevelPageScroll(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  MapBench b(true);
  Configs::SaveLevel = 120;
  MapUIAssistant* hud = MapUIAssistant::instance.get();
  if (!hud || !hud->panelLevel) return state.SkipWithError("the map has no HUD");
  hud->OpenLevelPage();
  for (int i = 0; i < 30; ++i) b.loop.RunFrame();
  auto* list = hud->panelLevel->GetComponentInChildren<LevelMapController>();
  auto* scroll = list ? list->GetComponent<ui::ScrollRect>() : nullptr;
  if (!scroll || !scroll->content) return state.SkipWithError("the page has no list");
  float maxScroll = list->ContentLength() - scroll->ViewBounds().h;
  float step = 60;
  std::vector<double> ms;
  for (auto _ : state) {
    float& y = scroll->content->anchoredPosition.y;
    if (y + step > maxScroll || y + step < 0) step = -step;
    y += step;
    auto t0 = std::chrono::steady_clock::now();
    b.loop.RunFrame();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["pooled_rows"] = static_cast<double>(list->pooledCount());
}
BENCHMARK(BM_LevelPageScroll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
