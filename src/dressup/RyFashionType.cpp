/*
 * Puts items on and takes them off one slot of the model, loads their pictures, keeps the hair
 * mask in step and scores what is worn. InitRyFashionType ties the slot to its content type first;
 * without it a picture is set but not positioned. An equip or a take-off changes currentItem at
 * once, replaces the cancellation source, and then waits for its loads as a coroutine. After the
 * loads it checks the Ref and the token before it touches the slot, so a destroyed slot or an
 * outdated request ends quietly.
 */
#include "dressup/RyFashionType.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/FactorTypesController.h"
#include "dressup/ConfettiController.h"
#include "dressup/DressupCommon.h"
#include "dressup/DressupLoader.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::render;

namespace {
// Content numbers are decimal texts; a field that is empty or not a number parses as nothing.
std::optional<float> Decimal(const std::string& text) { return json::ParseFloat(text); }

int IntOr(const std::string& text, int fallback) {
  auto v = json::ParseInt(text);
  return v ? static_cast<int>(*v) : fallback;
}

bool HasHeadBack(const RyFashionItem& item) { return item.thumb_top.find("item/item_head.png") != std::string::npos; }
}  // namespace

// The source is not copied: the copy gets a fresh one, and only if o had one, so cancelling the
// loads of one slot leaves the other's alone. The mask list is copied, so both slots refer to the
// same textures until each drops them.
RyFashionType::RyFashionType(const RyFashionType& o)
    : DynamicLoading(o),
      ryFashionTypeSprite(o.ryFashionTypeSprite),
      ryFashionBackItem(o.ryFashionBackItem),
      maskItem(o.maskItem),
      vfxHighlightItem(o.vfxHighlightItem),
      activeColor(o.activeColor),
      inactiveColor(o.inactiveColor),
      ryType(o.ryType),
      defaultItem(o.defaultItem),
      currentItem(o.currentItem),
      ryFashionModelController(o.ryFashionModelController),
      cancellationTokenSource(o.cancellationTokenSource ? std::optional<CancellationSource>(std::in_place) : std::nullopt),
      tempMaskObjects(o.tempMaskObjects) {}

// ryType, defaultItem and currentItem are not mapped: they are plain pointers to shared records,
// not to objects of the copied tree.
void RyFashionType::RemapReferences(const CopyMap& map) {
  ryFashionTypeSprite = map(ryFashionTypeSprite);
  ryFashionBackItem = map(ryFashionBackItem);
  maskItem = map(maskItem);
  vfxHighlightItem = map(vfxHighlightItem);
  ryFashionModelController = map(ryFashionModelController);
}

const std::string& RyFashionType::typeId() const {
  static const std::string kNone;
  return ryType ? ryType->id : kNone;
}

void RyFashionType::InitRyFashionType(RyType* type, RyFashionModelController* owner, ModelState modelState) {
  if (!cancellationTokenSource) cancellationTokenSource.emplace();
  ryFashionModelController = owner;
  ryType = type;
  if (!type) return;
  int layer = IntOr(type->order_layer, 0);
  if (SpriteRenderer* front = ryFashionTypeSprite.get()) front->sortingOrder = layer;
  gameObject()->SetName(type->name);
  bool small = type->category == "make_up" || type->category == "style" || type->name == "Earrings" ||
               type->name == "Necklace";
  type->isScale = small;
  transform().SetLocalScale(small ? Vec2{0.25f, 0.25f} : Vec2{1, 1});
  // Every back picture lies behind every front picture.
  if (ryFashionBackItem && ryFashionBackItem->backItemSpite) ryFashionBackItem->backItemSpite->sortingOrder = -layer;
  switch (modelState) {
    case ModelState::Normal: SetNormal(); break;
    case ModelState::Inside: SetVisiableInsideMask(); break;
    case ModelState::OutSide: SetVisiableOutsideMask(); break;
  }
}

// The work runs in a static coroutine that holds a Ref instead of this, because the slot may be
// destroyed while the loads are pending.
Task<void> RyFashionType::EquipRYFashionItem(RyFashionItem* item, std::function<void()> getItemDone, bool isFade,
                                             bool isDefaultIem, bool isTurnOffVFX, bool isDestroyOldTexute) {
  return EquipRun(Ref<RyFashionType>(this), item, std::move(getItemDone), isFade, isDefaultIem, isTurnOffVFX,
                  isDestroyOldTexute);
}

Task<void> RyFashionType::EquipRun(Ref<RyFashionType> self, RyFashionItem* item, std::function<void()> getItemDone,
                                   bool isFade, bool isDefaultIem, bool isTurnOffVFX, bool isDestroyOldTexute) {
  if (!self || !item) co_return;
  RyFashionType* slot = self.get();
  // For a default item both pointers become equal, which is how scoring, IsReadyItem and take-off
  // recognise that nothing was chosen.
  if (isDefaultIem) slot->defaultItem = item;
  slot->currentItem = item;
  // This acts on the old pictures too, before the new ones arrive: with isFade they vanish at once
  // and stay invisible until a call such as FadeRyFashiItem raises the alpha.
  slot->SetColors(isFade ? Color{1, 1, 1, 0} : Color::White());
  slot->ResetTokenSource();
  // Taken after the reset, so it belongs to the new source; a token of the old one would already
  // be cancelled.
  CancellationToken token = slot->cancellationTokenSource->Token();

  SpritePtr front, back;
  // A hair that masks the ornaments needs its pixels for the mask.
  bool readable = item->type_id == "32" && !HasHeadBack(*item);
  // Three cases: a filled thumb_top loads image and the back picture together; an empty one in a
  // slot of type "41" at 1x loads thumb_bottom; the rest load image alone.
  if (!item->thumb_top.empty()) {
    std::vector<Task<SpritePtr>> loads;
    loads.push_back(dressup::LoadContentSprite(*slot, item->image, token, isDestroyOldTexute, readable));
    if (RyFashionBackItem* b = slot->ryFashionBackItem.get())
      loads.push_back(dressup::LoadContentSprite(*b, item->thumb_top, token, isDestroyOldTexute));
    auto got = co_await WhenAll(std::move(loads));
    front = got[0];
    if (got.size() > 1) back = got[1];
  } else if (slot->typeId() == "41" && Configs::IsUse1x) {
    slot->transform().SetLocalScale({1, 1});
    front = co_await dressup::LoadContentSprite(*slot, item->thumb_bottom, token, isDestroyOldTexute);
  } else {
    front = co_await dressup::LoadContentSprite(*slot, item->image, token, isDestroyOldTexute, readable);
  }
  // A newer request on this slot came first: it owns the pictures now.
  if (!self || token.IsCancellationRequested()) co_return;
  slot = self.get();

  if (SpriteRenderer* f = slot->ryFashionTypeSprite.get()) f->sprite = front;
  // For an item without thumb_top back is null here, which wipes the back picture of the item worn
  // before.
  if (slot->ryFashionBackItem && slot->ryFashionBackItem->backItemSpite) slot->ryFashionBackItem->backItemSpite->sprite = back;
  slot->ApplyMaskOf(item, front, isDestroyOldTexute);
  if (SpriteRenderer* f = slot->ryFashionTypeSprite.get(); f && slot->ryType)
    f->transform().SetLocalPosition(DynamicLoading::GetPosition(*item, *slot->ryType));
  if (!isDefaultIem && !isTurnOffVFX && slot->ryType && slot->ryType->category != "make_up") slot->PlayEquipEffect(item);
  // Runs before the scoring below, so item->score does not yet reflect this equip.
  if (getItemDone) getItemDone();

  // The score waits one frame; a take-off or another equip in that frame cancels it.
  try {
    co_await NextFrame(token);
  } catch (const OperationCanceled&) {
    co_return;
  }
  if (!self) co_return;
  if (dressup::InGameScene()) self->CaculatorScore();
}

// Items of other types return at once and leave the mask as it is, so putting on something else
// does not disturb the hair's mask.
void RyFashionType::ApplyMaskOf(RyFashionItem* item, const SpritePtr& front, bool isDestroyOldTexute) {
  if (item->type_id != "32") return;
  RyFashionModelController* model = ryFashionModelController.get();
  SpriteMask* mask = maskItem.get();
  if (HasHeadBack(*item)) {
    if (mask) {
      mask->SetEnabled(false);
      mask->sprite = nullptr;
    }
    if (model) model->SetItemNormalmask("19");
  } else {
    if (mask) {
      mask->SetEnabled(true);
      mask->sprite = front ? LoadMask(front, isDestroyOldTexute) : nullptr;
    }
    if (model) model->SetItemVisableInmaks("19");
  }
}

void RyFashionType::PlayEquipEffect(RyFashionItem* item) {
  ConfettiController* confetti = ConfettiController::instance.get();
  if (!confetti) return;
  Vec2 at = ryFashionTypeSprite ? ryFashionTypeSprite->transform().position() : transform().position();
  if (item->type_id == "1") {
    confetti->PlayVfxDress(at);
  } else if (item->type_id == "32" || item->type_id == "19") {
    RyFashionModelController* model = ryFashionModelController.get();
    confetti->PlayVfxSmall(model ? model->GetTypeDefaultPosition("20") : at);
  } else {
    confetti->PlayVfxSmall(at);
  }
}

Task<void> RyFashionType::UnEquipRYFashionItem(bool isDestroyOldTexute) {
  return UnEquipRun(Ref<RyFashionType>(this), isDestroyOldTexute);
}

Task<void> RyFashionType::UnEquipRun(Ref<RyFashionType> self, bool isDestroyOldTexute) {
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  RyFashionType* slot = self.get();
  RyFashionItem* worn = slot->currentItem;
  // Returning before the token is reset matters: a default item that is still loading is not
  // cancelled by a needless take-off.
  if (!worn || worn == slot->defaultItem) co_return;
  // The mask goes before the loads start, so type "19" is not cut by the shape of a hair already
  // taken off.
  if (worn->type_id == "32") {
    if (SpriteMask* mask = slot->maskItem.get()) {
      mask->SetEnabled(false);
      mask->sprite = nullptr;
    }
    if (RyFashionModelController* model = slot->ryFashionModelController.get()) model->SetItemNormalmask("19");
  }
  // Stays null even after the default pictures are back, so CaculatorScore and IsReadyItem see a
  // slot with nothing chosen.
  slot->currentItem = nullptr;
  slot->ResetTokenSource();
  CancellationToken token = slot->cancellationTokenSource->Token();
  RyFashionItem* def = slot->defaultItem;

  // The default look comes back whole: its back picture too (every default hairstyle has one).
  SpritePtr front, back;
  if (def) {
    std::vector<Task<SpritePtr>> loads;
    loads.push_back(dressup::LoadContentSprite(*slot, def->image, token, isDestroyOldTexute));
    if (RyFashionBackItem* b = slot->ryFashionBackItem.get())
      loads.push_back(dressup::LoadContentSprite(*b, def->thumb_top, token, isDestroyOldTexute));
    auto got = co_await WhenAll(std::move(loads));
    if (!self || token.IsCancellationRequested()) co_return;
    slot = self.get();
    front = got[0];
    if (got.size() > 1) back = got[1];
  }
  if (SpriteRenderer* f = slot->ryFashionTypeSprite.get()) {
    f->sprite = front;
    if (def && !def->image.empty() && slot->ryType)
      f->transform().SetLocalPosition(DynamicLoading::GetPosition(*def, *slot->ryType));
  }
  if (slot->ryFashionBackItem && slot->ryFashionBackItem->backItemSpite) slot->ryFashionBackItem->backItemSpite->sprite = back;
}

// Builds a new texture as large as the sprite's rect, not the whole source, and wraps it in a
// sprite. A missing texture, missing pixels or an empty rect gives null, and ApplyMaskOf then sets
// an empty mask.
DynamicLoading::SpritePtr RyFashionType::LoadMask(const SpritePtr& sprite, bool isDestroyOldTexute) {
  if (!sprite || !sprite->texture) return nullptr;
  const Texture& src = *sprite->texture;
  const uint8_t* pixels = src.pixels();
  if (!pixels) return nullptr;
  int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
  // Clips the rect to the texture: with x0 = 90, a rect width of 20 and a texture 100 wide, w is
  // 10. A rect that starts beyond the edge gives zero or less and is refused below.
  int w = std::min(static_cast<int>(sprite->rect.w), src.width() - x0);
  int h = std::min(static_cast<int>(sprite->rect.h), src.height() - y0);
  if (w <= 0 || h <= 0) return nullptr;
  TexturePtr mask = Texture::Create(w, h, sprite->name + " (mask)");
  if (!mask) return nullptr;
  uint8_t* dst = mask->mutablePixels();
  for (int y = 0; y < h; ++y) {
    // Four bytes a pixel, in rows of the full source width: for width 100, x0 = 10 and y0 + y = 7
    // the row starts at byte (700 + 10) * 4 = 2840. The cast makes the product size_t, so a large
    // texture does not overflow int.
    const uint8_t* s = pixels + (static_cast<size_t>(y0 + y) * src.width() + x0) * 4;
    uint8_t* d = dst + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, s += 4, d += 4) {
      // An alpha of 1 counts as much as 255, so soft edges become solid in the mask.
      if (s[3] != 0) {
        d[0] = 0, d[1] = 0, d[2] = 0, d[3] = 255;
      } else {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
      }
    }
  }
  // Dropping comes before adding: with two textures held, the oldest goes and the new one makes
  // two again.
  if (isDestroyOldTexute && tempMaskObjects.size() > 1) ClearMaskTextTure();
  AddMask(mask);
  return Sprite::Create(mask, Vec2{0.5f, 0.5f}, kPixelsPerUnit, sprite->name + " (mask)");
}

void RyFashionType::AddMask(TexturePtr texture) {
  if (!texture) return;
  if (std::find(tempMaskObjects.begin(), tempMaskObjects.end(), texture) == tempMaskObjects.end())
    tempMaskObjects.push_back(std::move(texture));
}

void RyFashionType::ClearMaskTextTure() {
  if (!tempMaskObjects.empty()) tempMaskObjects.erase(tempMaskObjects.begin());
}

void RyFashionType::ClearAllMaskTexture() { tempMaskObjects.clear(); }

std::array<SpriteRenderer*, 2> RyFashionType::Renderers() const {
  return {ryFashionTypeSprite.get(), ryFashionBackItem ? ryFashionBackItem->backItemSpite.get() : nullptr};
}

void RyFashionType::SetMaskInteraction(MaskInteraction mode) {
  for (SpriteRenderer* r : Renderers())
    if (r) r->maskInteraction = mode;
}

void RyFashionType::SetVisiableInsideMask() { SetMaskInteraction(MaskInteraction::VisibleInsideMask); }
void RyFashionType::SetVisiableOutsideMask() { SetMaskInteraction(MaskInteraction::VisibleOutsideMask); }
void RyFashionType::SetNormal() { SetMaskInteraction(MaskInteraction::None); }

void RyFashionType::SetLayerName(const std::string& layer) {
  for (SpriteRenderer* r : Renderers())
    if (r) r->sortingLayer = layer;
}

void RyFashionType::SetColors(Color c) {
  for (SpriteRenderer* r : Renderers())
    if (r) r->color = c;
}

// Changes the look and not the state: currentItem stays, so IsReadyItem can still be true for a
// faded slot.
void RyFashionType::FadeToHidden(float time) {
  for (SpriteRenderer* r : Renderers())
    if (r) engine::ui::kit::FadeSprite(r, 0.f, time);
}

void RyFashionType::FadeRyFashiItem(float time, float delay) {
  for (SpriteRenderer* r : Renderers())
    if (r) engine::ui::kit::FadeSprite(r, 1.f, time).SetDelay(delay);
}

void RyFashionType::TintTo(Color c) {
  for (SpriteRenderer* r : Renderers())
    if (r) {
      // A fade still running would write the same colour as the tint, so it is stopped first.
      Tweens::Kill(r);
      engine::ui::kit::TintSprite(r, c, 0.15f);
    }
}

void RyFashionType::SetActiveColor() { TintTo(activeColor); }

void RyFashionType::SetInActiveColor() { TintTo(inactiveColor); }

void RyFashionType::ResetTokenSource() {
  // Cancel comes before emplace: once the source is replaced, the loads holding its tokens can no
  // longer be reached. Afterwards a source exists, which lets the callers use it unchecked.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.emplace();
}

void RyFashionType::DestroyType() {
  ClearAllCacheTexture();
  if (ryFashionBackItem) ryFashionBackItem->ClearAllCacheTexture();
  ClearAllMaskTexture();
  Destroy(gameObject());
}

void RyFashionType::OnDestroy() {
  // Tells a waiting equip or take-off to stop. The base clean-up below has to be called by hand
  // because this override replaces it.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  ClearAllMaskTexture();
  DynamicLoading::OnDestroy();
}

// Adds score * 20 * factor for each style the task asks for and the item has, then multiplies the
// sum by the topic's factor for the item's type. A style score of "3" with factor "1.5" gives 3 *
// 20 * 1.5 = 90, and a topic factor of "2" makes it 180.
void RyFashionType::CaculatorScore() {
  RyFashionItem* item = currentItem;
  // Taken off (or dropped by a tab change) in the frame the picture landed: nothing to score.
  if (!item) return;
  // The record outlives an equip and the loop adds to it, so an old score would be counted again
  // without this. It also leaves 0 for a default item or when there is no task.
  item->score = 0;
  if (item == defaultItem) return;
  TopicController* match = TopicController::instances.get();
  const RyTask* task = match ? match->currentTask : nullptr;
  if (!task) return;
  for (const RyRequireStyle& required : task->require_styles) {
    for (const RyFashionItemScore& style : item->styles) {
      if (style.id != required.id) continue;
      auto score = Decimal(style.score);
      auto factor = Decimal(required.factor);
      if (!score || !factor) {
        Log::Error("CaculatorScore: item " + item->id + " style " + style.id + " has score \"" + style.score +
                   "\" and the task asks factor \"" + required.factor + "\": not numbers");
        return;
      }
      item->score += *score * 20 * *factor;
    }
  }
  FactorTypesController* topics = FactorTypesController::instances.get();
  if (!topics) return;
  auto it = topics->listFactorTypes.find(match->require_topic);
  if (it == topics->listFactorTypes.end() || !it->second) return;
  for (const factor_types& f : it->second->factor_types) {
    if (f.id != item->type_id) continue;
    auto factor = Decimal(f.factor);
    if (!factor) {
      Log::Error("CaculatorScore: topic " + match->require_topic + " gives type " + f.id + " the factor \"" +
                 f.factor + "\": not a number");
      return;
    }
    item->score *= *factor;
  }
}

bool RyFashionType::IsReadyItem() const {
  if (!currentItem || currentItem == defaultItem) return false;
  const SpriteRenderer* f = ryFashionTypeSprite.get();
  return f && f->enabled();
}

// Sets up objects and references but no type or items, so InitRyFashionType has to follow before
// an equip can position a picture.
GameObject* RyFashionType::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("slot", parent);
  auto* slot = root->AddComponent<RyFashionType>();
  GameObject* front = GameObject::Create("front", root);
  auto* frontRenderer = front->AddComponent<SpriteRenderer>();
  frontRenderer->color = Color{1, 1, 1, 0};  // invisible until a fade
  slot->ryFashionTypeSprite = frontRenderer;
  // A child of the front picture, so it moves along when an equip positions that picture.
  GameObject* maskObj = GameObject::Create("mask", front);
  auto* mask = maskObj->AddComponent<SpriteMask>();
  mask->SetEnabled(false);
  slot->maskItem = mask;
  GameObject* back = GameObject::Create("back", root);
  auto* backItem = back->AddComponent<RyFashionBackItem>();
  auto* backRenderer = back->AddComponent<SpriteRenderer>();
  backRenderer->color = Color{1, 1, 1, 0};
  backItem->backItemSpite = backRenderer;
  slot->ryFashionBackItem = backItem;
  return root;
}
