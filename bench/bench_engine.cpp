// Frame cost of the engine core: many active components and many waiting tasks.
#include <benchmark/benchmark.h>

#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

using namespace engine;

namespace {
// Measures one RunFrame over many updating components while many delayed tasks stay pending.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += float(GetTime().deltaTime); }
};

Task<void> WaitLong(int ms) { co_await Delay(ms); }

void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
  const int components = int(state.range(0));
  const int tasks = int(state.range(1));
  Loop loop;
  // Groups of ten under one parent: 10000 components make 1000 parents. Pass a multiple of ten, as
  // the division drops the rest.
  for (int i = 0; i < components / 10; ++i) {
    auto* parent = GameObject::Create("p");
    for (int j = 0; j < 10; ++j) GameObject::Create("c", parent)->AddComponent<Spinner>();
  }
  // A billion milliseconds is over eleven days, so the tasks keep waiting.
  for (int i = 0; i < tasks; ++i) Forget(WaitLong(1'000'000'000));
  // Keeps first-frame work out of the timing.
  loop.RunFrame();
  for (auto _ : state) loop.RunFrame();
  state.counters["components"] = components;
  state.counters["tasks"] = tasks;
}
BENCHMARK(BM_FrameWithComponentsAndTasks)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
