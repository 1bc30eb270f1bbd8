// The core's UI assets: the currency header, the flying currency effects and the white cloud
// transition, registered by address.
#pragma once
#include <string>

#include "core/Look.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

namespace coreui {

constexpr const char* kHeaderAddress = "Assets/Resources_moved/UI/Header.prefab";
constexpr const char* kCurrencyVfxAddress = "Assets/Resources_moved/UI/CurrencyVFX.prefab";
constexpr const char* kWhiteCloudAddress = "Assets/Resources_moved/UI/WhiteCloud.prefab";

// Registers the core's UI assets with the scene manager (once per process is enough).
void RegisterCoreUi();

// Moved to engine/ui/Ui.h (engine::ui::kit) and core/Look.h (look); kept until the callers move.
constexpr const char* kSprites = look::kSprites;
using engine::ui::kit::AddImage;
using engine::ui::kit::AddText;
using engine::ui::kit::Box;
using engine::ui::kit::CenterBox;
using engine::ui::kit::FullBox;
using engine::ui::kit::LoadSprite;
using engine::ui::kit::MakeCanvas;
using engine::ui::kit::PendingPictures;
using engine::ui::kit::SetSpriteFrom;
using engine::ui::kit::WhenShown;
using engine::ui::kit::WindowToWorld;
using engine::ui::kit::WorldToWindow;
inline engine::ui::Image* AddPicture(engine::ui::RectTransform* rt, const std::string& path) {
  return look::Picture(rt, path);
}
inline engine::ui::Button* AddPictureButton(engine::ui::RectTransform* rt, const std::string& path) {
  return look::PictureButton(rt, path);
}
using look::AddCallToActionPulse;
using look::AddPressScale;

}  // namespace coreui
