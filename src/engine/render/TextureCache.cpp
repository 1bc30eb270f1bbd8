// Pictures by address, decoded once: see LoadTexture in Render.h.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Render.h"

namespace engine::render {

namespace {
struct Key {
  std::string address;
  bool readable = false;
  auto operator<=>(const Key&) const = default;
};

// One load waiting for a shared decode.
struct Waiter {
  CompletionSource<TexturePtr> done;
};

// A read and decode under way, shared by every load of its key that waits for it.
struct Pending {
  CancellationSource stop;
  std::vector<std::shared_ptr<Waiter>> waiters;

  // A waiter that gives up; the last one stops the work.
  void Leave(const std::shared_ptr<Waiter>& w) {
    auto it = std::find(waiters.begin(), waiters.end(), w);
    if (it == waiters.end()) return;
    waiters.erase(it);
    if (waiters.empty()) stop.Cancel();
  }
};

struct Cache {
  std::map<Key, std::weak_ptr<Texture>> held;
  std::map<Key, std::shared_ptr<Pending>> pending;
  int64_t decodes = 0;
};
// Never destroyed: holds may be dropped during exit, after statics are gone.
Cache& C() {
  static auto* cache = new Cache;
  return *cache;
}

TexturePtr Find(const Key& key) {
  auto& held = C().held;
  auto it = held.find(key);
  return it == held.end() ? nullptr : it->second.lock();
}

// Hands out holds on owner: when the last goes, the entry goes and the texture is freed.
TexturePtr Hold(const Key& key, TexturePtr owner) {
  Texture* raw = owner.get();
  TexturePtr hold(raw, [key, owner = std::move(owner)](Texture*) mutable {
    auto& held = C().held;
    if (auto it = held.find(key); it != held.end() && it->second.expired()) held.erase(it);
    owner.reset();
  });
  C().held[key] = hold;
  return hold;
}

Task<void> Produce(Key key, std::shared_ptr<Pending> pending) {
  // However this ends (done, stopped, or the loop torn down), the key is free again.
  struct Release {
    Key key;
    std::shared_ptr<Pending> pending;
    ~Release() {
      auto& map = C().pending;
      if (auto it = map.find(key); it != map.end() && it->second == pending) map.erase(it);
    }
  } release{key, pending};
  CancellationToken stop = pending->stop.Token();
  auto load = Assets::LoadBytes(key.address, stop);
  std::optional<std::string> bytes = co_await std::move(load);
  TexturePtr texture;
  if (bytes && !stop.IsCancellationRequested()) {
    ++C().decodes;
    auto decode = DecodeTextureAsync(std::move(*bytes), key.address, key.readable, stop);
    TexturePtr decoded = co_await std::move(decode);
    if (decoded && !stop.IsCancellationRequested()) texture = Hold(key, std::move(decoded));
  }
  // Loads that start from here on find the texture itself.
  auto& map = C().pending;
  if (auto it = map.find(key); it != map.end() && it->second == pending) map.erase(it);
  auto waiters = std::move(pending->waiters);
  pending->waiters.clear();
  for (auto& w : waiters) w->done.SetResult(texture);
}
}  // namespace

Task<TexturePtr> LoadTexture(std::string address, bool readable, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return nullptr;
  Key key{std::move(address), readable};
  if (TexturePtr t = Find(key)) co_return t;
  auto& map = C().pending;
  std::shared_ptr<Pending> pending;
  bool first = false;
  if (auto it = map.find(key); it != map.end()) {
    pending = it->second;
  } else {
    pending = std::make_shared<Pending>();
    map[key] = pending;
    first = true;
  }
  auto waiter = std::make_shared<Waiter>();
  pending->waiters.push_back(waiter);
  // Registered before the work starts: a load that fails at once still finds its waiter.
  if (first) Forget(Produce(key, pending), "loading " + key.address);
  std::weak_ptr<Pending> weak = pending;
  int id = token.Register([weak, waiter] {
    if (auto p = weak.lock()) p->Leave(waiter);
    waiter->done.SetResult(nullptr);
  });
  // A load given up without an answer (its task destroyed) leaves the shared work too.
  struct Leave {
    CancellationToken token;
    int id;
    std::weak_ptr<Pending> pending;
    std::shared_ptr<Waiter> waiter;
    ~Leave() {
      token.Unregister(id);
      if (auto p = pending.lock(); p && !waiter->done.IsDone()) p->Leave(waiter);
    }
  } leave{token, id, weak, waiter};
  pending.reset();
  TexturePtr texture = co_await waiter->done.Wait();
  if (token.IsCancellationRequested()) co_return nullptr;
  co_return texture;
}

TexturePtr FindLoadedTexture(const std::string& address, bool readable) { return Find(Key{address, readable}); }

TextureCacheStats GetTextureCacheStats() {
  auto& c = C();
  int held = 0;
  for (auto& [key, weak] : c.held) held += !weak.expired();
  return {held, static_cast<int>(c.pending.size()), c.decodes};
}

}  // namespace engine::render
