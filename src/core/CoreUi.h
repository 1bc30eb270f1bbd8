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

}  // namespace coreui
