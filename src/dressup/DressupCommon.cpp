#include "dressup/DressupCommon.h"

#include "core/CoreHooks.h"
#include "core/CoreUi.h"
#include "core/SoundController.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace dressup {

void PlaySfx(const std::string& name) {
  if (CoreHooks::playSound) CoreHooks::playSound(name);
}

bool InGameScene() {
  Scene* s = Scenes().activeScene();
  return s && s->name() == "Game";
}

Task<void> StartNow(Task<void> task, std::string what) {
  CompletionSource<void> done;
  Forget(
      [](Task<void> t, CompletionSource<void> d) -> Task<void> {
        try {
          co_await std::move(t);
          d.SetResult();
        } catch (...) {
          d.SetException(std::current_exception());
        }
      }(std::move(task), done),
      std::move(what));
  return done.AsTask();
}

void LoadPackSprite(Ref<Object> owner, std::string address, std::function<void(render::SpritePtr)> set) {
  Forget(
      [](Ref<Object> o, std::string a, std::function<void(render::SpritePtr)> fn) -> Task<void> {
        auto load = coreui::LoadSprite(a);
        render::SpritePtr sprite = co_await std::move(load);
        if (o && sprite && fn) fn(sprite);
      }(std::move(owner), std::move(address), std::move(set)),
      "picture");
}

}  // namespace dressup
