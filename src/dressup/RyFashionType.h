// One clothing slot of a dressable model: the front picture over the model, a back picture
// behind it, and the mask a hairstyle casts on the hair ornaments. A slot shows its default
// item until something else is put on; the latest equip or take-off on a slot wins, because
// each one cancels the loads of the one before (front and back together) before it loads.
// An equip scores its item one frame after its pictures are set, on the "Game" scene only.
// Main thread.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/render/Render.h"
#include "engine/task/Task.h"

class RyFashionModelController;

// The mask mode a slot starts with, on its front and back pictures alike.
enum class ModelState { Normal = 0, Inside = 1, OutSide = 2 };

// The back picture of a slot, with its own texture cache, so that the front and the back each
// keep their own two newest textures.
class RyFashionBackItem : public DynamicLoading {
 public:
  engine::Ref<engine::render::SpriteRenderer> backItemSpite;

 protected:
  std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const engine::CopyMap& map) override { backItemSpite = map(backItemSpite); }
};

class RyFashionType : public DynamicLoading {
 public:
  // Scene data: the front picture, the back item, the mask and the highlight.
  engine::Ref<engine::render::SpriteRenderer> ryFashionTypeSprite;
  engine::Ref<RyFashionBackItem> ryFashionBackItem;
  engine::Ref<engine::render::SpriteMask> maskItem;
  engine::Ref<engine::render::ParticleEmitter> vfxHighlightItem;
  engine::Color activeColor = engine::Color::White();
  engine::Color inactiveColor = engine::Color::Rgba8(200, 200, 200);

  // Content records are shared for the whole run; the slot only points at them.
  RyType* ryType = nullptr;
  RyFashionItem* defaultItem = nullptr;
  RyFashionItem* currentItem = nullptr;
  engine::Ref<RyFashionModelController> ryFashionModelController;
  // This slot's own source (it hides the base's per-load one): one cancel drops the pending
  // front and back loads of the slot's latest request.
  std::optional<engine::CancellationSource> cancellationTokenSource;
  // Mask textures this slot made, oldest first; at most two are kept.
  std::vector<TexturePtr> tempMaskObjects;

  void InitRyFashionType(RyType* type, RyFashionModelController* owner, ModelState modelState);
  // Puts item on. currentItem is set at once; the rest waits for the pictures and is dropped
  // when a newer equip or take-off on this slot came first. getItemDone runs once the pictures
  // are set. Completes after the item is scored (one frame later).
  engine::Task<void> EquipRYFashionItem(RyFashionItem* item, std::function<void()> getItemDone = {},
                                        bool isFade = false, bool isDefaultIem = false, bool isTurnOffVFX = false,
                                        bool isDestroyOldTexute = true);
  // Back to the default look, only on an active slot wearing something that is not its default.
  engine::Task<void> UnEquipRYFashionItem(bool isDestroyOldTexute = true);

  // A mask picture from sprite: opaque black wherever the sprite is not fully transparent.
  SpritePtr LoadMask(const SpritePtr& sprite, bool isDestroyOldTexute);
  void AddMask(TexturePtr texture);
  void ClearMaskTextTure();  // drops the oldest mask texture
  void ClearAllMaskTexture();

  void SetVisiableInsideMask();
  void SetVisiableOutsideMask();
  void SetNormal();
  // Moves the front and back pictures to a sorting layer.
  void SetLayerName(const std::string& layer);
  void FadeToHidden(float time);
  void FadeRyFashiItem(float time, float delay);
  void SetActiveColor();
  void SetInActiveColor();
  // Cancels the slot's pending loads and starts a new source.
  void ResetTokenSource();
  void DestroyType();

  // The current item's score for the match's task and topic (0 for a default item).
  void CaculatorScore();
  // Wears a chosen item and draws it (a dress hidden by dress mode does not count).
  bool IsReadyItem() const;

  const std::string& typeId() const;
  // The slot's object with a front picture, a back item and a mask (the pool's template).
  static engine::GameObject* Build(engine::GameObject* parent);

  RyFashionType() = default;
  // A copy wears the same items and pictures; its loads are its own.
  RyFashionType(const RyFashionType& o);

 protected:
  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const engine::CopyMap& map) override;

 private:
  static engine::Task<void> EquipRun(engine::Ref<RyFashionType> self, RyFashionItem* item,
                                     std::function<void()> getItemDone, bool isFade, bool isDefaultIem,
                                     bool isTurnOffVFX, bool isDestroyOldTexute);
  static engine::Task<void> UnEquipRun(engine::Ref<RyFashionType> self, bool isDestroyOldTexute);
  // The front and back pictures; either is null when the slot lacks it.
  std::array<engine::render::SpriteRenderer*, 2> Renderers() const;
  void SetColors(engine::Color c);
  void TintTo(engine::Color c);
  void SetMaskInteraction(engine::render::MaskInteraction mode);
  void ApplyMaskOf(RyFashionItem* item, const SpritePtr& front, bool isDestroyOldTexute);
  void PlayEquipEffect(RyFashionItem* item);
};
