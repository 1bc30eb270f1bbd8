// UI frame costs: emitting a busy screen into the draw list, and one hit test on it.
#include <benchmark/benchmark.h>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

namespace {
// 500 images in a grid inside nested groups and a masked scroll view, and 100 labels.
struct BusyScreen {
  Loop loop;
  BusyScreen() {
    SetScreen(ScreenInfo::Letterboxed(750, 1334));
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("view", root);
    RectOf(view)->Stretch(20, 20, 20, 20);
    view->AddComponent<RectMask2D>();
    view->AddComponent<CanvasGroup>();
    for (int i = 0; i < 500; ++i) {
      GameObject* go = GameObject::Create("img" + std::to_string(i), view);
      RectOf(go)->Set({0, 1}, {0, 1}, {0, 1}, {float(i % 20) * 35, -float(i / 20) * 50}, {30, 40});
      go->AddComponent<Image>()->color = Color::Rgba8(uint8_t(i), 120, 200);
      if (i % 5 == 0) {
        auto* t = go->AddComponent<Text>();
        t->text = "Ảnh " + std::to_string(i);
        t->fontSize = 14;
      }
    }
  }
};

void BM_UiDraw(benchmark::State& state) {
  BusyScreen s;
  render::DrawList list;
  EventSystem::Draw(list);  // first rasters of the labels
  for (auto _ : state) {
    list.Clear();
    EventSystem::Draw(list);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({375, 667}).object);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
