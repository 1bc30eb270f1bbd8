// What the settings popup and the developer panel are built with: texts of the "Setting" table
// that follow the player's language, and texts that shrink to fit their box on one line (a word
// of another language may be longer than the English one). Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class LanguageLoader;

namespace settingui {

constexpr const char* kTable = "Setting";

// Localized texts of one screen: each shows its key's text (the fallback while the tables are
// not there) and is written again on every change of language while subscribed.
class LocalTexts {
 public:
  ~LocalTexts() { Unsubscribe(); }
  void Add(engine::ui::Text* text, std::string key, std::string fallback);
  void Refresh();
  void Subscribe();
  void Unsubscribe();

 private:
  struct Entry {
    engine::Ref<engine::ui::Text> text;
    std::string key, fallback;
    int largest = 0;
  };
  std::vector<Entry> entries_;
  look::LanguageSubscription language_;
};

// The root of a popup asset: stretched under parent, or with a canvas of its own on that layer
// and order. Inactive, so the builder can set the fields before the components wake.
engine::GameObject* PopupRoot(const std::string& name, engine::GameObject* parent, const char* layer, int order);
// A text child centred at pos in parent, of size size.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                        int fontSize, engine::Color color, bool bold = true);
// A row of a panel, y down from the panel's top: a card with an icon (none when empty) and a
// localized label that ends labelEnd from the row's left edge (it shrinks to fit).
engine::GameObject* Row(engine::GameObject* panel, const std::string& name, float y, const std::string& icon,
                        const std::string& key, const std::string& fallback, LocalTexts& texts,
                        float labelEnd = 340);
// An on/off switch at the right end of a row: the track holds "Off" on the left and "On" on the
// right, and the knob slides under the current one (x -32 off, 32 on); the track greys when off.
engine::ui::Toggle* Switch(engine::GameObject* row, const std::string& name, LocalTexts& texts);
// A wide button, y down from the panel's top, with an icon on its left; its first child is the
// label (returned in *label).
engine::ui::Button* WideButton(engine::GameObject* panel, const std::string& name, float y,
                               const std::string& picture, const std::string& icon, engine::ui::Text** label);

}  // namespace settingui
