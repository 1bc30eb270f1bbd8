#include "core/Look.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/ScaleButtonAnim.h"

using namespace engine;
using namespace engine::ui;

namespace look {

Image* Picture(RectTransform* rt, const std::string& path) {
  return kit::AddPictureAt(rt, std::string(kSprites) + path + ".png", true);
}

Image* Picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& path) {
  return Picture(kit::CenterBox(parent, name, position, size), path);
}

Image* PanelPicture(RectTransform* rt, const std::string& path) {
  return kit::AddPictureAt(rt, std::string(kSprites) + path + ".png", false);
}

Button* PictureButton(RectTransform* rt, const std::string& path) {
  Image* img = Picture(rt, path);
  img->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  AddPressScale(rt->gameObject());
  return button;
}

Button* TapArea(RectTransform* rt, Transition transition) {
  Button* button = kit::TapArea(rt, transition);
  if (transition == Transition::Scale) AddPressScale(rt->gameObject());
  return button;
}

void AddPressScale(GameObject* go) {
  if (!go || go->GetComponent<ScaleButtonAnim>()) return;
  if (auto* selectable = go->GetComponent<Selectable>()) selectable->transition = Transition::None;
  go->AddComponent<ScaleButtonAnim>();
}

void AddCallToActionPulse(GameObject* go) {
  if (go && !go->GetComponent<ScaleLoopButton>()) go->AddComponent<ScaleLoopButton>();
}

Text* Label(RectTransform* rt, const std::string& table, const std::string& key, int fontSize, Color color, bool bold) {
  Text* text = kit::AddText(rt, "", fontSize, color, bold, true);
  auto* label = rt->gameObject()->AddComponent<LanguageLabel>(LanguageLabel::Miss::ShowKey, LanguageLabel::Fit::Box, 32);
  label->table = table;
  label->key = key;
  label->largest = fontSize;
  label->Refresh();
  return text;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& table,
            const std::string& key, int fontSize, Color color, bool bold) {
  return Label(kit::CenterBox(parent, name, position, size), table, key, fontSize, color, bold);
}

Text* FallbackLabel(RectTransform* rt, int fontSize, Color color, const std::string& table, const std::string& key,
                    const std::string& fallback, bool fit) {
  Text* t = kit::AddText(rt, fallback, fontSize, color, true, !fit);
  LanguageLabel::Attach(t, table, key, fallback, fit);
  return t;
}

Button* LabelButton(RectTransform* rt, const std::string& picture, const std::string& table, const std::string& key,
                    int fontSize) {
  Button* button = PictureButton(rt, picture);
  Image* img = rt->gameObject()->GetComponent<Image>();
  img->preserveAspect = false;
  // One line high, so a longer language shrinks instead of wrapping.
  RectTransform* label =
      kit::Box(rt->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 3}, {-24, fontSize * 1.5f});
  Label(label, table, key, fontSize, kOnBand);
  return button;
}

Button* TextButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                   const std::string& table, const std::string& key, int fontSize) {
  RectTransform* rt = kit::CenterBox(parent, name, position, size);
  if (table.empty()) return PictureButton(rt, picture);
  return LabelButton(rt, picture, table, key, fontSize);
}

Image* PopupDim(GameObject* parent, const std::string& name, float alpha) {
  return kit::Dim(parent, name, kDimPlum.WithAlpha(uint8_t(alpha * 255) / 255.f));
}

PopupFrame BuildPopupFrame(GameObject* root, Vec2 size, const std::string& panel, const std::string& ribbon,
                           const std::string& table, const std::string& key, float dimAlpha) {
  Image* dim = kit::Dim(root, "background", kDimFrame.WithAlpha(dimAlpha));
  RectTransform* body = kit::CenterBox(root, "main", {0, 0}, size);
  PanelPicture(body, panel)->raycastTarget = true;
  GameObject* b = body->gameObject();
  RectTransform* title = kit::CenterBox(b, "title", {0, size.y / 2 - 22}, {480, 116});
  PanelPicture(title, ribbon);
  Label(kit::CenterBox(title->gameObject(), "txtTitle", {0, 10}, {330, 58}), table, key, 36, kOnBand);
  RectTransform* close = kit::CenterBox(b, "btnClose", {size.x / 2 - 38, size.y / 2 - 38}, {88, 88});
  Button* closeButton = PictureButton(close, "Buttons/btn_close");
  return {dim, body, closeButton};
}

GameObject* FlyLayer(GameObject* go) {
  kit::NestedCanvas(go, kUiLayer, kFlyOrder);
  return go;
}

void PlaySfx(const std::string& name) {
  if (CoreHooks::playSound) CoreHooks::playSound(name);
}

void PlayTap() { PlaySfx(Configs::str_sfx_button_tap); }

void FitTextBox(Text* text, int maxSize, int minSize) {
  auto* rt = text ? text->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Vec2 box = rt->size();
  for (text->fontSize = maxSize; text->fontSize > minSize; text->fontSize -= 2) {
    Vec2 need = text->preferredSize();
    if (need.y <= box.y + 0.5f && need.x <= box.x + 0.5f) break;
  }
}

void FitTextLine(Text* text, int largest, int smallest) {
  auto* rt = text->GetComponent<RectTransform>();
  if (!rt || text->text.empty()) return;
  float width = rt->rect().w;
  text->fontSize = largest;
  // No glyph is wider than its size: a text that fits even so needs no measuring, which is the
  // costly part.
  size_t codePoints = 0;
  for (unsigned char c : text->text) codePoints += (c & 0xC0) != 0x80;
  if (static_cast<float>(codePoints) * static_cast<float>(largest) <= width) return;
  bool wrap = text->wrap;
  text->wrap = false;
  float measured = text->preferredSize().x;
  if (measured > width && measured > 0) {
    // Width grows about linearly with the size: one guess, then steps down while it is over.
    text->fontSize = std::max(smallest, static_cast<int>(largest * width / measured));
    while (text->fontSize > smallest && text->preferredSize().x > width) text->fontSize -= 1;
  }
  text->wrap = wrap;
}

void FitTextLineSteps(Text* text, int largest, int smallest) {
  auto* rt = text ? text->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  float width = rt->rect().w;
  bool wrap = text->wrap;
  text->wrap = false;
  text->fontSize = largest;
  while (text->fontSize > smallest && text->preferredSize().x > width) text->fontSize -= 2;
  text->wrap = wrap;
}

}  // namespace look
