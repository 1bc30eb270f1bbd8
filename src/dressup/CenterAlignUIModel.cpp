/*
 * Places a model's shadow, name box and score box from a table keyed by role, and shows or hides
 * them. SetShadow only positions; visibility belongs to FadeToHiden and ShowShadow. Each target is
 * tested before use, so a model may have just the shadow that Build makes.
 */
#include "dressup/CenterAlignUIModel.h"

#include <optional>

#include "dressup/RyFashionModelController.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
struct Placement {
  float nameX;
  std::optional<float> scoreX;  // none: the score box stays where it is
  Vec2 shadow;
};

// A Bridesmaid gets name x 50, score x 40.8 and shadow (-0.643, -4.516). A role outside the four
// cases gets name x 0, an unmoved score box and a shadow close to the model's origin.
Placement PlacementFor(ModelType role) {
  switch (role) {
    case ModelType::Bride: return {5, std::nullopt, {-0.241f, -4.5f}};
    case ModelType::Bridesmaid: return {50, 40.8f, {-0.643f, -4.516f}};
    case ModelType::Groom: return {-6.8f, -16.5f, {0.091f, -4.524f}};
    case ModelType::Mom: return {-36.36f, -32, {0.223f, -4.591f}};
  }
  return {0, std::nullopt, {-0.21f, -0.09f}};
}
}  // namespace

void CenterAlignUIModel::SetShadow(const RyFashionModelController& model) {
  Placement p = PlacementFor(model.modelType);
  if (ui::RectTransform* info = userInfo.get()) {
    // A tween still moving the box would overwrite the new x. The y is left as it was.
    Tweens::Kill(info);
    info->anchoredPosition.x = p.nameX;
  }
  if (GameObject* box = scoreBox.get(); box && p.scoreX) {
    Transform& t = box->transform();
    t.SetLocalPosition({*p.scoreX, t.localPosition().y});
    t.SetLocalZ(0);
  }
  if (render::SpriteRenderer* s = shadow.get()) s->transform().SetLocalPosition(p.shadow);
}

void CenterAlignUIModel::FadeToHiden() {
  if (render::SpriteRenderer* s = shadow.get()) {
    // Ended first, or a running fade would raise the alpha again after it is set to 0.
    Tweens::Kill(s);
    s->color.a = 0;
  }
  // ShowShadow does not undo this: it brings back the shadow alone, and the name box stays off
  // until other code activates it.
  if (ui::RectTransform* info = userInfo.get()) info->gameObject()->SetActive(false);
}

void CenterAlignUIModel::ShowShadow() {
  if (render::SpriteRenderer* s = shadow.get()) engine::ui::kit::FadeSprite(s, 1.f, 0.1f);
}

CenterAlignUIModel* CenterAlignUIModel::Build(GameObject* model) {
  GameObject* go = GameObject::Create("Shadow", model);
  auto* align = go->AddComponent<CenterAlignUIModel>();
  auto* renderer = go->AddComponent<render::SpriteRenderer>();
  // Under every back picture of the model's slots.
  renderer->sortingOrder = -1000;
  // Starts invisible; ShowShadow fades it in.
  renderer->color = Color{1, 1, 1, 0};
  align->shadow = renderer;
  engine::ui::kit::LoadSpriteInto(renderer, kShadowSprite,
                                  [renderer](render::SpritePtr s) { renderer->sprite = std::move(s); });
  return align;
}
