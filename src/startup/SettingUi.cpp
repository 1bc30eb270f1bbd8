/*
 * Supplies the building blocks of the settings screens and keeps their texts in the player's
 * language. The builders place boxes, pictures and labels, and Row and Switch also enter their
 * labels in the caller's LocalTexts. Subscribing that list writes its texts at once and again
 * whenever the language changes.
 */
#include "startup/SettingUi.h"

#include "core/Look.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

namespace settingui {

// The font size at this moment becomes the upper limit for later fitting, so add a text after its
// size is set and before anything shrinks it. A null text is ignored.
void LocalTexts::Add(Text* text, std::string key, std::string fallback) {
  if (!text) return;
  entries_.push_back({Ref<Text>(text), std::move(key), std::move(fallback), text->fontSize});
}

void LocalTexts::Refresh() {
  for (Entry& e : entries_) {
    Text* t = e.text.get();
    // A destroyed text is passed over; its entry stays in the list.
    if (!t) continue;
    // Quietly the fallback while no tables are loaded.
    t->text = look::LocalizedOr(kTable, e.key, e.fallback);
    // Fits from the remembered size and not from the current one. A title of 46 that shrank for a
    // long word can thus return to 46 when the next language has a shorter one.
    look::FitText(t, e.largest, 16, look::FitMode::Line);
  }
}

// Calling it again only rewrites the texts. The callback holds `this`, so the object must stay
// where it is while subscribed; the destructor ends the subscription.
void LocalTexts::Subscribe() {
  Refresh();
  if (language_.started()) return;
  language_.Start([this] { Refresh(); });
}

void LocalTexts::Unsubscribe() { language_.Stop(); }

GameObject* PopupRoot(const std::string& name, GameObject* parent, const char* layer, int order) {
  return kit::CanvasRoot(name, parent, order, layer, true);
}

Text* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize, Color color, bool bold) {
  return kit::AddText(kit::CenterBox(parent, name, pos, size), "", fontSize, color, bold, false);
}

// With an icon the label starts at 116, because the 76 wide icon centred at 62 ends at 100;
// without one it starts at 28. With the default labelEnd of 340 the label is 224 or 312 wide.
GameObject* Row(GameObject* panel, const std::string& name, float y, const std::string& icon, const std::string& key,
                const std::string& fallback, LocalTexts& texts, float labelEnd) {
  RectTransform* row = kit::Box(panel, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {580, 108});
  look::Picture(row, "Panels/card_row");
  float left = 28;
  if (!icon.empty()) {
    look::Picture(kit::Box(row->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {62, 0}, {76, 76}),
                       "Icons/" + icon);
    left = 116;
  }
  RectTransform* label = kit::Box(row->gameObject(), "label", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {left, 0},
                                     {labelEnd - left, 60});
  Text* text = kit::AddText(label, fallback, 34, look::kBodyInk, true, false);
  text->alignment = TextAnchor::MiddleLeft;
  texts.Add(text, key, fallback);
  return row->gameObject();
}

// The knob is built at x 32, the on position. The caller sets the real state afterwards, as
// SwitchButton::Setup does.
Toggle* Switch(GameObject* row, const std::string& name, LocalTexts& texts) {
  RectTransform* rt = kit::Box(row, name, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 68});
  Image* track = look::Picture(rt, "Buttons/switch_track");
  track->raycastTarget = true;
  // The knob goes first, so the labels are drawn on it.
  RectTransform* knob = kit::CenterBox(rt->gameObject(), "knob", {32, 0}, {104, 56});
  look::Picture(knob, "Buttons/switch_knob");
  Text* off = Label(rt->gameObject(), "txtOff", {-48, 1}, {88, 50}, 26, Color::White());
  Text* on = Label(rt->gameObject(), "txtOn", {48, 1}, {88, 50}, 26, Color::White());
  texts.Add(off, "txt_off", "Off");
  texts.Add(on, "txt_on", "On");
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  look::AddPressScale(rt->gameObject());
  toggle->knob = knob;
  toggle->background = track;
  toggle->onColor = Color::White();
  toggle->offColor = Color::Rgba8(196, 186, 192);
  toggle->onLabel = on;
  toggle->offLabel = off;
  return toggle;
}

Button* WideButton(GameObject* panel, const std::string& name, float y, const std::string& picture,
                   const std::string& icon, Text** label) {
  RectTransform* rt = kit::Box(panel, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {460, 104});
  Button* button = look::PictureButton(rt, "Buttons/" + picture);
  // Built before the icon so that it is the first child, which SettingController::SetLanguageName
  // depends on.
  Text* text = Label(rt->gameObject(), "label", {30, 5}, {330, 64}, 36, Color::White());
  look::Picture(kit::Box(rt->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {64, 5}, {68, 68}),
                     "Icons/" + icon);
  if (label) *label = text;
  return button;
}

}  // namespace settingui
