// Small builders the map's HUD and the battle intro are made of: stretched pictures, texts, a
// nested canvas with its own sorting, and the frame of a popup (a dimmer, a panel with its title
// ribbon and a close button). Main thread.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace mapui {

inline const engine::Color kInk = engine::Color::Rgba8(140, 34, 78);

// A picture of Sprites/ stretched over its rect, hidden until it has loaded.
engine::ui::Image* Panel(engine::ui::RectTransform* rt, const std::string& path);
// A wrapping text.
engine::ui::Text* AddText(engine::ui::RectTransform* rt, const std::string& text, int size, engine::Color color,
                          bool bold = true);
// A button on an invisible picture covering its rect (taps anywhere on it count).
engine::ui::Button* TapArea(engine::ui::RectTransform* rt, engine::ui::Transition transition);
// A canvas inside another that draws (and takes taps) at its own layer and order.
engine::ui::Canvas* NestedCanvas(engine::GameObject* go, const char* layer, int order);

struct PopupFrame {
  engine::ui::Image* dim;  // the full-screen dimmer, taking the taps behind the popup
  engine::ui::RectTransform* body;
  engine::ui::Button* close;
};
// Under root: a dimmer of that alpha, a body of that size on the panel picture with a ribbon of
// the localized title over its top edge, and a close button at its top-right corner.
PopupFrame BuildPopupFrame(engine::GameObject* root, engine::Vec2 size, const std::string& panel,
                           const std::string& ribbon, const std::string& table, const std::string& key, float dimAlpha);

}  // namespace mapui
