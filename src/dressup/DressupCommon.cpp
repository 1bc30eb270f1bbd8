/*
 * Tests for the "Game" scene, with no active scene counting as false, and starts tasks whose end
 * can be awaited separately.
 */
#include "dressup/DressupCommon.h"

#include "engine/scene/Scene.h"

using namespace engine;

namespace dressup {

bool InGameScene() {
  Scene* s = Scenes().activeScene();
  return s && s->name() == "Game";
}

Task<void> StartNow(Task<void> task, std::string what) {
  CompletionSource<void> done;
  // The task and source are passed as arguments, not captured: the lambda object is gone after
  // this statement, while the coroutine keeps its parameters.
  Forget(
      [](Task<void> t, CompletionSource<void> d) -> Task<void> {
        try {
          co_await std::move(t);
          d.SetResult();
        } catch (...) {
          // Passes the failure to whoever awaits the returned task.
          d.SetException(std::current_exception());
        }
      }(std::move(task), done),
      std::move(what));
  return done.AsTask();
}

}  // namespace dressup
