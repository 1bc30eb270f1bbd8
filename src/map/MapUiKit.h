// Small builders the map's HUD and the battle intro are made of. Main thread.
#pragma once
#include <string>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace mapui {

// Moved to engine/ui/Ui.h (engine::ui::kit) and core/Look.h (look); kept until the callers move.
using look::kInk;
using PopupFrame = look::PopupFrame;
using engine::ui::kit::NestedCanvas;
using look::TapArea;
inline engine::ui::Image* Panel(engine::ui::RectTransform* rt, const std::string& path) {
  return look::PanelPicture(rt, path);
}
// A wrapping text.
inline engine::ui::Text* AddText(engine::ui::RectTransform* rt, const std::string& text, int size, engine::Color color,
                                 bool bold = true) {
  return engine::ui::kit::AddText(rt, text, size, color, bold, true);
}
inline PopupFrame BuildPopupFrame(engine::GameObject* root, engine::Vec2 size, const std::string& panel,
                                  const std::string& ribbon, const std::string& table, const std::string& key,
                                  float dimAlpha) {
  return look::BuildPopupFrame(root, size, panel, ribbon, table, key, dimAlpha);
}

}  // namespace mapui
