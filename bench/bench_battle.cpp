// Photo costs on the built pack, on task 11's dressed match: the saved photo at 1080 x 1920
// (the photo camera's render, the watermark and the JPEG; target 120 ms or less) and the same
// picture as the PNG that is shared (target 400 ms or less).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/CaptureController.h"
#include "battle/GameScene.h"
#include "core/Configs.h"
#include "core/FactorTypesController.h"
#include "dressup/PuInfo.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "startup/LoadingController.h"

using namespace engine;

namespace {

bool HavePack() { return std::filesystem::exists(std::string(BOUQUET_BUILD_DIR) + "/Assets/cms_ry58/topic_1.json"); }

// Task 11's match, dressed, with the photo camera and its watermark ready.
struct DressedMatch {
  Loop loop{Loop::Options{false, 1.0 / 60.0}};
  bool ok = false;
  DressedMatch() {
    Log::SetStderr(false);
    Assets::SetRoot(BOUQUET_BUILD_DIR);
    ui::SetScreen(ui::ScreenInfo::Letterboxed(750, 1334));
    render::InstallRenderStage(loop);
    Configs::IsFinishTut = true;
    GameObject* services = GameObject::Create("Services");
    auto* content = services->AddComponent<LoadingController>();
    auto* topics = services->AddComponent<FactorTypesController>();
    DontDestroyOnLoad(services);
    if (!SceneManager::HasScene("Map")) SceneManager::RegisterScene("Map", [](Scene&) {});
    battle::RegisterGameScene();
    bool done = false;
    Forget([](LoadingController* c, FactorTypesController* t, std::vector<std::string> args, bool* d,
              bool* opened) -> Task<void> {
      co_await c->LoadGameData();
      co_await c->LoadFashionModels();
      co_await c->LoadGroupTasksData();
      co_await t->LoadFactor();
      std::string failed = co_await dressup::OpenGameCommand(std::move(args));
      *opened = failed.empty();
      *d = true;
    }(content, topics, std::vector<std::string>(1, "11"), &done, &ok));
    loop.RunUntil([&] { return done; }, 100000);
    if (!ok) return;
    if (PuInfo* info = PuInfo::instances.get()) info->Close();
    auto* model = TopicController::instances->modelController.get();
    for (auto& t : TopicController::instances->currentTopic.types)
      for (auto& i : t.items)
        if (i.id == "101012" || i.id == "132001" || i.id == "104010") model->InitRYFashionItem(&i);
    loop.RunUntil([] { return CaptureController::instance && CaptureController::instance->logo; }, 600);
    loop.RunSeconds(1.5);
    ok = CaptureController::instance && CaptureController::instance->logo;
  }
  ~DressedMatch() {
    Scenes().DestroyEverything();
    Log::SetStderr(true);
  }
};

// One photo of the dressed match per iteration, encoded by encode; the last size goes to counter.
template <class Encode>
void PhotoBench(benchmark::State& state, const char* counter, Encode encode) {
  if (!HavePack()) return state.SkipWithError("build the asset pack first");
  DressedMatch m;
  if (!m.ok) return state.SkipWithError("task 11 does not open with its photo camera");
  size_t bytes = 0;
  for (auto _ : state) {
    render::TexturePtr photo = CaptureController::instance->CapturePhoto(1080, 1920);
    std::optional<std::string> encoded = photo ? encode(*photo) : std::nullopt;
    if (!encoded) return state.SkipWithError("no photo");
    bytes = encoded->size();
  }
  state.counters[counter] = static_cast<double>(bytes);
}

void BM_SavePhoto1080x1920(benchmark::State& state) {
  PhotoBench(state, "jpeg_bytes", [](const render::Texture& t) { return render::EncodeJpg(t); });
}
BENCHMARK(BM_SavePhoto1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SharePhotoPng1080x1920(benchmark::State& state) {
  PhotoBench(state, "png_bytes", [](const render::Texture& t) { return render::EncodePng(t); });
}
BENCHMARK(BM_SharePhotoPng1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
