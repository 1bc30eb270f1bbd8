#include "startup/SettingUi.h"

#include "core/CoreUi.h"
#include "core/CoreHooks.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

namespace settingui {

void FitText(Text* text, int largest, int smallest) {
  auto* rt = text ? text->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  float width = rt->rect().w;
  bool wrap = text->wrap;
  text->wrap = false;
  text->fontSize = largest;
  while (text->fontSize > smallest && text->preferredSize().x > width) text->fontSize -= 2;
  text->wrap = wrap;
}

void LocalTexts::Add(Text* text, std::string key, std::string fallback) {
  if (!text) return;
  entries_.push_back({Ref<Text>(text), std::move(key), std::move(fallback), text->fontSize});
}

void LocalTexts::Refresh() {
  for (Entry& e : entries_) {
    Text* t = e.text.get();
    if (!t) continue;
    // Quietly the fallback while no tables are loaded.
    std::optional<std::string> s;
    if (CoreHooks::localizedString) s = CoreHooks::localizedString(kTable, e.key);
    t->text = s && !s->empty() ? *s : e.fallback;
    FitText(t, e.largest);
  }
}

void LocalTexts::Subscribe() {
  Refresh();
  if (listener_ || !LanguageLoader::instace) return;
  loader_ = LanguageLoader::instace;
  listener_ = loader_->languageChanged.AddListener([this] { Refresh(); });
}

void LocalTexts::Unsubscribe() {
  if (listener_ && loader_) loader_->languageChanged.RemoveListener(listener_);
  listener_ = 0;
  loader_.reset();
}

GameObject* PopupRoot(const std::string& name, GameObject* parent, const char* layer, int order) {
  GameObject* root = GameObject::Create(name, parent);
  if (parent) {
    RectOf(root)->Stretch();
  } else {
    Canvas* canvas = coreui::MakeCanvas(root, order);
    canvas->sortingLayer = layer;
  }
  root->SetActive(false);
  return root;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize, Color color, bool bold) {
  RectTransform* rt = coreui::CenterBox(parent, name, pos, size);
  return coreui::AddText(rt, "", fontSize, color, bold, false);
}

GameObject* Row(GameObject* panel, const std::string& name, float y, const std::string& icon, const std::string& key,
                const std::string& fallback, LocalTexts& texts, float labelEnd) {
  RectTransform* row = coreui::Box(panel, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {580, 108});
  coreui::AddPicture(row, "Panels/card_row");
  float left = 28;
  if (!icon.empty()) {
    coreui::AddPicture(coreui::Box(row->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {62, 0}, {76, 76}),
                       "Icons/" + icon);
    left = 116;
  }
  RectTransform* label = coreui::Box(row->gameObject(), "label", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {left, 0},
                                     {labelEnd - left, 60});
  Text* text = coreui::AddText(label, fallback, 34, kInk, true, false);
  text->alignment = TextAnchor::MiddleLeft;
  texts.Add(text, key, fallback);
  return row->gameObject();
}

Toggle* Switch(GameObject* row, const std::string& name, LocalTexts& texts) {
  RectTransform* rt = coreui::Box(row, name, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 68});
  Image* track = coreui::AddPicture(rt, "Buttons/switch_track");
  track->raycastTarget = true;
  // The knob goes first, so the labels are drawn on it.
  RectTransform* knob = coreui::CenterBox(rt->gameObject(), "knob", {32, 0}, {104, 56});
  coreui::AddPicture(knob, "Buttons/switch_knob");
  Text* off = Label(rt->gameObject(), "txtOff", {-48, 1}, {88, 50}, 26, Color::White());
  Text* on = Label(rt->gameObject(), "txtOn", {48, 1}, {88, 50}, 26, Color::White());
  texts.Add(off, "txt_off", "Off");
  texts.Add(on, "txt_on", "On");
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  coreui::AddPressScale(rt->gameObject());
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
  RectTransform* rt = coreui::Box(panel, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {460, 104});
  Button* button = coreui::AddPictureButton(rt, "Buttons/" + picture);
  Text* text = Label(rt->gameObject(), "label", {30, 5}, {330, 64}, 36, Color::White());
  coreui::AddPicture(coreui::Box(rt->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {64, 5}, {68, 68}),
                     "Icons/" + icon);
  if (label) *label = text;
  return button;
}

}  // namespace settingui
