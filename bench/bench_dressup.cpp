// Dress-up costs on the built pack: building task 11's Bride, a hair mask from a 440 x 525
// picture, a tab change that fills 10 thumbnails, and a "Game" frame of the open match (its
// update and draw list: target 2 ms or less; and the software renderer's draw of it). The
// loops run frames back to back (no virtual frame pacing), so what is measured is the work,
// picture decoding on the workers included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchWorld.h"

#include "battle/GameScene.h"
#include "dressup/LabelDetails.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionThumb.h"
#include "dressup/TopicController.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {

const std::vector<std::string> kPack{"Assets/cms_ry58/topic_1.json"};

// A loop with the pack's content loaded, as the boot leaves it.
struct Content : bench::World {
  Content() : World({.wallClock = true, .tutorialDone = true, .pack = Pack::BeforeScreen}) {
    AddContent("Services", true);
    Await(LoadBootContent());
    // Where a match goes when it ends.
    if (!SceneManager::HasScene("Map")) SceneManager::RegisterScene("Map", [](Scene&) {});
  }
  RyTask* Task11() {
    for (auto& t : content->gameData.values.tasks)
      if (t.id == "11") return &t;
    return nullptr;
  }
  bool OpenGame(const std::string& task) {
    battle::RegisterGameScene();
    bool ok = false;
    Await([](std::string id, bool* o) -> Task<void> {
      std::vector<std::string> args(1, id);
      std::string failed = co_await dressup::OpenGameCommand(std::move(args));
      *o = failed.empty();
    }(task, &ok));
    return ok;
  }
};

void BM_BuildTask11Bride(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Content c;
  RyTask* task = c.Task11();
  RyFashionModel* bride = c.content->listFashionModels.at(task->main_model.model_id);
  size_t slots = 0;
  for (auto _ : state) {
    GameObject* go = RyFashionModelController::Build(nullptr, "Bench");
    auto* model = go->GetComponent<RyFashionModelController>();
    std::vector<RyFashionItem*> items;
    for (auto& i : task->main_model.items) items.push_back(&i);
    bool done = false;
    Forget([](RyFashionModelController* m, RyFashionModel* r, std::vector<RyFashionItem*> its, bool* d) -> Task<void> {
      co_await m->InitFashionModel(r, std::move(its), false, {}, ModelState::Normal);
      *d = true;
    }(model, bride, std::move(items), &done));
    c.loop.RunUntil([&] { return done; }, 100000);
    slots = model->ryFashionTypes.size();
    state.PauseTiming();
    Destroy(go);
    c.loop.RunFrame();
    state.ResumeTiming();
  }
  state.counters["slots"] = static_cast<double>(slots);
}
BENCHMARK(BM_BuildTask11Bride)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMask440x525(benchmark::State& state) {
  Loop loop;
  auto texture = render::Texture::Create(440, 525, "hair");
  uint8_t* px = texture->mutablePixels();
  for (int i = 0; i < 440 * 525; ++i) px[i * 4 + 3] = (i / 7) % 3 ? 255 : 0;
  auto sprite = render::Sprite::Create(texture);
  auto* slot = GameObject::Create("slot")->AddComponent<RyFashionType>();
  for (auto _ : state) benchmark::DoNotOptimize(slot->LoadMask(sprite, true));
}
BENCHMARK(BM_LoadMask440x525)->Unit(benchmark::kMillisecond);

// From the tap on a tab until its 10 thumbnails show their pictures.
void BM_TabChange10Thumbnails(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Content c;
  if (!c.OpenGame("11")) return state.SkipWithError("task 11 does not open");
  auto* bar = TopicController::instances->dressCategoriesController.get();
  auto tab = [](const char* id) {
    GameObject* go = Scenes().Find(std::string("Game/GameUI/DressBar/Panel/Tabs/Content/tab_") + id);
    return go ? go->GetComponent<LabelDetails>() : nullptr;
  };
  auto loaded = [] {
    GameObject* content = Scenes().Find("Game/GameUI/DressBar/Panel/Thumbs/Content");
    int shown = 0;
    for (size_t i = 0; i < content->childCount(); ++i) {
      GameObject* cell = content->child(i);
      auto* t = cell->GetComponent<RyFashionThumb>();
      if (cell->activeSelf() && t && t->item && t->imgThumb->sprite && t->imgThumb->sprite->name == t->item->thumb_bottom)
        ++shown;
    }
    return shown;
  };
  const char* next[] = {"1", "32"};
  int flip = 0;
  for (auto _ : state) {
    LabelDetails* t = tab(next[flip]);
    flip ^= 1;
    if (!t) return state.SkipWithError("no tab cell");
    t->CategorieClick(true);
    c.loop.RunUntil([&] { return loaded() >= 10; }, 100000);
  }
  state.counters["thumbnails"] = static_cast<double>(bar->listRyFashionItemsFitter.size());
}
BENCHMARK(BM_TabChange10Thumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

// Task 11's match with its task popup closed and a dressed model wearing a masked ornament.
bool DressedMatch(Content& c) {
  if (!c.OpenGame("11")) return false;
  bench::DressOpenMatch({"101012", "132001", "119001", "104010"});
  double until = c.loop.time().realtimeSinceStartup + 1.5;
  while (c.loop.time().realtimeSinceStartup < until) c.loop.RunFrame();
  return true;
}

// One frame of the match as it is dressed: every update, the tweens and the draw list.
void BM_GameFrame(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Content c;
  if (!DressedMatch(c)) return state.SkipWithError("task 11 does not open");
  for (auto _ : state) c.loop.RunFrame();
  state.counters["commands"] = static_cast<double>(render::FrameList().size());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// The same frame and the software renderer's draw of the 750 x 1334 picture.
void BM_GameFrameSoftware(benchmark::State& state) {
  if (!bench::HavePack(state, kPack)) return;
  Content c;
  if (!DressedMatch(c)) return state.SkipWithError("task 11 does not open");
  render::SoftwareTarget target(750, 1334);
  c.loop.RunFrame();
  target.backend().Draw(render::FrameList(), render::Camera::main());
  for (auto _ : state) {
    c.loop.RunFrame();
    target.backend().Draw(render::FrameList(), render::Camera::main());
  }
  state.counters["commands"] = static_cast<double>(render::FrameList().size());
}
BENCHMARK(BM_GameFrameSoftware)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
