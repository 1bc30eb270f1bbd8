/*
 * Loads content text, sprites and UI prefabs, and turns the position texts of clothing items into
 * world positions. Both sprite loaders go through StartSpriteLoad into the coroutine
 * LoadSpriteRun, which holds the component by Ref because it may be destroyed while the picture
 * loads. Textures of content sprites are kept in tempObjects until they are pushed out, cleared or
 * the component is destroyed. Sprite failures are logged and give null, while the text and prefab
 * loaders throw.
 */
#include "core/DynamicLoading.h"

#include <algorithm>

#include "core/AddressablesManager.h"
#include "core/RYData.h"
#include "core/ResourceSpite.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

using namespace engine;
using engine::render::Sprite;

Task<std::string> DynamicLoading::LoadJsonAsync(std::string filename) {
  auto load = AddressablesManager::Load<TextAsset>(filename);
  std::shared_ptr<TextAsset> asset = co_await std::move(load);
  if (!asset) throw std::runtime_error("cannot read the content file " + filename);
  std::string text = std::move(asset->bytes);
  // Drops a UTF-8 byte order mark, which would otherwise stand before the first character of the
  // JSON.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  AddressablesManager::ReleaseAsset(asset);
  co_return text;
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadSpriteAsync(std::string fileName,
                                                                std::function<void(SpritePtr)> onLoadDone,
                                                                bool isDestroyOldTexute, CancellationToken token,
                                                                bool readable) {
  // Built before fileName is moved into the load below. The short name goes along as well, because
  // it becomes the sprite's name.
  std::string address = kContentFolder + fileName;
  return StartSpriteLoad({std::move(address), std::move(fileName), true, readable, isDestroyOldTexute, std::move(onLoadDone)},
                         std::move(token));
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadLocalSpriteAsync(std::string fileName, std::function<void(SpritePtr)>,
                                                                     bool, CancellationToken token, bool readable) {
  std::string address = fileName;
  // A local picture brings its full address, gets a centred pivot and is not kept in tempObjects.
  return StartSpriteLoad({std::move(address), std::move(fileName), false, readable, false, {}}, std::move(token));
}

Task<DynamicLoading::SpritePtr> DynamicLoading::StartSpriteLoad(SpriteLoad load, CancellationToken token) {
  CancellationSource source;
  // Holds the source of the latest load only. Earlier loads still stop with the component, because
  // each one is also linked to lifetime_.
  cancellationTokenSource = source;
  return LoadSpriteRun(Ref<DynamicLoading>(this), std::move(load), source, {lifetime_.Token(), std::move(token)});
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadSpriteRun(Ref<DynamicLoading> self, SpriteLoad load,
                                                              CancellationSource source,
                                                              std::vector<CancellationToken> links) {
  // Linked only while the load runs, so a component that loads again and again gathers no links.
  struct Linked {
    std::vector<std::pair<CancellationToken, int>> ids;
    ~Linked() {
      for (auto& [t, id] : ids) t.Unregister(id);
    }
  } linked;
  // Either token, the component's lifetime or the caller's, cancels this load's own source, so the
  // code below has one token to check.
  for (auto& t : links) linked.ids.emplace_back(t, t.Register([source]() mutable { source.Cancel(); }));
  CancellationToken token = source.Token();
  const std::string what = load.content ? "LoadSpriteAsync" : "LoadLocalSpriteAsync";
  if (!self || token.IsCancellationRequested()) co_return nullptr;
  try {
    auto get = render::LoadTexture(load.address, load.readable, token);
    TexturePtr texture = co_await std::move(get);
    // Gone or cancelled meanwhile: the hold goes with this frame, unseen.
    if (!self || token.IsCancellationRequested()) co_return nullptr;
    if (!texture) {
      Log::Error(what + ": no picture at " + load.address + " (missing, or not a PNG or JPEG image)");
      co_return nullptr;
    }
    Vec2 pivot = load.content ? self->pivot : Vec2{0.5f, 0.5f};
    SpritePtr sprite = Sprite::Create(texture, pivot, render::kPixelsPerUnit, load.fileName);
    if (!load.content) co_return sprite;
    if (load.onLoadDone) load.onLoadDone(sprite);
    if (!self) co_return sprite;  // the callback destroyed it: nothing to keep
    auto& kept = self->tempObjects;
    // With the flag set, about the last two textures stay: [A, B] and a new C become [B, C]. The
    // oldest goes before the duplicate check, so loading A again gives [B, A]. Without the flag
    // the list grows until it is cleared.
    if (load.isDestroyOldTexute && kept.size() > 1) kept.erase(kept.begin());
    if (std::find(kept.begin(), kept.end(), texture) == kept.end()) kept.push_back(texture);
    co_return sprite;
  } catch (const std::exception& e) {
    // Also catches what onLoadDone throws; the texture is then not kept and the caller gets null.
    Log::Error(what + " " + load.address + ": " + e.what());
  }
  co_return nullptr;
}

Task<void> DynamicLoading::LoadResourceUI(std::string name) {
  std::string address = "Assets/Resources_moved/UI/" + name + ".prefab";
  auto instantiate = AddressablesManager::InstantiateGameObject(address);
  GameObject* go = co_await std::move(instantiate);
  if (!go) throw std::runtime_error("cannot instantiate the UI asset " + address);
}

DynamicLoading::SpritePtr DynamicLoading::GetResourceSprite(const std::string& name) {
  ResourceSpite* registry = ResourceSpite::instances.get();
  if (!registry) {
    Log::Error("GetResourceSprite " + name + ": no sprite registry");
    return nullptr;
  }
  if (auto it = registry->SpriteList.find(name); it != registry->SpriteList.end()) return it->second;
  if (SpritePtr sprite = registry->Find(name)) return sprite;
  Log::Error("GetResourceSprite: no sprite named \"" + name + "\"; showing avatar_1");
  if (SpritePtr sprite = registry->Find("avatar_1")) return sprite;
  Log::Error("GetResourceSprite: no sprite named \"avatar_1\" either");
  return nullptr;
}

Vec2 DynamicLoading::GetPosition(RyFashionItem& item, const RyType& type) {
  // Accepts a decimal comma by rewriting the item itself, so "375,5" stays "375.5" in the record
  // afterwards.
  std::replace(item.pos_x.begin(), item.pos_x.end(), ',', '.');
  std::replace(item.pos_y.begin(), item.pos_y.end(), ',', '.');
  float x = -1000, y = -1000;
  auto px = json::ParseFloat(item.pos_x);
  auto py = json::ParseFloat(item.pos_y);
  // An unreadable pos_x leaves both values at -1000, even when pos_y is fine. Unscaled, that ends
  // up at (-13.75, 16.67).
  if (!px) {
    Log::Error("Position Wrong,Items :" + item.id + " pos_x \"" + item.pos_x + "\" is not a number");
  } else {
    x = *px;
    if (py) y = *py;
    else Log::Error("Position Wrong,Items :" + item.id + " pos_y \"" + item.pos_y + "\" is not a number");
  }
  if (type.isScale) {
    x *= 0.25f;
    y *= 0.25f;
  }
  // The point (375, 667) becomes the world origin, 100 pixels make one unit and y is flipped:
  // (475, 567) gives (1, 1). For a scaled type the quarter is taken first, so (1500, 2668) gives
  // (0, 0).
  return {(x - 375) / 100, (667 - y) / 100};
}

void DynamicLoading::ClearAllCacheTexture() { tempObjects.clear(); }

void DynamicLoading::OnDestroy() {
  if (cancellationTokenSource) {
    cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
  }
  // Reaches the loads whose source was replaced by a later one. Cancelling comes before the
  // textures are dropped, and a load that resumes later sees the cancelled token and returns null
  // without touching tempObjects.
  lifetime_.Cancel();
  ClearAllCacheTexture();
}
