/*
 * Checks when a routine started on a component stops, and what a task waiting on its handle is
 * told. Ticker counts the waits it completes, so the tests run the loop for a set time and read
 * the count. Deactivating, disabling or destroying the owner must end the routine for good.
 */
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

using namespace engine;

namespace {

struct Ticker : Component {
  int ticks = 0;
  bool reachedEnd = false;
  RoutineHandle handle;
  // ticks counts completed waits; reachedEnd is set only if the routine ran through and was not
  // stopped on the way.
  Task<void> Tick(int count) {
    for (int i = 0; i < count; ++i) {
      co_await Delay(100);
      ++ticks;
    }
    reachedEnd = true;
  }
  void Begin(int count) { handle = StartRoutine(Tick(count), "tick"); }
};

TEST(Routine, StopsWhenItsObjectIsDeactivatedAndDoesNotResumeOnReactivation) {
  Loop loop;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  t->Begin(100);
  // Waits end at 0.1, 0.2 and 0.3 seconds, so 0.35 gives three ticks with room on both sides for
  // frame timing.
  loop.RunSeconds(0.35);
  EXPECT_EQ(t->ticks, 3);
  t->gameObject()->SetActive(false);
  EXPECT_FALSE(t->handle.IsRunning());
  t->gameObject()->SetActive(true);
  // Long enough for about ten more ticks, had the routine resumed.
  loop.RunSeconds(1);
  EXPECT_EQ(t->ticks, 3);
}

TEST(Routine, StopsWhenTheComponentIsDisabledOrDestroyed) {
  Loop loop;
  auto* a = GameObject::Create("a")->AddComponent<Ticker>();
  auto* b = GameObject::Create("b")->AddComponent<Ticker>();
  a->Begin(100);
  b->Begin(100);
  loop.RunSeconds(0.15);
  a->SetEnabled(false);
  Ref<Ticker> bref = b;
  Destroy(b->gameObject());
  loop.RunFrame();
  EXPECT_FALSE(bref);
  loop.RunSeconds(1);
  EXPECT_EQ(a->ticks, 1);
  // Stopped routines must also take their pending delays out of the scheduler.
  EXPECT_EQ(loop.scheduler().PendingCount(), 0u);
}

TEST(Routine, RefusedOnAnInactiveObject) {
  Loop loop;
  auto* go = GameObject::Create("off");
  auto* t = go->AddComponent<Ticker>();
  go->SetActive(false);
  t->Begin(3);
  EXPECT_FALSE(t->handle.IsRunning());
}

TEST(Routine, ATaskAwaitingADestroyedObjectsRoutineIsToldItStopped) {
  Loop loop;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  t->Begin(100);
  // Three states: empty while the routine runs, false when it was stopped, true when it finished.
  std::optional<bool> result;
  Forget([](RoutineHandle h, std::optional<bool>* r) -> Task<void> { *r = co_await h.Wait(); }(t->handle, &result));
  loop.RunSeconds(0.25);
  EXPECT_FALSE(result.has_value());
  Destroy(t->gameObject());
  loop.RunFrame();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
}

TEST(Routine, ATaskAwaitingAFinishedRoutineGetsTrue) {
  Loop loop;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  t->Begin(2);
  std::optional<bool> result;
  Forget([](RoutineHandle h, std::optional<bool>* r) -> Task<void> { *r = co_await h.Wait(); }(t->handle, &result));
  loop.RunSeconds(1);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_TRUE(t->reachedEnd);
}

// A routine that destroys its own object while it runs must not touch the object again.
struct SelfDestroyer : Component {
  // Static, so the test can read it after the component has been destroyed.
  static inline int after = 0;
  Task<void> Run() {
    co_await Delay(50);
    Destroy(gameObject());
    co_await Scenes().LoadSceneAsync("Other");  // the old scene goes while we wait
    ++after;                                    // never reached: the routine was stopped
  }
  void Start() override { StartRoutine(Run()); }
};

TEST(Routine, ARoutineWhoseObjectGoesWhileItAwaitsStopsThere) {
  SceneManager::RegisterScene("Other", [](Scene&) { GameObject::Create("other"); });
  Loop loop;
  GameObject::Create("self")->AddComponent<SelfDestroyer>();
  loop.RunSeconds(0.5);
  EXPECT_EQ(SelfDestroyer::after, 0);
  EXPECT_EQ(loop.scenes().activeScene()->name(), "Other");
}

}  // namespace
