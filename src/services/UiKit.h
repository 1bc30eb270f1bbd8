// The small builders the popups of this folder and the profile are made with.
// Positions are canvas units of the 750 x 1334 design frame (y up), as in coreui. Main thread.
#pragma once
#include <string>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace uikit {

// Moved to engine/ui/Ui.h (engine::ui::kit) and core/Look.h (look); kept until the callers move.
constexpr const char* kSprites = look::kSprites;
inline constexpr const engine::Color& kInk = look::kBodyInk;
inline constexpr const engine::Color& kTitle = look::kTitleInk;
inline constexpr const engine::Color& kOnButton = look::kOnBand;
constexpr const char* kPopupLayer = look::kUiLayer;
inline engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& table, const std::string& key, int fontSize,
                               engine::Color color = kInk, bool bold = false) {
  return look::Label(parent, name, position, size, table, key, fontSize, color, bold);
}
inline engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& path) {
  return look::Picture(parent, name, position, size, path);
}
inline engine::ui::Button* TextButton(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size, const std::string& picture, const std::string& table,
                                      const std::string& key, int fontSize = 36) {
  return look::TextButton(parent, name, position, size, picture, table, key, fontSize);
}
inline engine::ui::Image* Dim(engine::GameObject* parent, const std::string& name, float alpha = 0.6f) {
  return look::PopupDim(parent, name, alpha);
}
inline engine::GameObject* CanvasRoot(const std::string& name, engine::GameObject* parent, int sortingOrder,
                                      const char* sortingLayer = kPopupLayer) {
  return engine::ui::kit::CanvasRoot(name, parent, sortingOrder, sortingLayer);
}

}  // namespace uikit
