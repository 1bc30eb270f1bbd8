// Assets by address ("Assets/cms_ry58/tasks.json", "Assets/Resources_moved/UI/Shop.prefab"):
// load, instantiate a UI asset, release. No cache: every load is a new request, and whoever
// loads an asset releases it (pictures are shared instead, through render::LoadTexture). A
// failed load gives a missing (null) result, not an exception.
// The operations keep no state; the component is the one manager of the run. Main thread.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

// The raw bytes of a file asset (texts, and images stored as text assets).
struct TextAsset {
  std::string bytes;
  std::string address;
};

// How an asset type is made from a file's bytes; a type adds a specialisation with
//   static std::shared_ptr<T> FromBytes(std::string bytes, const std::string& address);
// returning null (after a log line) when the bytes are not that asset.
template <class T>
struct AssetTraits;

template <>
struct AssetTraits<TextAsset> {
  static std::shared_ptr<TextAsset> FromBytes(std::string bytes, const std::string& address) {
    return std::make_shared<TextAsset>(TextAsset{std::move(bytes), address});
  }
};

class AddressablesManager : public engine::Component {
 public:
  static inline engine::Ref<AddressablesManager> instance;

  // The asset at path, or null when it is missing or unreadable (logged). A token cancelled
  // before the load ends gives null at once and leaves nothing pending.
  template <class T>
  static engine::Task<std::shared_ptr<T>> Load(std::string path, engine::CancellationToken token = {}) {
    if (token.IsCancellationRequested()) co_return nullptr;
    // Named locals: g++ 12 destroys some temporaries of a co_await expression twice.
    auto load = engine::Assets::LoadBytes(path, token);
    std::optional<std::string> bytes = co_await std::move(load);
    if (!bytes || token.IsCancellationRequested()) co_return nullptr;
    co_return AssetTraits<T>::FromBytes(std::move(*bytes), path);
  }

  // A new instance of the UI asset at path, at the origin with no parent; null when no such
  // asset is registered (logged).
  static engine::Task<engine::GameObject*> InstantiateGameObject(std::string path);
  // Destroys an instance made by InstantiateGameObject; nothing for a missing object.
  static void ReleaseInstance(engine::Ref<engine::GameObject> instance);
  // Lets go of a loaded asset; nothing for a missing one. The caller's pointer stays as it was.
  template <class T>
  static void ReleaseAsset(const std::shared_ptr<T>& asset) {
    if constexpr (requires(T& t) { t.Release(); })
      if (asset) asset->Release();
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
