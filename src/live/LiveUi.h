// What the live features' popups share: their UI assets' registration, a label that follows
// the player's language, and the small builders their layouts are made of. Main thread.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class LanguageLoader;

namespace live {

constexpr const char* kDailyMissionAddress = "Assets/Resources_moved/UI/DMControllerCanvas.prefab";
constexpr const char* kDailyMissionCardAddress = "Assets/Resources_moved/UI/DailyMissionCard.prefab";
constexpr const char* kDailySpinAddress = "Assets/Resources_moved/UI/DailySpinWheelCanvas.prefab";
// The popups' canvases: camera canvases on the "UI" layer, their flying coins in a canvas of
// their own above them (and above a currency header on "UI" up to order 129).
constexpr const char* kPopupLayer = "UI";
constexpr int kPopupOrder = 90;
constexpr int kFlyOrder = 130;

// The popup canvas of a UI asset's root (a stretched box under a parent instead).
void MakePopupCanvas(engine::GameObject* root, engine::GameObject* parent);
// A layer over the popup for what flies to the header.
engine::GameObject* MakeFlyLayer(engine::GameObject* go);

// Registers the daily-mission popup, its card and the daily-spin popup.
void RegisterLiveUi();

// Calls a function on every change of the player's language while started.
class LanguageSubscription {
 public:
  void Start(std::function<void()> onChange);
  void Stop();

 private:
  int listener_ = 0;
  engine::Ref<LanguageLoader> loader_;
};

// Shrinks the text from maxFontSize (by 2, down to minFontSize) until it fits its box, so a
// longer language does not spill out of a button or a ribbon.
void FitText(engine::ui::Text* text, int maxFontSize, int minFontSize = 14);

// A text of a localization table that rewrites itself when the player changes language.
class LiveText : public engine::Component {
 public:
  std::string table, key;
  int maxFontSize = 32;
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override { language_.Stop(); }

 private:
  LanguageSubscription language_;
};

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

// Small steps the popups' flows are made of; each does nothing on an object that is gone.
void Show(const engine::Ref<engine::GameObject>& go, bool on);
void SetInteractable(const engine::Ref<engine::GameObject>& go, bool on);
void PlaySound(const std::string& name);
// The alpha of an image or a text.
engine::Tween FadeImage(engine::ui::Graphic* img, float to, float seconds);
engine::Tween FadeGroup(engine::ui::CanvasGroup* group, float to, float seconds);
// The anchored position, or one of its axes (0 x, 1 y).
engine::Tween MoveAnchored(engine::ui::RectTransform* rt, engine::Vec2 to, float seconds);
engine::Tween MoveAnchored(engine::ui::RectTransform* rt, int axis, float to, float seconds);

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
