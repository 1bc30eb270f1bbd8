/*
 * Keeps sprites by name, some ready in SpriteList and some only as addresses in onDemand_. Find
 * and Prefetch both turn an address into a texture and end in Register, which moves the name from
 * the second map to the first. Find does this within the call, while Prefetch starts a coroutine
 * per name and lets the results arrive later.
 */
#include "core/ResourceSpite.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/task/Task.h"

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

void ResourceSpite::AddOnDemand(const std::string& name, std::string address) {
  // A name that already has a sprite keeps it; one still waiting gets the new address.
  if (SpriteList.count(name)) return;
  onDemand_[name] = std::move(address);
}

render::SpritePtr ResourceSpite::Register(const std::string& name, render::TexturePtr texture) {
  // The missing entry also tells a prefetch still loading this name that it has been served.
  onDemand_.erase(name);
  auto sprite = render::Sprite::Create(std::move(texture), {0.5f, 0.5f}, render::kPixelsPerUnit, name);
  SpriteList[name] = sprite;
  return sprite;
}

render::SpritePtr ResourceSpite::Find(const std::string& name) {
  if (auto it = SpriteList.find(name); it != SpriteList.end()) return it->second;
  auto it = onDemand_.find(name);
  if (it == onDemand_.end()) return nullptr;
  std::string address = it->second;
  // Asked for now: a prefetch that has decoded it already hands it over, else it is read here.
  render::TexturePtr texture = render::FindLoadedTexture(address, false);
  if (!texture) {
    auto bytes = Assets::ReadBytesNow(address);
    texture = bytes ? render::DecodeTexture(*bytes, address, false) : nullptr;
  }
  if (!texture) {
    Log::Warning("Avatar picture " + address + " is missing");
    // Dropped after one failure, so later calls return null without another read and Names stops
    // listing it.
    onDemand_.erase(name);
    return nullptr;
  }
  return Register(name, std::move(texture));
}

std::vector<std::string> ResourceSpite::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : SpriteList)
    if (sprite) names.push_back(name);
  for (const auto& [name, address] : onDemand_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void ResourceSpite::Prefetch() {
  for (const auto& [name, address] : onDemand_) {
    // Name and address go in as by-value parameters, which the coroutine keeps; references to the
    // loop's entry could dangle once Register erases it.
    Forget(
        [](Ref<ResourceSpite> self, std::string n, std::string a) -> Task<void> {
          auto load = render::LoadTexture(a, false, {});
          render::TexturePtr texture = co_await std::move(load);
          // After the wait the registry may be gone, the load may have failed, or Find may have
          // registered the name, and a second Register would replace that sprite.
          if (!self || !texture || !self->onDemand_.count(n)) co_return;
          self->Register(n, std::move(texture));
        }(Ref<ResourceSpite>(this), name, address),
        "prefetching " + name);
  }
}
