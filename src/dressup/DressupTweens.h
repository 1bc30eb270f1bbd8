// Small tween shorthands the dress-up screens share. Each tween is bound to the component it
// animates and dies with it.
#pragma once
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace dressup {

// Moved to engine/ui/Ui.h (engine::ui::kit); kept until the callers move.
using engine::ui::kit::FadeGraphic;
using engine::ui::kit::FadeSprite;
using engine::ui::kit::OrthoSize;
using engine::ui::kit::TintSprite;
inline engine::Tween AnchorX(engine::ui::RectTransform* rt, float x, float seconds) {
  return engine::ui::kit::MoveAnchored(rt, 0, x, seconds);
}
inline engine::Tween AnchorY(engine::ui::RectTransform* rt, float y, float seconds) {
  return engine::ui::kit::MoveAnchored(rt, 1, y, seconds);
}

}  // namespace dressup
