// What the live features' popups share: their UI assets' registration and the gain whose coin
// is on its way. Main thread.
#pragma once
#include <functional>
#include <string>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class LanguageLoader;

namespace live {

constexpr const char* kDailyMissionAddress = "Assets/Resources_moved/UI/DMControllerCanvas.prefab";
constexpr const char* kDailyMissionCardAddress = "Assets/Resources_moved/UI/DailyMissionCard.prefab";
constexpr const char* kDailySpinAddress = "Assets/Resources_moved/UI/DailySpinWheelCanvas.prefab";

// Registers the daily-mission popup, its card and the daily-spin popup, and fills the map's
// likes, spin-button and missions red-dot hooks.
void RegisterLiveUi();

// A gain stored already (in the tap's Prefs batch) whose coin is still on its way: Land lets the
// header count it, once, whether the coin arrives or its screen goes first.
class PendingGain {
 public:
  void Set(int value, std::string type);
  void Land();
  int value() const { return value_; }

 private:
  int value_ = 0;
  std::string type_;
};

}  // namespace live
