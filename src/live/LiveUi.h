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

// Moved to engine/ui/Ui.h (engine::ui::kit) and core/Look.h (look); kept until the callers move.
constexpr const char* kPopupLayer = look::kUiLayer;
constexpr int kPopupOrder = look::kPopupOrder;
constexpr int kFlyOrder = look::kFlyOrder;
using LanguageSubscription = look::LanguageSubscription;
using LiveText = look::LanguageLabel;
using engine::ui::kit::MoveAnchored;
using engine::ui::kit::SetInteractable;
using engine::ui::kit::Show;
inline void MakePopupCanvas(engine::GameObject* root, engine::GameObject* parent) {
  engine::ui::kit::PopupCanvas(root, parent, look::kPopupOrder, look::kUiLayer);
}
inline engine::GameObject* MakeFlyLayer(engine::GameObject* go) { return look::FlyLayer(go); }
inline void FitText(engine::ui::Text* text, int maxFontSize, int minFontSize = 14) {
  look::FitTextBox(text, maxFontSize, minFontSize);
}
inline void PlaySound(const std::string& name) { look::PlaySfx(name); }
inline engine::Tween FadeImage(engine::ui::Graphic* img, float to, float seconds) {
  return engine::ui::kit::FadeGraphic(img, to, seconds);
}
inline engine::Tween FadeGroup(engine::ui::CanvasGroup* group, float to, float seconds) {
  return engine::ui::kit::FadeGroup(group, to, seconds);
}
inline engine::ui::Text* AddLabel(engine::ui::RectTransform* rt, const std::string& table, const std::string& key,
                                  int fontSize, engine::Color color, bool bold = true) {
  return look::Label(rt, table, key, fontSize, color, bold);
}
inline engine::ui::Button* AddLabelButton(engine::ui::RectTransform* rt, const std::string& picture,
                                          const std::string& table, const std::string& key, int fontSize = 30) {
  return look::LabelButton(rt, picture, table, key, fontSize);
}
template <class T, class F>
void Bind(engine::ui::Button* button, T* target, F fn) {
  engine::ui::kit::Bind(button, target, std::move(fn));
}

}  // namespace live
