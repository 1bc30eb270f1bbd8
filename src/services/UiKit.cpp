/*
 * Thin builders over coreui and live: each makes a named object under the parent, and all but
 * CanvasRoot return the component put on it, so the caller can go on setting it up.
 */
#include "services/UiKit.h"

#include "core/CoreUi.h"
#include "live/LiveUi.h"

using namespace engine;
using namespace engine::ui;

namespace uikit {

Text* Label(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& table,
            const std::string& key, int fontSize, Color color, bool bold) {
  return live::AddLabel(coreui::CenterBox(parent, name, position, size), table, key, fontSize, color, bold);
}

Image* Picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& path) {
  return coreui::AddPicture(coreui::CenterBox(parent, name, position, size), path);
}

Button* TextButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                   const std::string& table, const std::string& key, int fontSize) {
  RectTransform* rt = coreui::CenterBox(parent, name, position, size);
  // An empty table asks for a button without a label, so key and fontSize are then unused.
  if (table.empty()) return coreui::AddPictureButton(rt, picture);
  return live::AddLabelButton(rt, picture, table, key, fontSize);
}

Image* Dim(GameObject* parent, const std::string& name, float alpha) {
  // The fraction is cut off: 0.45 gives 114.75 and so 114. Keep alpha within 0 to 1, since the
  // result must fit a byte.
  Image* dim = coreui::AddImage(coreui::FullBox(parent, name), Color::Rgba8(40, 10, 30, uint8_t(alpha * 255)));
  dim->raycastTarget = true;
  return dim;
}

GameObject* CanvasRoot(const std::string& name, GameObject* parent, int sortingOrder, const char* sortingLayer) {
  GameObject* root = GameObject::Create(name, parent);
  // The sorting order and layer count only without a parent; under one the root just stretches to
  // fill it.
  if (!parent) coreui::MakeCanvas(root, sortingOrder)->sortingLayer = sortingLayer;
  else RectOf(root)->Stretch();
  return root;
}

}  // namespace uikit
