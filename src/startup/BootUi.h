// Small builders for the boot's screens: UI objects placed in the 750 x 1334 design frame and
// pictures loaded by address. A picture that cannot be read leaves its image as it was (logged),
// so a missing file never breaks a screen. Main thread.
#pragma once
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

namespace bootui {

// A child with a rect transform: anchors, pivot, anchored position and size in canvas units.
engine::ui::RectTransform* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
// A child stretched over its whole parent.
engine::ui::RectTransform* FullBox(engine::GameObject* parent, const std::string& name);
// A centred element at a position from the parent's centre (y up).
engine::ui::RectTransform* CenterBox(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                     engine::Vec2 size);

// A root canvas of its own sort order, scaled from the design frame.
engine::ui::Canvas* MakeCanvas(engine::GameObject* go, int sortingOrder);

engine::ui::Image* AddImage(engine::ui::RectTransform* rt, engine::Color color = engine::Color::White());
engine::ui::Text* AddText(engine::ui::RectTransform* rt, const std::string& text, int fontSize,
                          engine::Color color = engine::Color::White(), bool bold = false);

// The picture at an address, decoded on a worker; null (logged) when it is missing or not an image.
engine::Task<engine::render::SpritePtr> LoadSprite(std::string address, engine::Vec2 pivot = {0.5f, 0.5f});
// Hides the image, loads the picture and shows it on the image once it has arrived (unless
// the image is gone); a picture that cannot be read leaves the image hidden.
void SetSpriteFrom(engine::ui::Image* image, std::string address);

}  // namespace bootui
