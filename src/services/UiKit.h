// The small builders the popups of this folder and the profile are made with: a label that
// follows the player's language, buttons with a label on a packed picture, dimmers and pictures.
// Positions are canvas units of the 750 x 1334 design frame (y up), as in coreui. Main thread.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class LanguageLoader;

// A text that shows a localized string and follows every change of language. Without the
// table (no localization loaded yet) it shows its fallback, without logging.
class LocalizedLabel : public engine::Component {
 public:
  std::string table, key, var, fallback;
  engine::Ref<engine::ui::Text> text;

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  engine::Ref<LanguageLoader> subscribedTo_;
};

namespace uikit {

constexpr const char* kSprites = "Assets/Resources_moved/Sprites/";
inline const engine::Color kInk = engine::Color::Rgba8(110, 46, 70);        // body text on ivory
inline const engine::Color kTitle = engine::Color::Rgba8(190, 70, 120);     // titles on ivory
inline const engine::Color kOnButton = engine::Color::White();

// The localized string now (fallback when the lookup fails), every "XXX" replaced by var.
std::string Localized(const std::string& table, const std::string& key, const std::string& fallback,
                      const std::string& var = {});
// A text box with a LocalizedLabel.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                        const std::string& table, const std::string& key, const std::string& fallback, int fontSize,
                        engine::Color color = kInk, bool bold = false);
// A centred picture kSprites + path + ".png" of the given size.
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& path);
// A button on a picture with a localized label (table empty: no label).
engine::ui::Button* TextButton(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& picture, const std::string& table,
                               const std::string& key, const std::string& fallback, int fontSize = 36);
// A full-screen dimmer that takes every tap behind the popup.
engine::ui::Image* Dim(engine::GameObject* parent, const std::string& name, float alpha = 0.6f);
// A root canvas in front of the given order (overlay).
engine::GameObject* CanvasRoot(const std::string& name, engine::GameObject* parent, int sortingOrder);

}  // namespace uikit
