// The shop's first opening: building the "Shop" asset, waking it and filling its offers from
// the packed catalogue, up to its first layout. The pictures it asks for arrive later, on
// workers, and are not part of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CoreUi.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "services/IAPController.h"
#include "services/ShopController.h"

using namespace engine;

namespace {
void BM_ShopFirstOpen(benchmark::State& state) {
  std::string file = std::string(BOUQUET_BUILD_DIR) + "/Assets/Resources_moved/Shop/shop.json";
  std::ifstream in(file);
  if (!in) {
    state.SkipWithError("build the asset pack first");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  Log::SetStderr(false);
  Loop loop;
  ui::SetScreen(ui::ScreenInfo::Letterboxed(750, 1334));
  render::InstallRenderStage(loop);
  Audio::UseSilentBackend();
  Assets::SetRoot(BOUQUET_BUILD_DIR);
  auto* iap = GameObject::Create("GameServices")->AddComponent<IAPController>();
  iap->shop = IAPController::PackedCatalogue(text.str()).value_or(Shop{});
  for (auto _ : state) {
    GameObject* root = ShopController::Build(nullptr);
    root->SetActive(true);
    auto* shop = root->GetComponent<ShopController>();
    shop->FillFromCatalogue();  // what its first start does
    shop->ShowShop(2);
    ui::EventSystem::Layout();
    state.PauseTiming();
    Destroy(root);
    loop.RunUntil([] { return coreui::PendingPictures() == 0; }, 6000);
    loop.RunFrames(1);
    state.ResumeTiming();
  }
  Scenes().DestroyEverything();
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
