// Photo costs on the built pack, on task 11's dressed match: the saved photo at 1080 x 1920
// (the photo camera's render, the watermark and the JPEG; target 120 ms or less) and the same
// picture as the PNG that is shared (target 400 ms or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BenchWorld.h"

#include "battle/CaptureController.h"
#include "battle/GameScene.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {

const std::vector<std::string> kPack{"Assets/cms_ry58/topic_1.json"};

// Task 11's match, dressed, with the photo camera and its watermark ready.
struct DressedMatch : bench::World {
  bool ok = false;
  DressedMatch() : World({.wallClock = true, .tutorialDone = true, .pack = Pack::BeforeScreen}) {
    AddContent("Services", true);
    if (!SceneManager::HasScene("Map")) SceneManager::RegisterScene("Map", [](Scene&) {});
    battle::RegisterGameScene();
    Await([](World* w, std::vector<std::string> args, bool* opened) -> Task<void> {
      co_await w->LoadBootContent();
      std::string failed = co_await dressup::OpenGameCommand(std::move(args));
      *opened = failed.empty();
    }(this, std::vector<std::string>(1, "11"), &ok));
    if (!ok) return;
    bench::DressOpenMatch({"101012", "132001", "104010"});
    // Wall-clock frames do not sleep, so a busy machine needs more of them: wait by the clock.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    loop.RunUntil(
        [&] {
          return (CaptureController::instance && CaptureController::instance->logo) ||
                 std::chrono::steady_clock::now() > giveUp;
        },
        std::numeric_limits<int64_t>::max());
    loop.RunSeconds(1.5);
    ok = CaptureController::instance && CaptureController::instance->logo;
  }
};

// One photo of the dressed match per iteration, encoded by encode; the last size goes to counter.
template <class Encode>
void PhotoBench(benchmark::State& state, const char* counter, Encode encode) {
  if (!bench::HavePack(state, kPack)) return;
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
