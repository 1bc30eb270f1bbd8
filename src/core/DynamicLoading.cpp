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
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  AddressablesManager::ReleaseAsset(asset);
  co_return text;
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadSpriteAsync(std::string fileName,
                                                                std::function<void(SpritePtr)> onLoadDone,
                                                                bool isDestroyOldTexute) {
  cancellationTokenSource = CancellationSource::CreateLinked({lifetime_.Token()});
  return LoadSpriteRun(Ref<DynamicLoading>(this), std::move(fileName), cancellationTokenSource->Token(),
                       std::move(onLoadDone), isDestroyOldTexute);
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadSpriteRun(Ref<DynamicLoading> self, std::string fileName,
                                                              CancellationToken token,
                                                              std::function<void(SpritePtr)> onLoadDone,
                                                              bool isDestroyOldTexute) {
  std::string address = kContentFolder + fileName;
  try {
    auto load = AddressablesManager::Load<TextAsset>(address, token);
    std::shared_ptr<TextAsset> asset = co_await std::move(load);
    if (!asset || !self) co_return nullptr;
    auto decode = render::DecodeTextureAsync(std::move(asset->bytes), fileName, false);
    TexturePtr texture = co_await std::move(decode);
    // Gone while decoding: the texture dies with this frame, unseen.
    if (!self || token.IsCancellationRequested()) co_return nullptr;
    if (!texture) {
      Log::Error("LoadSpriteAsync: " + address + " is not a PNG or JPEG image");
      co_return nullptr;
    }
    SpritePtr sprite = Sprite::Create(texture, self->pivot, render::kPixelsPerUnit, fileName);
    if (onLoadDone) onLoadDone(sprite);
    if (!self) co_return sprite;  // the callback destroyed it: nothing to keep
    auto& kept = self->tempObjects;
    if (isDestroyOldTexute && kept.size() > 1) kept.erase(kept.begin());
    if (std::find(kept.begin(), kept.end(), texture) == kept.end()) kept.push_back(texture);
    AddressablesManager::ReleaseAsset(asset);
    co_return sprite;
  } catch (const std::exception& e) {
    Log::Error("LoadSpriteAsync " + address + ": " + e.what());
  }
  co_return nullptr;
}

Task<DynamicLoading::SpritePtr> DynamicLoading::LoadLocalSpriteAsync(std::string fileName,
                                                                     std::function<void(SpritePtr)>, bool) {
  cancellationTokenSource = CancellationSource::CreateLinked({lifetime_.Token()});
  CancellationToken token = cancellationTokenSource->Token();
  try {
    auto load = AddressablesManager::Load<TextAsset>(fileName, token);
    std::shared_ptr<TextAsset> asset = co_await std::move(load);
    if (!asset) co_return nullptr;
    auto decode = render::DecodeTextureAsync(std::move(asset->bytes), fileName, false);
    TexturePtr texture = co_await std::move(decode);
    if (!texture || token.IsCancellationRequested()) {
      if (!texture) Log::Error("LoadLocalSpriteAsync: " + fileName + " is not a PNG or JPEG image");
      co_return nullptr;
    }
    co_return Sprite::Create(texture, Vec2{0.5f, 0.5f}, render::kPixelsPerUnit, fileName);
  } catch (const std::exception& e) {
    Log::Error("LoadLocalSpriteAsync " + fileName + ": " + e.what());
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
  auto& list = registry->SpriteList;
  if (auto it = list.find(name); it != list.end()) return it->second;
  Log::Error("GetResourceSprite: no sprite named \"" + name + "\"; showing avatar_1");
  if (auto it = list.find("avatar_1"); it != list.end()) return it->second;
  Log::Error("GetResourceSprite: no sprite named \"avatar_1\" either");
  return nullptr;
}

Vec2 DynamicLoading::GetPosition(RyFashionItem& item, const RyType& type) {
  std::replace(item.pos_x.begin(), item.pos_x.end(), ',', '.');
  std::replace(item.pos_y.begin(), item.pos_y.end(), ',', '.');
  float x = -1000, y = -1000;
  auto px = json::ParseFloat(item.pos_x);
  auto py = json::ParseFloat(item.pos_y);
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
  return {(x - 375) / 100, (667 - y) / 100};
}

void DynamicLoading::ClearAllCacheTexture() { tempObjects.clear(); }

void DynamicLoading::OnDestroy() {
  if (cancellationTokenSource) {
    cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
  }
  lifetime_.Cancel();
  ClearAllCacheTexture();
}
