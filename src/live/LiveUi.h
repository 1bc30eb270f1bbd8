// What the live features' popups share: their UI assets' registration, a label that follows
// the player's language, and the small builders their layouts are made of. Main thread.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class LanguageLoader;

namespace live {

constexpr const char* kDailyMissionAddress = "Assets/Resources_moved/UI/DMControllerCanvas.prefab";
constexpr const char* kDailyMissionCardAddress = "Assets/Resources_moved/UI/DailyMissionCard.prefab";
constexpr const char* kDailySpinAddress = "Assets/Resources_moved/UI/DailySpinWheelCanvas.prefab";
// Popups sit under the currency header (order 100), so a reward is seen landing on it; their
// flying coins have a canvas of their own above it.
constexpr int kPopupOrder = 90;
constexpr int kFlyOrder = 130;

// Registers the daily-mission popup, its card and the daily-spin popup.
void RegisterLiveUi();

// A text of a localization table that rewrites itself when the player changes language.
class LiveText : public engine::Component {
 public:
  std::string table, key;
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
  engine::Ref<LanguageLoader> loader_;
};

// A label of the table and key (the key itself when the table lacks it).
engine::ui::Text* AddLabel(engine::ui::RectTransform* rt, const std::string& table, const std::string& key,
                           int fontSize, engine::Color color, bool bold = true);
// A picture button with a label over it.
engine::ui::Button* AddLabelButton(engine::ui::RectTransform* rt, const std::string& picture, const std::string& table,
                                   const std::string& key, int fontSize = 30);
// Calls fn on the component while it is alive.
template <class T, class F>
void Bind(engine::ui::Button* button, T* target, F fn) {
  engine::Ref<T> ref(target);
  button->onClick.AddListener([ref, fn] {
    if (ref) (ref.get()->*fn)();
  });
}

}  // namespace live
