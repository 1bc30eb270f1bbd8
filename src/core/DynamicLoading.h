// The base of most screen components: JSON text by address, sprites from the content folder's
// image files, packed sprites, UI assets by name, the shared sprite registry and content
// coordinates. Pictures come from the engine's shared texture cache, so a picture shown by
// several components is decoded once; a component holds the textures its loads gave it and
// lets go of them when it is destroyed (the last holder's release frees a texture).
// Destruction also cancels every load still pending, and a load that ends after it drops its
// texture instead of touching the component. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

struct RyFashionItem;
struct RyType;

class DynamicLoading : public engine::Component {
 public:
  using SpritePtr = engine::render::SpritePtr;
  using TexturePtr = engine::render::TexturePtr;

  static constexpr const char* kContentFolder = "Assets/cms_ry58/";

  DynamicLoading() = default;

  // The source of the newest load; empty until the first load.
  std::optional<engine::CancellationSource> cancellationTokenSource;
  // Holds on the textures LoadSpriteAsync gave, oldest first.
  std::vector<TexturePtr> tempObjects;
  engine::Vec2 pivot{0.5f, 0.5f};

  // The UTF-8 text at the full address. A missing or unreadable file faults the task.
  static engine::Task<std::string> LoadJsonAsync(std::string filename);
  // A sprite from the image file kContentFolder + fileName (PNG or JPEG bytes); null (logged)
  // when the file is missing or not an image, or the component went away. onLoadDone gets the
  // sprite first; with isDestroyOldTexute the oldest of more than one kept texture goes.
  // token: the caller's own cancellation, on top of the component's lifetime; a cancelled load
  // gives null, holds nothing and calls nothing. readable: the texture keeps pixels the CPU can
  // read (masks, alpha hit tests); other loads of the address share a texture without them.
  engine::Task<SpritePtr> LoadSpriteAsync(std::string fileName, std::function<void(SpritePtr)> onLoadDone = {},
                                          bool isDestroyOldTexute = false, engine::CancellationToken token = {},
                                          bool readable = false);
  // A sprite from the image at the full address; null (logged) on failure. The callback and the
  // flag are not used, and the texture is not kept in tempObjects: the sprite is the hold.
  engine::Task<SpritePtr> LoadLocalSpriteAsync(std::string fileName, std::function<void(SpritePtr)> onLoadDone = {},
                                               bool isDestroyOldTexute = false, engine::CancellationToken token = {},
                                               bool readable = false);
  // Instantiates "Assets/Resources_moved/UI/" + name + ".prefab" at the origin; an unknown UI
  // asset faults the task. Whoever closes the instance releases it.
  static engine::Task<void> LoadResourceUI(std::string name);
  // The registered sprite of that name; a name the registry lacks is logged and answered with
  // "avatar_1" (a damaged saved avatar number must not break a screen). Null without a registry.
  static SpritePtr GetResourceSprite(const std::string& name);
  // Content pixels (750 x 1334 frame, y down) to world units around the frame's centre.
  // Rewrites decimal commas in the item's pos_x/pos_y; an unreadable x gives (-1000, -1000)
  // in content pixels, an unreadable y only y = -1000.
  static engine::Vec2 GetPosition(RyFashionItem& item, const RyType& type);
  void ClearAllCacheTexture();

 protected:
  // Derived components that override this must call it.
  void OnDestroy() override;
  // A copy (Instantiate) holds the same pictures and starts with no load and a lifetime of its own.
  DynamicLoading(const DynamicLoading& o) : engine::Component(o), tempObjects(o.tempObjects), pivot(o.pivot) {}

 private:
  struct SpriteLoad {
    std::string address, fileName;
    bool content = true;  // from the content folder: called back and kept in tempObjects
    bool readable = false;
    bool isDestroyOldTexute = false;
    std::function<void(SpritePtr)> onLoadDone;
  };
  // Starts a load with a fresh source, cancelled by the component's lifetime or the caller's token.
  engine::Task<SpritePtr> StartSpriteLoad(SpriteLoad load, engine::CancellationToken token);
  static engine::Task<SpritePtr> LoadSpriteRun(engine::Ref<DynamicLoading> self, SpriteLoad load,
                                              engine::CancellationSource source,
                                              std::vector<engine::CancellationToken> links);
  // Cancelled at destruction; every load's source is linked to it.
  engine::CancellationSource lifetime_;
};
