// The live popups' own work: opening the daily-missions popup with a day of four missions
// (build, first layout and draw list), one frame of the turning spin wheel, and the weighted
// pick. Pictures come from the built pack when there is one; their decoding runs on workers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchWorld.h"

#include "core/Configs.h"
#include "core/CoreUi.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "engine/util/Random.h"
#include "startup/DailyMissionApi.h"
#include "live/DailyMissionController.h"
#include "live/LiveUi.h"
#include "live/SpinWheelController.h"

namespace {

// The single day is numbered 1, the same number Missions stores in dayOfMission and passes to
// LoadDataLocal. The day's own rewardValue is a string, while those of its missions are numbers.
constexpr const char* kDay = R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
  {"missionType":"WIN_XXX_MATCHES","require":2,"rewardValue":60,"rewardType":"SOFT","title":{"en":"Win 2 matches"}},
  {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":3,"rewardType":"HARD","title":{"en":"Collect 100 points"}},
  {"missionType":"BUY_XXX_ITEM_AD","require":1,"rewardValue":40,"rewardType":"SOFT","title":{"en":"Rent 1 item"}},
  {"missionType":"EARN_XXX_SOFT_CURRENCY","require":300,"rewardValue":2,"rewardType":"HARD","title":{"en":"Earn 300 cash"}}]}]})";

// Pictures from the pack when it is built; without one the popups show no pictures.
bench::World::Pack PackIfBuilt() {
  bool built = std::filesystem::exists(bench::Built("Assets/Resources_moved/Sprites/index.json"));
  return built ? bench::World::Pack::BeforeScreen : bench::World::Pack::None;
}

// A world holding one day of missions, shared by the popup and wheel benchmarks. The popups are
// registered here because both benchmarks then instantiate them by address, and the loop runs
// until m_missions is filled, so that loading stays out of the timed part.
struct Missions : bench::World {
  DailyMissionApi* api = nullptr;
  // The render stage is off because the benchmarks build the UI draw list themselves with
  // EventSystem::Draw.
  Missions() : World({.pack = PackIfBuilt(), .renderStage = false}) {
    engine::SceneManager::RegisterScene("Bench", [](engine::Scene&) {});
    loop.scenes().LoadScene("Bench");
    coreui::RegisterCoreUi();
    live::RegisterLiveUi();
    api = engine::GameObject::Create("dm")->AddComponent<DailyMissionApi>();
    // Keeps the missions object alive if another scene is loaded.
    engine::DontDestroyOnLoad(api->gameObject());
    Configs::dailyMissionData = kDay;
    Configs::dayOfMission = 1;
    api->LoadDataLocal(1);
    loop.RunUntil([&] { return !api->m_missions.empty(); }, 60);
    api->activeMission.dayStatus = 0;
    api->activeMission.currentUnixTime = 3600;
    api->activeMissionRealtime = engine::Clock::UnixNow();
  }
};

// The time covers making the popup, one loop frame and the UI draw list.
void BM_OpenDailyMissions(benchmark::State& state) {
  Missions w;
  engine::render::DrawList list;
  for (auto _ : state) {
    engine::GameObject* popup = engine::Scenes().Instantiate(live::kDailyMissionAddress);
    w.loop.RunFrame();
    // One list serves all iterations, so it is emptied first and its size counts a single drawing.
    list.Clear();
    engine::ui::EventSystem::Draw(list);
    benchmark::DoNotOptimize(list.commands().size());
    // The popup is destroyed and a frame run with the timer stopped, so each iteration starts
    // without the previous popup and its clean-up is not counted.
    state.PauseTiming();
    engine::Destroy(popup);
    w.loop.RunFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDailyMissions)->Unit(benchmark::kMicrosecond);

void BM_SpinWheelFrame(benchmark::State& state) {
  Missions w;
  engine::Scenes().Instantiate(live::kDailySpinAddress);
  // Gives the wheel 60 untimed frames to open before its data is checked.
  w.loop.RunFrames(60);
  SpinWheelController* spin = SpinWheelController::instance.get();
  if (!spin || !spin->allDailySpinData) {
    state.SkipWithError("the wheel did not open (no packed wheel data)");
    return;
  }
  engine::render::DrawList list;
  float angle = 0;
  for (auto _ : state) {
    // Turns the wheel 7 degrees further each time (7, 14, 21 and so on), so no two successive
    // drawings share an angle. No loop frame runs here, so only the rotation and the list building
    // are timed.
    spin->spinningWheelTransform->gameObject()->transform().SetLocalRotation(angle += 7.f);
    list.Clear();
    engine::ui::EventSystem::Draw(list);
    benchmark::DoNotOptimize(list.commands().size());
  }
}
BENCHMARK(BM_SpinWheelFrame)->Unit(benchmark::kMicrosecond);

void BM_WeightedPick(benchmark::State& state) {
  std::vector<DailySpinRewardData> items(8);
  // The ratios run 5, 8, 11 up to 26 and add up to 124, so the entries are unequal and none is
  // zero.
  for (int i = 0; i < 8; ++i) items[i].ratio = 5 + i * 3;
  // A fixed seed makes the sequence from engine::Random the same on every run.
  engine::Random::Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(SpinWheelController::GetItemNumber(items));
}
BENCHMARK(BM_WeightedPick);

}  // namespace

BENCHMARK_MAIN();
