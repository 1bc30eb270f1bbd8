// The likes on the map and the voting scene over the built pack. Reported:
//  - BM_RecomputePiles: every pile of 200 started cities recomputed (target <= 0.1 ms);
//  - BM_ScanFrame: one frame of a collect scan with 200 piles shown and 60 hearts in flight
//    (median_ms and max_ms; target <= 2 ms);
//  - BM_TenLooks: ten looks generated from the largest demo topic (target <= 1 ms);
//  - BM_VotingFirstLook: "Voting" loaded until its first look is shown, wall time (target <= 300 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchWorld.h"

#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/FactorTypesController.h"
#include "core/TGlobal.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "live/ReactController.h"
#include "live/VoteController.h"
#include "live/VotingScene.h"
#include "live/LiveUi.h"
#include "map/CameraController.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"
#include "map/MapScene.h"

using namespace engine;

namespace {

const std::vector<std::string> kPack{"Assets/cms_ry58/levels.json", "Assets/cms_ry58/tasks.json"};

// The game's state every bench starts from: a store in a folder, the pack as assets, a screen.
// Frames on the wall clock (the map's frames), or headless frames of 1/60 s that wait for the
// wall clock only while I/O is at work (the voting scene's load, as `bouquet --headless` runs).
struct Base : bench::World {
  explicit Base(bool headless = false)
      : World({.wallClock = !headless, .store = "likes", .tutorialDone = true, .input = true, .silentAudio = true}) {
    coreui::RegisterCoreUi();
  }
};

// The map with all 200 cities starred and their piles half a day old.
struct LikesMap : Base {
  LikesMap() {
    AddContent();
    ReadLevels();
    Prefs& p = Prefs::Get();
    {
      Prefs::Batch batch;
      p.SetInt(Configs::FINISH_TUT_REACTION, 1);
      Configs::SaveLevel = 199;
      for (int i = 0; i < MapAssistant::kCityCount; ++i) {
        p.SetInt(Configs::STAR_KEY_OF_LEVEL + std::to_string(i), 1);
        p.SetInt("REACT_TIME" + std::to_string(i), TGlobal::GetUnixTime() - 43200);
        p.SetInt("MAX_REACT" + std::to_string(i), 9000);
      }
      batch.Commit();
    }
    // The bench starts the scans itself.
    Configs::hasAutoScan = true;
    Configs::maxCashReward = 1 << 30;
    mapscene::RegisterMapScene();
    live::RegisterLiveUi();
    MapHooks::dailyBonusWaiting = [] { return true; };
    Scenes().LoadScene("Map");
    loop.RunUntil([] { return ReactController::instance && !ReactController::instance->packs.empty(); }, 100000);
    loop.RunFrames(30);
  }
};

void BM_RecomputePiles(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  LikesMap m;
  ReactController* rc = ReactController::instance.get();
  for (auto _ : state) rc->RecomputeAll();
  int shown = 0;
  for (auto& p : rc->packs) shown += p->reactBox->activeSelf();
  state.counters["piles"] = static_cast<double>(rc->packs.size());
  state.counters["shown"] = shown;
}
BENCHMARK(BM_RecomputePiles)->Unit(benchmark::kMicrosecond);

void BM_ScanFrame(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  LikesMap m;
  ReactController* rc = ReactController::instance.get();
  rc->StartScanReact(true);
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 40 == 0) {
      // Sixty hearts set off together and fly for about 0.7 s.
      for (int i = 0; i < 60; ++i) rc->FlyHeart(*rc->packs[static_cast<size_t>(i)], 100);
    }
    auto t0 = std::chrono::steady_clock::now();
    m.loop.RunFrame();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["scanning"] = rc->isScanning();
}
BENCHMARK(BM_ScanFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);

// The content with its largest topic.
struct Looks {
  RyTasks tasks;
  RyTopic topic;
  const RyTask* task = nullptr;
  Looks() {
    auto data = json::FromText<RyTasks>(bench::ReadFile(bench::Built("Assets/cms_ry58/tasks.json")), "tasks.json");
    if (!data) return;
    tasks = std::move(*data);
    size_t best = 0;
    for (auto& t : tasks.tasks) {
      auto tp = json::FromText<RyTopic>(bench::ReadFile(bench::Built("Assets/cms_ry58/topic_" + t.require_topic + ".json")), "topic");
      if (!tp) continue;
      size_t n = 0;
      for (auto& e : tp->types) n += e.items.size();
      if (n > best) best = n, topic = std::move(*tp), task = &t;
    }
  }
};

void BM_TenLooks(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Log::SetStderr(false);
  Looks l;
  if (!l.task) return state.SkipWithError("no topic could be read");
  size_t items = 0;
  for (auto _ : state) {
    std::vector<Costumes> looks(VoteController::kRoadPoints);
    VoteController::GenerateLooks(l.topic.types, *l.task, looks);
    items = 0;
    for (auto& look : looks) items += look.items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items_per_look"] = static_cast<double>(items) / VoteController::kRoadPoints;
}
BENCHMARK(BM_TenLooks)->Unit(benchmark::kMicrosecond);

void BM_VotingFirstLook(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Base b(true);
  LoadingController* lc = b.AddContent();
  GameObject::Create("Topics")->AddComponent<FactorTypesController>();
  b.Await(
      [](LoadingController* c) -> Task<void> {
        co_await c->LoadGameData();
        co_await c->LoadFashionModels();
        co_await c->LoadUsernamesData();
      }(lc),
      "content");
  live::RegisterVotingScene();
  if (!SceneManager::HasScene("Map")) SceneManager::RegisterScene("Map", [](Scene&) {});
  Prefs::Get().SetInt(VoteController::kFinishVoteTutKey, 1);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Scenes().LoadScene("Voting");
    int64_t f0 = b.loop.time().frameCount;
    b.loop.RunUntil([] { return VoteController::instance && VoteController::instance->isReady(); }, 100000);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["frames"] = static_cast<double>(b.loop.time().frameCount - f0);
    state.counters["objects"] = static_cast<double>(Scenes().ObjectCount());
    state.PauseTiming();
    Scenes().LoadScene("Map");
    b.loop.RunFrames(2);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VotingFirstLook)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
