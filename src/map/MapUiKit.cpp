/*
 * Builds the common parts of popups and buttons from the coreui and live helpers. Panel, AddText
 * and TapArea each dress an existing rect, NestedCanvas gives an object its own sorting order, and
 * BuildPopupFrame combines such pieces into a dimmed backdrop with a titled panel.
 */
#include "map/MapUiKit.h"

#include "core/CoreUi.h"
#include "live/LiveUi.h"

using namespace engine;
using namespace engine::ui;

namespace mapui {

Image* Panel(RectTransform* rt, const std::string& path) {
  Image* img = coreui::AddImage(rt);
  coreui::SetSpriteFrom(img, std::string(coreui::kSprites) + path + ".png");
  return img;
}

Text* AddText(RectTransform* rt, const std::string& text, int size, Color color, bool bold) {
  return coreui::AddText(rt, text, size, color, bold, true);
}

Button* TapArea(RectTransform* rt, Transition transition) {
  // The image is fully transparent yet still catches touches, which gives the Button an area to
  // react to without drawing anything.
  coreui::AddImage(rt, Color{1, 1, 1, 0})->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->transition = transition;
  if (transition == Transition::Scale) coreui::AddPressScale(rt->gameObject());
  return button;
}

Canvas* NestedCanvas(GameObject* go, const char* layer, int order) {
  auto* c = go->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->sortingLayer = layer;
  c->sortingOrder = order;
  return c;
}

// Adds no listener to the close button; the caller gets it back and binds it. Title and close
// button are placed from size: for {700, 1000} their centres are {0, 478} and {312, 462}.
PopupFrame BuildPopupFrame(GameObject* root, Vec2 size, const std::string& panel, const std::string& ribbon,
                           const std::string& table, const std::string& key, float dimAlpha) {
  RectTransform* dim = coreui::FullBox(root, "background");
  Image* dimImage = coreui::AddImage(dim, Color{0.12f, 0.04f, 0.08f, dimAlpha});
  dimImage->raycastTarget = true;
  RectTransform* body = coreui::CenterBox(root, "main", {0, 0}, size);
  Panel(body, panel)->raycastTarget = true;
  GameObject* b = body->gameObject();
  RectTransform* title = coreui::CenterBox(b, "title", {0, size.y / 2 - 22}, {480, 116});
  Panel(title, ribbon);
  live::AddLabel(coreui::CenterBox(title->gameObject(), "txtTitle", {0, 10}, {330, 58}), table, key, 36, Color::White());
  RectTransform* close = coreui::CenterBox(b, "btnClose", {size.x / 2 - 38, size.y / 2 - 38}, {88, 88});
  Button* closeButton = coreui::AddPictureButton(close, "Buttons/btn_close");
  return {dimImage, body, closeButton};
}

}  // namespace mapui
