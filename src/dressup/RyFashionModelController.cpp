/*
 * Assembles a model from pooled slots, one clothing type per slot, and changes what the slots
 * wear. BuildRun creates the slots that start with an item, AddTypesRun adds empty ones for the
 * task's remaining types, and later calls find their slot by type id. The dress type "1" and the
 * pair "2" and "3" replace each other on screen: EquipDressSet shows one side and hides the other
 * without touching the items in the slots. Equips finish at different times, so the counters
 * dressTaps_ and dressTapApplied_ make the latest choice win.
 */
#include "dressup/RyFashionModelController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/Look.h"
#include "dressup/CenterAlignUIModel.h"
#include "dressup/DressupCommon.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::render;

namespace {
// A burst of sparkles each time the model fades in.
constexpr ParticleSettings kAppearSparkles{.rate = 90, .lifetime = 0.9f, .speedMin = 1.5f, .speedMax = 3.5f,
                                           .sizeStart = 0.28f, .sizeEnd = 0.04f,
                                           .colorStart = Color::Rgba8(255, 236, 170),
                                           .colorEnd = Color::Rgba8(255, 160, 200, 0), .spreadDegrees = 180,
                                           .loop = false, .duration = 0.35f, .playOnAwake = false};

// Null both for an unknown id and while there is no content.
RyType* TypeById(const std::string& id) {
  LoadingController* content = LoadingController::instances.get();
  if (!content) return nullptr;
  auto it = content->ryTypes.find(id);
  return it == content->ryTypes.end() ? nullptr : it->second;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

// Sends every object reference through the copy map, slots included, so that a copied model works
// on its own parts. The types in currentTypes are content records shared by all models and need no
// mapping.
void RyFashionModelController::RemapReferences(const CopyMap& map) {
  simplePoolController = map(simplePoolController);
  Pre_endGameAppearVFX = map(Pre_endGameAppearVFX);
  shadow = map(shadow);
  sortingGroup = map(sortingGroup);
  for (auto& s : ryFashionTypes) s = map(s);
}

// Two ids each stand for Bride and Bridesmaid; an unknown id counts as Bride.
ModelType RyFashionModelController::GetModelType(const std::string& model_id) {
  if (model_id == "1" || model_id == "5") return ModelType::Bride;
  if (model_id == "2" || model_id == "6") return ModelType::Bridesmaid;
  if (model_id == "4") return ModelType::Groom;
  if (model_id == "3") return ModelType::Mom;
  return ModelType::Bride;
}

void RyFashionModelController::InitBotModelId(const std::string& id) {
  modelId = id;
  modelType = GetModelType(id);
}

bool RyFashionModelController::HasCurrentType(const std::string& id) const {
  return std::any_of(currentTypes.begin(), currentTypes.end(), [&](const RyType* t) { return t && t->id == id; });
}

// Gives null after logging when the pool has no slot to offer; callers then go on without that
// slot. The slot is not yet in ryFashionTypes: adding it is the caller's task.
RyFashionType* RyFashionModelController::NewSlot(RyType* type, ModelState modelState) {
  SimplePoolController* pool = simplePoolController.get();
  GameObject* go = pool ? pool->CreateObjectPrefab() : nullptr;
  RyFashionType* slot = go ? go->GetComponent<RyFashionType>() : nullptr;
  if (!slot) {
    Log::Error("RyFashionModelController " + gameObject()->name() + ": the slot pool gives no slot");
    return nullptr;
  }
  go->SetParent(gameObject(), false);
  go->SetActive(true);
  slot->InitRyFashionType(type, this, modelState);
  return slot;
}

Task<void> RyFashionModelController::InitFashionModel(RyFashionModel* ryFashionModel,
                                                      std::vector<RyFashionItem*> rYFashionItems, bool isFade,
                                                      std::function<void()> initModelDone, ModelState) {
  return BuildRun(Ref<RyFashionModelController>(this), ryFashionModel, std::move(rYFashionItems), isFade,
                  std::move(initModelDone));
}

Task<void> RyFashionModelController::BuildRun(Ref<RyFashionModelController> self, RyFashionModel* model,
                                              std::vector<RyFashionItem*> items, bool isFade,
                                              std::function<void()> initModelDone) {
  if (!self) co_return;
  if (model && !model->id.empty()) self->InitBotModelId(model->id);
  // The task's items become slot defaults; the model's own defaults fill the types left open.
  std::vector<std::pair<RyFashionItem*, bool>> plan;
  for (RyFashionItem* item : items) plan.push_back({item, false});
  // Marks where the model's own defaults start. With 3 task items and 4 defaults it is 3, and
  // entries 3 to 6 are the defaults.
  size_t ownDefaultsFrom = plan.size();
  // These pointers lead into the model record and are used across several waits, so default_items
  // must not change while the build runs.
  for (size_t i = 0; model && i < model->default_items.size(); ++i)
    plan.push_back({&model->default_items[i], true});

  for (size_t i = 0; i < plan.size(); ++i) {
    RyFashionItem* item = plan[i].first;
    if (!self) co_return;
    if (!item) continue;
    // Only own defaults are tested. A default gives way to a task item or an earlier default of
    // its type, while two task items of one type get a slot each.
    if (i >= ownDefaultsFrom && self->HasCurrentType(item->type_id)) continue;
    RyType* type = TypeById(item->type_id);
    if (!type) {
      Log::Error("InitFashionModel: item " + item->id + " has the type \"" + item->type_id +
                 "\", which the content does not know; it is left out");
      continue;
    }
    RyFashionType* slot = self->NewSlot(type, ModelState::Normal);
    if (!slot) continue;
    Ref<RyFashionType> slotRef(slot);
    auto equip = slot->EquipRYFashionItem(item, {}, true, true, false, true);
    co_await std::move(equip);
    if (plan[i].second) co_await NextFrame();
    // Model or slot may be destroyed during the wait. The build then ends here, and initModelDone
    // is not called.
    if (!self || !slotRef) co_return;
    // Listed only after its item is on, so lookups by type do not find a slot that is still
    // loading.
    self->ryFashionTypes.push_back(slotRef);
    self->currentTypes.push_back(type);
  }
  if (!self) co_return;
  if (isFade)
    for (auto& s : self->ryFashionTypes)
      if (s) s->FadeRyFashiItem(0.5f, 0);
  // Runs after all slots exist, because the switch also has to hide those of "2" and "3". Without
  // a worn "1" no sprite is switched here.
  for (auto& s : self->ryFashionTypes)
    if (s && s->typeId() == "1" && s->currentItem) {
      self->isHasDress = true;
      self->EquipDressSet(true);
    }
  if (initModelDone) initModelDone();
}

void RyFashionModelController::InintFashionType(std::vector<std::string> requiesIds, ModelState modelState) {
  // The routine is started on this component, so an inactive model is reported and gets no slots.
  if (!isActiveAndEnabled()) {
    Log::Error("InintFashionType: the model " + gameObject()->name() + " is not active");
    return;
  }
  StartRoutine(AddTypesRun(Ref<RyFashionModelController>(this), std::move(requiesIds), modelState), "InintFashionType");
}

Task<void> RyFashionModelController::AddTypesRun(Ref<RyFashionModelController> self, std::vector<std::string> ids,
                                                 ModelState modelState) {
  for (const std::string& id : ids) {
    RyType* type = TypeById(id);
    if (!type) {
      Log::Error("InintFashionType: the task names the type \"" + id + "\", which the content does not know");
      continue;
    }
    // A type with children stands for those children, one without stands for itself. If the
    // children are "1", "2", "3" and "1" is already there, only "2" and "3" get slots.
    std::vector<std::string> family = type->children_id;
    if (family.empty()) family.push_back(type->id);
    for (const std::string& childId : family) {
      if (self->HasCurrentType(childId)) continue;
      RyType* child = TypeById(childId);
      if (!child) continue;
      // Recorded at once, so a type named twice, directly or through two parents, is added only
      // once.
      self->currentTypes.push_back(child);
      if (RyFashionType* slot = self->NewSlot(child, modelState)) self->ryFashionTypes.push_back(Ref<RyFashionType>(slot));
    }
  }
  co_await NextFrame();
}

// When several slots share a type, the earliest one in the list is taken.
RyFashionType* RyFashionModelController::FirstSlotOfType(const std::string& id) const {
  for (auto& s : ryFashionTypes)
    if (s && s->typeId() == id) return s.get();
  return nullptr;
}

// Drops a switch that a newer tap has overtaken. Tap 1 picks a "1", tap 2 a "2"; if tap 2 finishes
// first, dressTapApplied_ becomes 2, and the late call of tap 1 returns since 1 <= 2.
void RyFashionModelController::ApplyDressSet(uint64_t tap, bool isDressSet) {
  if (tap <= dressTapApplied_) return;
  dressTapApplied_ = tap;
  EquipDressSet(isDressSet);
}

void RyFashionModelController::InitRYFashionItem(RyFashionItem* item) {
  if (!item) return;
  RyFashionType* slot = FirstSlotOfType(item->type_id);
  if (!slot) return;
  if (slot->currentItem && slot->currentItem->id == item->id) return;
  std::function<void()> done;
  if (item->type_id == "1" || item->type_id == "2" || item->type_id == "3") {
    // The number is drawn at the tap, not when loading ends; that keeps the order of the taps. The
    // switch itself waits for the slot's done callback, so the present outfit is not hidden at the
    // tap.
    uint64_t tap = ++dressTaps_;
    bool dress = item->type_id == "1";
    Ref<RyFashionModelController> self(this);
    done = [self, tap, dress] {
      if (self) self->ApplyDressSet(tap, dress);
    };
  }
  Forget(slot->EquipRYFashionItem(item, std::move(done), false, false, false, true), "equip " + item->id);
}

void RyFashionModelController::UnEquipRYFashionItem(RyFashionItem* item) {
  if (!item) return;
  // Loops over a copy, so a take-off that changes the slot list cannot invalidate the iteration.
  for (auto& s : std::vector<Ref<RyFashionType>>(ryFashionTypes))
    if (s && s->typeId() == item->type_id) Forget(s->UnEquipRYFashionItem(true), "take off " + item->id);
}

Task<void> RyFashionModelController::EquipItems(std::vector<RyFashionItem*> _items, bool isDestroyOldTexute) {
  std::vector<Task<void>> equips;
  bool hasDress = false;
  for (auto& s : ryFashionTypes) {
    if (!s) continue;
    for (RyFashionItem* item : _items) {
      if (!item || item->type_id != s->typeId()) continue;
      // Counts only where a slot of type "1" exists. A set without such an item shows "2" and "3"
      // instead, even if a dress from before is still in its slot.
      hasDress = hasDress || item->type_id == "1";
      equips.push_back(dressup::StartNow(s->EquipRYFashionItem(item, {}, false, false, true, isDestroyOldTexute)));
    }
  }
  // A set replaces every earlier tap's switch.
  dressTapApplied_ = ++dressTaps_;
  // The switch comes before the wait, so the right side is already visible while the items load.
  EquipDressSet(hasDress);
  // All equips were collected first and are awaited together; the task ends when the last one is
  // done.
  co_await WhenAll(std::move(equips));
}

// Only enables or disables sprites, the front one and the back part alike, so that no back part
// stays behind a hidden item. currentItem stays set on the hidden side, and types other than "1",
// "2" and "3" are left alone.
void RyFashionModelController::EquipDressSet(bool isDressSet) {
  isHasDress = isDressSet;
  for (auto& s : ryFashionTypes) {
    if (!s) continue;
    const std::string& id = s->typeId();
    bool show;
    if (id == "1") show = isDressSet;
    else if (id == "2" || id == "3") show = !isDressSet;
    else continue;
    if (s->ryFashionTypeSprite) s->ryFashionTypeSprite->SetEnabled(show);
    if (s->ryFashionBackItem && s->ryFashionBackItem->backItemSpite) s->ryFashionBackItem->backItemSpite->SetEnabled(show);
  }
}

void RyFashionModelController::CheckAllItemIsUnlock() {
  for (auto& s : std::vector<Ref<RyFashionType>>(ryFashionTypes)) {
    if (!s || !s->currentItem) continue;
    // Kept in a local because the take-off may change the slot's currentItem.
    RyFashionItem* item = s->currentItem;
    if (item->IsWearable()) continue;
    UnEquipRYFashionItem(item);
    // Cleared at once and not left to the take-off task, so calls that follow directly no longer
    // count the unpaid item. The Ref is tested again as the take-off may have ended the slot.
    if (s) s->currentItem = nullptr;
  }
}

// Answers for the whole family of the id, not the id alone. If a slot's type lists the children
// "1", "2", "3", asking for "2" is true as soon as any of the three holds a wearable item, a
// default included. An id that no slot's type lists gives false.
bool RyFashionModelController::IsHasItem(const std::string& id) const {
  const RyFashionType* first = nullptr;
  for (auto& s : ryFashionTypes)
    if (s && s->ryType && Contains(s->ryType->children_id, id)) {
      first = s.get();
      break;
    }
  if (!first) return false;
  for (const std::string& childId : first->ryType->children_id)
    for (auto& s : ryFashionTypes)
      if (s && s->typeId() == childId && s->currentItem && s->currentItem->IsWearable()) return true;
  return false;
}

// Compares addresses, so another record with the same id does not match.
bool RyFashionModelController::CheckIsCurentItem(const RyFashionItem* item) const {
  if (!item) return false;
  return std::any_of(ryFashionTypes.begin(), ryFashionTypes.end(),
                     [&](const Ref<RyFashionType>& s) { return s && s->currentItem == item; });
}

// Leaves out slots that still wear their default and items without an id, so the result holds what
// was put on beyond the starting look.
std::vector<RyFashionItem*> RyFashionModelController::getCurrentItems() const {
  std::vector<RyFashionItem*> out;
  for (auto& s : ryFashionTypes)
    if (s && s->currentItem && s->currentItem != s->defaultItem && !s->currentItem->id.empty())
      out.push_back(s->currentItem);
  return out;
}

// Prefers the worn item, then the slot's default; null when the model has no slot of type "41".
RyFashionItem* RyFashionModelController::GetSkin() const {
  RyFashionType* skin = FirstSlotOfType("41");
  if (!skin) return nullptr;
  return skin->currentItem ? skin->currentItem : skin->defaultItem;
}

Vec2 RyFashionModelController::GetTypeDefaultPosition(const std::string& id) const {
  RyFashionType* slot = FirstSlotOfType(id);
  // A model without such a slot gives the origin, which a caller cannot tell from a real position
  // at 0, 0.
  if (!slot) return {0, 0};
  // Where the slot draws: the blush of "20" sits on the face, where hair effects belong.
  if (slot->ryFashionTypeSprite && slot->ryFashionTypeSprite->sprite) return slot->ryFashionTypeSprite->transform().position();
  return slot->transform().position();
}

void RyFashionModelController::SetItemVisableInmaks(const std::string& id) {
  for (auto& s : ryFashionTypes)
    if (s && s->typeId() == id) s->SetVisiableInsideMask();
}

void RyFashionModelController::SetItemNormalmask(const std::string& id) {
  for (auto& s : ryFashionTypes)
    if (s && s->typeId() == id) s->SetNormal();
}

void RyFashionModelController::SetInsideAllType() {
  for (auto& s : ryFashionTypes)
    if (s) s->SetVisiableInsideMask();
}

void RyFashionModelController::SetOutSideAllType() {
  for (auto& s : ryFashionTypes)
    if (s) s->SetVisiableOutsideMask();
}

// Starts the fades, shadow, sound and sparkles together and waits for none of them: fadeDone runs
// before this returns, not after the half second.
void RyFashionModelController::ShowFadeModel(std::function<void()> fadeDone) {
  for (auto& s : ryFashionTypes)
    if (s) s->FadeRyFashiItem(0.5f, 0);
  if (CenterAlignUIModel* sh = shadow.get()) {
    sh->SetShadow(*this);
    sh->ShowShadow();
  }
  look::PlaySfx(Configs::str_sfx_model_appear);
  if (ParticleEmitter* vfx = Pre_endGameAppearVFX.get()) {
    // Removes particles left from an earlier burst, so a quick repeat shows just the new one.
    vfx->Clear();
    vfx->Play();
  }
  if (fadeDone) fadeDone();
}

Task<void> RyFashionModelController::FadeToHiddenModel(float time) {
  for (auto& s : ryFashionTypes)
    if (s) s->FadeToHidden(time);
  if (CenterAlignUIModel* sh = shadow.get()) sh->FadeToHiden();
  // Seconds become whole milliseconds, so 0.5 waits 500. Nothing of the model is used after the
  // wait.
  co_await Delay(static_cast<int64_t>(time * 1000));
}

void RyFashionModelController::SetLayerName(const std::string& layerName) {
  for (auto& s : ryFashionTypes)
    if (s) s->SetLayerName(layerName);
}

void RyFashionModelController::SetClick() {
  for (auto& s : ryFashionTypes)
    if (s) s->SetInActiveColor();
  // Ends the tween of the opposite call first; on a quick press and release the two would
  // otherwise pull the scale both ways.
  Tweens::Kill(gameObject());
  Tweens::Scale(transform(), 0.69f, 0.15f);
}

void RyFashionModelController::SetNormalClick() {
  for (auto& s : ryFashionTypes)
    if (s) s->SetActiveColor();
  Tweens::Kill(gameObject());
  // 0.7 is the resting scale; SetClick goes just below it, to 0.69.
  Tweens::Scale(transform(), 0.7f, 0.15f);
}

// Moves the model sideways by an amount set for its type, so modelType has to be known first,
// through InitBotModelId. centerPos keeps the resulting position.
void RyFashionModelController::SetModelPositon() {
  float x = 0;
  switch (modelType) {
    case ModelType::Bride: x = 0.166f; break;
    case ModelType::Bridesmaid: x = 0.235f; break;
    case ModelType::Groom: x = 0.08f; break;
    case ModelType::Mom: x = 0.228f; break;
  }
  transform().SetLocalPosition({x, 0});
  transform().SetLocalZ(0);
  centerPos = transform().localPosition();
}

void RyFashionModelController::DestroyModel() {
  // DestroyType may affect the list, so the loop runs on a copy; both lists are emptied before the
  // object itself goes.
  for (auto& s : std::vector<Ref<RyFashionType>>(ryFashionTypes))
    if (s) s->DestroyType();
  ryFashionTypes.clear();
  currentTypes.clear();
  Destroy(gameObject());
}

// True only for a change from the default: the slot needs a default, and the worn item must be a
// different record with an id. getCurrentItems, by contrast, also accepts a slot without a
// default.
bool RyFashionModelController::IsTypeHasItem(const std::string& id) const {
  for (auto& s : ryFashionTypes)
    if (s && s->typeId() == id && s->currentItem && s->defaultItem && s->currentItem != s->defaultItem &&
        !s->currentItem->id.empty())
      return true;
  return false;
}

void RyFashionModelController::IsReadyForSubmit(const std::function<void(SubmitSTT)>& submitStt) const {
  auto has = [this](const char* t) { return IsTypeHasItem(t); };
  // After the tutorial "4" is required along with either "1" or both "2" and "3"; during it "4" is
  // not asked for.
  bool outfit = Configs::IsFinishTut ? (has("1") && has("4")) || (has("2") && has("3") && has("4"))
                                     : has("1") || (has("2") && has("3"));
  SubmitSTT result;
  // The outfit is judged first, so make-up cannot make up for missing clothes. After the tutorial
  // "1" and "20" give WearItem, "1" and "4" give NoMakeUp, and "1", "4" and "20" give Ready.
  if (!outfit) result = SubmitSTT::WearItem;
  else if (has("20") || has("21") || has("17") || has("16") || has("40")) result = SubmitSTT::Ready;
  else result = SubmitSTT::NoMakeUp;
  if (submitStt) submitStt(result);
}

// Every round but 1 uses the second list. Slots come back in the order of the ids, not of the
// model, and those that are missing or empty are skipped, so the result may be shorter than four.
std::vector<RyFashionType*> RyFashionModelController::GetItemToFakeScoring(int _round) const {
  static const std::vector<std::string> kFirst{"1", "2", "3", "4"}, kLater{"21", "23", "32", "29"};
  std::vector<RyFashionType*> out;
  for (const std::string& id : _round == 1 ? kFirst : kLater) {
    RyFashionType* slot = FirstSlotOfType(id);
    if (!slot || !slot->currentItem) continue;
    // An item without a type id counts only in slot "21".
    if (!slot->currentItem->type_id.empty() || id == "21") out.push_back(slot);
  }
  return out;
}

// Wires a model that has no slots yet: the pool only learns here how to make one, and NewSlot asks
// it later. Pool, shadow and effect are children of the root, so destroying the root takes them
// along.
GameObject* RyFashionModelController::Build(GameObject* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  auto* model = root->AddComponent<RyFashionModelController>();
  auto* group = root->AddComponent<SortingGroup>();
  model->sortingGroup = group;
  GameObject* poolObj = GameObject::Create("Pool", root);
  auto* pool = poolObj->AddComponent<SimplePoolController>();
  pool->obtancePrefab = [](GameObject* p) { return RyFashionType::Build(p); };
  model->simplePoolController = pool;
  model->shadow = CenterAlignUIModel::Build(root);
  // A burst of sparkles each time the model fades in.
  GameObject* vfxObj = GameObject::Create("AppearVFX", root);
  vfxObj->transform().SetLocalPosition({-0.2f, 0.5f});
  auto* vfx = vfxObj->AddComponent<ParticleEmitter>();
  vfx->Apply(kAppearSparkles);
  vfx->sortingOrder = 900;
  engine::ui::kit::LoadSpriteInto(vfx, std::string(look::kSprites) + "Particles/sparkle_white.png",
                                  [vfx](SpritePtr s) { vfx->sprite = std::move(s); });
  model->Pre_endGameAppearVFX = vfx;
  return root;
}
