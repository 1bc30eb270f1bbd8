#include "core/ResourceSpite.h"

#include "engine/log/Log.h"

using namespace engine;

void ResourceSpite::Awake() {
  DontDestroyOnLoad(gameObject());
  if (!instances) instances = this;
}

void ResourceSpite::Start() {
  for (auto& sprite : spites) {
    if (!sprite) continue;
    if (!SpriteList.emplace(sprite->name, sprite).second) {
      Log::Error("ResourceSpite: two sprites are named \"" + sprite->name + "\"; the rest are not registered");
      return;
    }
  }
}
