// The shop's first opening: building the "Shop" asset, waking it and filling its offers from
// the packed catalogue, up to its first layout. The pictures it asks for arrive later, on
// workers, and are not part of it.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWorld.h"

#include "core/Look.h"
#include "engine/ui/Ui.h"
#include "services/IAPController.h"
#include "services/ShopController.h"

using namespace engine;

namespace {
void BM_ShopFirstOpen(benchmark::State& state) {
  const std::string file = "Assets/Resources_moved/Shop/shop.json";
  if (!bench::HavePack(state, {file})) return;
  std::string text = bench::ReadFile(bench::Built(file));
  bench::World w({.silentAudio = true});
  auto* iap = GameObject::Create("GameServices")->AddComponent<IAPController>();
  iap->shop = IAPController::PackedCatalogue(text).value_or(Shop{});
  for (auto _ : state) {
    GameObject* root = ShopController::Build(nullptr);
    root->SetActive(true);
    auto* shop = root->GetComponent<ShopController>();
    shop->FillFromCatalogue();  // what its first start does
    shop->ShowShop(2);
    ui::EventSystem::Layout();
    state.PauseTiming();
    Destroy(root);
    w.loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 6000);
    w.loop.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
