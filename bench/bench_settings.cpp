// The settings popup's first opening in a scene: the asset with its language list is made, the
// switches take the stored state and the panel starts in; and the language list's first opening,
// which makes one row per language.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "core/Look.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/SettingController.h"

using namespace engine;

namespace {
struct Fixture : bench::World {
  Fixture() : World({.silentAudio = true}) {
    UILanguageController::RegisterPrefab();
    SettingController::RegisterPrefab();
    auto* content = GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    for (int i = 0; i < 6; ++i) content->language.values.push_back({i, "Language " + std::to_string(i), "l" + std::to_string(i)});
  }
  void Settle() {
    loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 6000);
    loop.RunFrames(1);
  }
};

void BM_SettingsFirstOpen(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    SettingController::Open();
    ui::EventSystem::Layout();
    state.PauseTiming();
    Destroy(SettingController::instance->gameObject());
    f.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SettingsFirstOpen)->Unit(benchmark::kMillisecond);

void BM_LanguageListFirstOpen(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    SettingController::Open();
    f.Settle();
    state.ResumeTiming();
    SettingController::instance->ShowLanguagePopup();
    f.loop.RunFrames(1);  // the list starts: its rows are made
    state.PauseTiming();
    Destroy(SettingController::instance->gameObject());
    f.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LanguageListFirstOpen)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
