// Pictures by address, decoded once: see LoadTexture in Render.h.
#include <algorithm>
#include <list>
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

struct Kept {
  Key key;
  TexturePtr texture;
};

struct Cache {
  std::map<Key, std::weak_ptr<Texture>> held;
  std::map<Key, std::shared_ptr<Pending>> pending;
  std::list<Kept> kept;  // released, newest first
  int64_t keptBytes = 0;
  int64_t keepBudget = 0;
  int64_t decodes = 0;
};
// Never destroyed: holds may be dropped during exit, after statics are gone.
Cache& C() {
  static auto* cache = new Cache;
  return *cache;
}

void TrimKept() {
  auto& c = C();
  while (c.keptBytes > c.keepBudget && !c.kept.empty()) {
    c.keptBytes -= static_cast<int64_t>(c.kept.back().texture->bytes());
    c.kept.pop_back();
  }
}

TexturePtr Hold(const Key& key, TexturePtr owner);

TexturePtr Find(const Key& key) {
  auto& c = C();
  if (auto it = c.held.find(key); it != c.held.end())
    if (TexturePtr t = it->second.lock()) return t;
  for (auto it = c.kept.begin(); it != c.kept.end(); ++it) {
    if (it->key != key) continue;
    TexturePtr owner = std::move(it->texture);
    c.keptBytes -= static_cast<int64_t>(owner->bytes());
    c.kept.erase(it);
    return Hold(key, std::move(owner));
  }
  return nullptr;
}

// Hands out holds on owner: when the last goes, the entry goes and the texture is kept within
// the budget, else freed.
TexturePtr Hold(const Key& key, TexturePtr owner) {
  Texture* raw = owner.get();
  TexturePtr hold(raw, [key, owner = std::move(owner)](Texture*) mutable {
    auto& c = C();
    if (auto it = c.held.find(key); it != c.held.end() && it->second.expired()) c.held.erase(it);
    if (c.keepBudget > 0 && owner && static_cast<int64_t>(owner->bytes()) <= c.keepBudget) {
      c.keptBytes += static_cast<int64_t>(owner->bytes());
      c.kept.push_front({key, std::move(owner)});
      TrimKept();
    }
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

void SetTextureKeepBudget(int64_t bytes) {
  C().keepBudget = std::max<int64_t>(0, bytes);
  TrimKept();
}

TextureCacheStats GetTextureCacheStats() {
  auto& c = C();
  int held = 0;
  for (auto& [key, weak] : c.held) held += !weak.expired();
  return {held, static_cast<int>(c.pending.size()), c.decodes};
}

}  // namespace engine::render
