// Frame cost of rendering: a design-size frame of 500 sprites and 100 text labels, its
// draw list built from the scene and drawn by the software renderer. And pictures by address:
// what a load costs when the picture is held elsewhere, and when it must be read and decoded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace engine::render;

namespace {

TexturePtr SoftDisc(int size, Rgba8 c) {
  auto t = Texture::Create(size, size, "disc");
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      t->SetPixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(a * c.a)});
    }
  return t;
}

// A full-frame opaque backdrop, 500 sprites (80 px discs: opaque inside, soft edge, clear
// corners) over the frame in two layers, and 100 labels.
struct BenchScene {
  Loop loop;
  std::vector<TextRenderer*> labels;
  BenchScene() {
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    SortingLayers::Register("Front");
    GameObject::Create("cam")->AddComponent<Camera>();
    RandomSource rng(7);
    auto* back = GameObject::Create("backdrop")->AddComponent<SpriteRenderer>();
    auto backTex = Texture::Create(kDesignWidth, kDesignHeight, "backdrop");
    for (int y = 0; y < kDesignHeight; ++y)
      for (int x = 0; x < kDesignWidth; ++x)
        backTex->SetPixel(x, y, {static_cast<uint8_t>(200 + y % 50), 220, static_cast<uint8_t>(230 - x % 40), 255});
    back->sprite = Sprite::Create(backTex);
    back->sortingOrder = -100;
    TexturePtr textures[4] = {SoftDisc(80, {230, 80, 120, 255}), SoftDisc(80, {80, 160, 230, 255}),
                              SoftDisc(80, {250, 200, 60, 255}), SoftDisc(80, {90, 190, 110, 255})};
    for (int i = 0; i < 500; ++i) {
      std::string name = "s";  // appended, not `"s" + ...`: g++ 12 warns falsely on that
      name += std::to_string(i);
      auto* go = GameObject::Create(name);
      go->transform().SetPosition({rng.Range(-3.5f, 3.5f), rng.Range(-6.5f, 6.5f)});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sprite = Sprite::Create(textures[i % 4]);
      r->sortingLayer = i % 2 ? "Front" : "Default";
      r->sortingOrder = rng.Range(-10, 10);
    }
    for (int i = 0; i < 100; ++i) {
      std::string name = "t";
      name += std::to_string(i);
      auto* go = GameObject::Create(name);
      go->transform().SetPosition({rng.Range(-2.5f, 2.5f), rng.Range(-6.3f, 6.3f)});
      auto* t = go->AddComponent<TextRenderer>();
      t->text = "Label " + std::to_string(i) + " xinh đẹp";
      t->style.size = 26;
      t->style.color = Color::Rgba8(40, 20, 50);
      t->sortingLayer = "Front";
      labels.push_back(t);
    }
  }
  ~BenchScene() { SortingLayers::Reset(); }
};

void BM_BuildDrawList(benchmark::State& state) {
  BenchScene scene;
  DrawList list;
  BuildDrawList(list);  // text rasterized once here
  int64_t rasters = TextRaster::RasterCount();
  for (auto _ : state) {
    list.Clear();
    BuildDrawList(list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(list.size());
  state.counters["rasterizations_in_loop"] = static_cast<double>(TextRaster::RasterCount() - rasters);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

void BM_SoftwareDraw(benchmark::State& state) {
  BenchScene scene;
  DrawList list;
  BuildDrawList(list);
  SoftwareTarget target(kDesignWidth, kDesignHeight);
  target.backend().Draw(list, Camera::main());  // backend textures made once
  for (auto _ : state) target.backend().Draw(list, Camera::main());
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_SoftwareDraw)->Unit(benchmark::kMillisecond);

// The whole frame: loop stage (Update, list build) plus the software draw.
void BM_FrameBuildAndDraw(benchmark::State& state) {
  BenchScene scene;
  InstallRenderStage(scene.loop);
  SoftwareTarget target(kDesignWidth, kDesignHeight);
  scene.loop.RunFrame();
  int64_t rasters = TextRaster::RasterCount();
  for (auto _ : state) {
    scene.loop.RunFrame();
    target.backend().Draw(FrameList(), Camera::main());
  }
  state.counters["rasterizations_in_loop"] = static_cast<double>(TextRaster::RasterCount() - rasters);
}
BENCHMARK(BM_FrameBuildAndDraw)->Unit(benchmark::kMillisecond);

// One label's text changing every frame: exactly one rasterization per frame.
void BM_OneChangingLabel(benchmark::State& state) {
  BenchScene scene;
  DrawList list;
  BuildDrawList(list);
  int64_t rasters = TextRaster::RasterCount();
  static int frame = 0;  // across runs, so every text is new
  int64_t frames = 0;
  for (auto _ : state) {
    ++frames;
    scene.labels[0]->text = "Score " + std::to_string(frame++);
    list.Clear();
    BuildDrawList(list);
  }
  state.counters["rasterizations_per_frame"] =
      static_cast<double>(TextRaster::RasterCount() - rasters) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_OneChangingLabel)->Unit(benchmark::kMillisecond);

// A cloud-sized picture (800 x 480) with soft shading, so it compresses as art does.
void BM_LoadPicture(benchmark::State& state) {
  const bool held = state.range(0) != 0;
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("bouquet_bench_picture_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Assets");
  {
    auto t = Texture::Create(800, 480, "cloud");
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 800; ++x)
        t->SetPixel(x, y, {255, static_cast<uint8_t>(240 + y % 16), 250, static_cast<uint8_t>((x * 7 + y * 3) % 256)});
    std::ofstream(dir / "Assets/cloud.png", std::ios::binary) << *EncodePng(*t);
  }
  Loop loop;
  std::string oldRoot = Assets::Root();
  Assets::SetRoot(dir.string());
  auto load = [&loop] {
    TexturePtr got;
    bool done = false;
    Forget([](TexturePtr* out, bool* d) -> Task<void> {
      auto load = LoadTexture("Assets/cloud.png");
      *out = co_await std::move(load);
      *d = true;
    }(&got, &done));
    loop.RunUntil([&] { return done; }, 100000);
    return got;
  };
  TexturePtr holder = held ? load() : nullptr;
  const int64_t decodes = GetTextureCacheStats().decodes;
  int64_t loads = 0;
  for (auto _ : state) {
    TexturePtr t = load();
    benchmark::DoNotOptimize(t.get());
    ++loads;
  }
  state.counters["decodes_per_load"] =
      static_cast<double>(GetTextureCacheStats().decodes - decodes) / static_cast<double>(std::max<int64_t>(1, loads));
  state.counters["pictures_held"] = GetTextureCacheStats().held;
  holder.reset();
  Assets::SetRoot(oldRoot);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_LoadPicture)->ArgName("held")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
