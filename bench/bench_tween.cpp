// Tween stage cost: many running tweens on live targets, and popups built as sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// The tweens loop forever (-1) over a duration of 1000, so the number running stays at n while
// frames are timed. The frame before the timed loop keeps first-frame work out of the figure.
// Counting n items per frame makes the rate per tween: 500 iterations at n = 1000 report 500000
// items.
void BM_TweenStage(benchmark::State& state) {
  Loop loop;
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    auto* go = GameObject::Create("o");
    objects.push_back(go);
    Tweens::Move(go->transform(), {float(i), 5}, 1000).SetLoops(-1, LoopType::Yoyo);
  }
  loop.RunFrame();
  for (auto _ : state) loop.RunFrame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PopupSequence(benchmark::State& state) {
  Loop loop;
  auto* go = GameObject::Create("popup");
  for (auto _ : state) {
    // One object serves all iterations, so its creation is not timed.
    auto seq = Sequence::Create(go);
    seq.Append(Tweens::Scale(go->transform(), 1.1f, 0.2f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(go->transform(), 1.f, 0.1f))
        .AppendCallback([] {});
    for (int i = 0; i < 20; ++i) loop.RunFrame();
  }
}
BENCHMARK(BM_PopupSequence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
