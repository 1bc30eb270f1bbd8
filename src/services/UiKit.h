// The small builders the popups of this folder and the profile are made with: labels that follow
// the player's language and shrink to fit (live::LiveText), buttons with a label on a packed
// picture, dimmers and pictures.
// Positions are canvas units of the 750 x 1334 design frame (y up), as in coreui. Main thread.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace uikit {

constexpr const char* kSprites = "Assets/Resources_moved/Sprites/";
inline const engine::Color kInk = engine::Color::Rgba8(110, 46, 70);        // body text on ivory
inline const engine::Color kTitle = engine::Color::Rgba8(190, 70, 120);     // titles on ivory
inline const engine::Color kOnButton = engine::Color::White();

// A text box showing key of table in the player's language, at most fontSize big.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                        const std::string& table, const std::string& key, int fontSize, engine::Color color = kInk,
                        bool bold = false);
// A centred picture kSprites + path + ".png" of the given size.
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& path);
// A button on a picture with a localized label (table empty: no label).
engine::ui::Button* TextButton(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& picture, const std::string& table,
                               const std::string& key, int fontSize = 36);
// A full-screen dimmer that takes every tap behind the popup.
engine::ui::Image* Dim(engine::GameObject* parent, const std::string& name, float alpha = 0.6f);
// The popups' layer: over the world and the currency header (on "Default").
constexpr const char* kPopupLayer = "UI";
// A root object with an overlay canvas of that layer and order; under a parent, a box
// stretched over it instead.
engine::GameObject* CanvasRoot(const std::string& name, engine::GameObject* parent, int sortingOrder,
                               const char* sortingLayer = kPopupLayer);

}  // namespace uikit
