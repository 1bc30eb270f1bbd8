// A dressable model: a stack of clothing slots (RyFashionType), one per clothing type, built
// from the task's and the model's default items. It puts items on and takes them off, keeps the
// dress mode (a worn dress hides types "2" and "3"), lets hair "32" mask the ornaments "19", and
// answers the queries of the catalogue, the submission and the final battle.
// Dress mode follows the order of the player's taps: a switch from an earlier equip whose
// pictures land after a later equip's is dropped (the earlier item is still worn and scored).
// The whole model sorts as one unit through its sorting group. Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "core/SimplePoolController.h"
#include "dressup/RyFashionType.h"
#include "engine/render/Render.h"
#include "engine/task/Task.h"

class CenterAlignUIModel;

// The answer of the submission test; the test gives only Ready, NoMakeUp and WearItem.
enum class SubmitSTT { ItemNotUnlock = 0, Ready = 1, NoMakeUp = 2, WearItem = 3 };

class RyFashionModelController : public DynamicLoading {
 public:
  // Scene data.
  engine::Ref<SimplePoolController> simplePoolController;
  engine::Ref<engine::render::ParticleEmitter> Pre_endGameAppearVFX;
  engine::Ref<CenterAlignUIModel> shadow;
  engine::Ref<engine::render::SortingGroup> sortingGroup;

  ModelType modelType = ModelType::Bride;
  std::string modelId;
  // The slots in creation order; every query walks this order.
  std::vector<engine::Ref<RyFashionType>> ryFashionTypes;
  std::vector<RyType*> currentTypes;
  bool isHasDress = false;
  engine::Vec2 centerPos{0, 0};

  // Builds the slots: the given items first (as slot defaults), then the model's own default
  // items for the types still open, each slot awaited before the next. `state` is not used.
  engine::Task<void> InitFashionModel(RyFashionModel* ryFashionModel, std::vector<RyFashionItem*> rYFashionItems,
                                      bool isFade, std::function<void()> initModelDone, ModelState state);
  // Adds empty slots for the task's types and their child types (in one routine step).
  void InintFashionType(std::vector<std::string> requiesIds, ModelState modelState);

  // The player's tap: puts the item on in its type's slot (nothing when it is worn already).
  void InitRYFashionItem(RyFashionItem* rYFashionItem);
  // Takes off whatever the item's type slots wear.
  void UnEquipRYFashionItem(RyFashionItem* rYFashionItem);
  engine::Task<void> EquipItems(std::vector<RyFashionItem*> _items, bool isDestroyOldTexute);
  void EquipDressSet(bool isDressSet);
  // Takes off every worn item that is neither free, owned nor rented.
  void CheckAllItemIsUnlock();

  bool IsHasItem(const std::string& id) const;
  bool CheckIsCurentItem(const RyFashionItem* rYFashionItem) const;
  std::vector<RyFashionItem*> getCurrentItems() const;
  RyFashionItem* GetSkin() const;
  // Where the first slot of that type draws, in world units; (0, 0) when there is none.
  engine::Vec2 GetTypeDefaultPosition(const std::string& id) const;
  // The first slot of that type, or null.
  RyFashionType* FirstSlotOfType(const std::string& id) const;

  void SetItemVisableInmaks(const std::string& id);
  void SetItemNormalmask(const std::string& id);
  void SetInsideAllType();
  void SetOutSideAllType();

  void ShowFadeModel(std::function<void()> fadeDone = {});
  engine::Task<void> FadeToHiddenModel(float time);
  void SetLayerName(const std::string& layerName);
  void SetClick();
  void SetNormalClick();

  void SetModelPositon();
  void InitBotModelId(const std::string& id);
  static ModelType GetModelType(const std::string& model_id);
  void DestroyModel();

  // Scoring and submission.
  bool IsTypeHasItem(const std::string& id) const;
  void IsReadyForSubmit(const std::function<void(SubmitSTT)>& submitStt) const;
  std::vector<RyFashionType*> GetItemToFakeScoring(int _round) const;

  // The model's object: pool of slots, sorting group, shadow and appear effect.
  static engine::GameObject* Build(engine::GameObject* parent, const std::string& name = "Model");

 protected:
  // A copy (the final battle's) is the same look: its slots wear the same items and pictures.
  std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const engine::CopyMap& map) override;

 private:
  static engine::Task<void> BuildRun(engine::Ref<RyFashionModelController> self, RyFashionModel* model,
                                     std::vector<RyFashionItem*> items, bool isFade,
                                     std::function<void()> initModelDone);
  static engine::Task<void> AddTypesRun(engine::Ref<RyFashionModelController> self, std::vector<std::string> ids,
                                        ModelState modelState);
  RyFashionType* NewSlot(RyType* type, ModelState modelState);
  bool HasCurrentType(const std::string& id) const;
  // Applies a dress-mode switch unless a later tap's switch was applied already.
  void ApplyDressSet(uint64_t tap, bool isDressSet);

  uint64_t dressTaps_ = 0;         // dress-mode switches asked for, in tap order
  uint64_t dressTapApplied_ = 0;   // the latest one applied
};
