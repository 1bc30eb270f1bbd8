// The core's UI assets and the small builders they are made with: the currency header, the
// flying currency effects and the white cloud transition, registered by address, plus UI
// objects placed in the 750 x 1334 design frame and pictures loaded by address. A picture that
// cannot be read leaves its image hidden (logged), so a missing file never breaks a screen.
#pragma once
#include <functional>
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

namespace coreui {

constexpr const char* kHeaderAddress = "Assets/Resources_moved/UI/Header.prefab";
constexpr const char* kCurrencyVfxAddress = "Assets/Resources_moved/UI/CurrencyVFX.prefab";
constexpr const char* kWhiteCloudAddress = "Assets/Resources_moved/UI/WhiteCloud.prefab";
constexpr const char* kSprites = "Assets/Resources_moved/Sprites/";

// Registers the core's UI assets with the scene manager (once per process is enough).
void RegisterCoreUi();

// A child with a rect transform: anchors, pivot, anchored position and size in canvas units.
engine::ui::RectTransform* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
engine::ui::RectTransform* FullBox(engine::GameObject* parent, const std::string& name);
engine::ui::RectTransform* CenterBox(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                     engine::Vec2 size);
engine::ui::Image* AddImage(engine::ui::RectTransform* rt, engine::Color color = engine::Color::White());
engine::ui::Text* AddText(engine::ui::RectTransform* rt, const std::string& text, int fontSize,
                          engine::Color color = engine::Color::White(), bool bold = false, bool wrap = false);
// A root canvas of its own sort order, scaled from the design frame.
engine::ui::Canvas* MakeCanvas(engine::GameObject* go, int sortingOrder);
// The picture at an address, from the shared texture cache (decoded once while held); null
// (logged) when it is missing or not an image, and null unlogged when token is cancelled.
engine::Task<engine::render::SpritePtr> LoadSprite(std::string address, engine::Vec2 pivot = {0.5f, 0.5f},
                                                   engine::CancellationToken token = {});
// An image with the picture kSprites + path + ".png", shown once it has loaded.
engine::ui::Image* AddPicture(engine::ui::RectTransform* rt, const std::string& path);
// A button on a picture; the picture takes the taps. It pops on a press (AddPressScale).
engine::ui::Button* AddPictureButton(engine::ui::RectTransform* rt, const std::string& path);
// The game's press animation on a button (add it after the button): the object pops up and back
// (ScaleButtonAnim) in place of the button's own transition, whose scale would fight it.
void AddPressScale(engine::GameObject* button);
// The pulse that draws the eye to a popup's main call to action (ScaleLoopButton).
void AddCallToActionPulse(engine::GameObject* button);

// Hides the image, loads the picture and shows it once it has arrived (unless the image is gone).
// An image on a hidden object loads when the object is first shown.
void SetSpriteFrom(engine::ui::Image* image, std::string address);
// Runs start(image) now when the image's object is shown, else the first time it is: the
// pictures of hidden screens are not read until the screen opens.
void WhenShown(engine::ui::Image* image, std::function<void(engine::ui::Image*)> start);
// Pictures still on their way (tests wait for them before a screenshot).
int PendingPictures();

// World units <-> window pixels through the main camera, or the design frame's centre at the
// origin at 100 pixels per unit when there is none.
engine::Vec2 WorldToWindow(engine::Vec2 world);
engine::Vec2 WindowToWorld(engine::Vec2 window);

}  // namespace coreui
