// Small tween shorthands the dress-up screens share: sprite and image fades, anchored moves and
// the camera's size. Each tween is bound to the component it animates and dies with it.
#pragma once
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace dressup {

inline engine::Tween FadeSprite(engine::render::SpriteRenderer* r, float to, float seconds) {
  return engine::Tween::To<float>(engine::Ref<engine::Object>(r), [r] { return r->color.a; },
                                  [r](float a) { r->color.a = a; }, to, seconds);
}
inline engine::Tween FadeGraphic(engine::ui::Graphic* g, float to, float seconds) {
  return engine::Tween::To<float>(engine::Ref<engine::Object>(g), [g] { return g->color.a; },
                                  [g](float a) { g->color.a = a; }, to, seconds);
}
inline engine::Tween TintSprite(engine::render::SpriteRenderer* r, engine::Color to, float seconds) {
  return engine::Tween::Field(r, &engine::render::SpriteRenderer::color, to, seconds);
}
inline engine::Tween AnchorX(engine::ui::RectTransform* rt, float x, float seconds) {
  return engine::Tween::To<float>(engine::Ref<engine::Object>(rt), [rt] { return rt->anchoredPosition.x; },
                                  [rt](float v) { rt->anchoredPosition.x = v; }, x, seconds);
}
inline engine::Tween AnchorY(engine::ui::RectTransform* rt, float y, float seconds) {
  return engine::Tween::To<float>(engine::Ref<engine::Object>(rt), [rt] { return rt->anchoredPosition.y; },
                                  [rt](float v) { rt->anchoredPosition.y = v; }, y, seconds);
}
inline engine::Tween OrthoSize(engine::render::Camera* c, float size, float seconds) {
  return engine::Tween::Field(c, &engine::render::Camera::orthographicSize, size, seconds);
}

}  // namespace dressup
