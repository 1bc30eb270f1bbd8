#include "services/UiKit.h"

#include "core/CoreHooks.h"
#include "core/CoreUi.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

void LocalizedLabel::Refresh() {
  if (Text* t = text.get()) t->text = uikit::Localized(table, key, fallback, var);
}

void LocalizedLabel::Start() {
  Refresh();
  if (LanguageLoader* loader = LanguageLoader::instace.get()) {
    Ref<LocalizedLabel> self(this);
    listener_ = loader->languageChanged.AddListener([self] {
      if (self) self->Refresh();
    });
    subscribedTo_ = loader;
  }
}

void LocalizedLabel::OnDestroy() {
  if (LanguageLoader* loader = subscribedTo_.get()) loader->languageChanged.RemoveListener(listener_);
}

namespace uikit {

std::string Localized(const std::string& table, const std::string& key, const std::string& fallback,
                      const std::string& var) {
  std::string s = fallback;
  if (CoreHooks::localizedString)
    if (auto found = CoreHooks::localizedString(table, key)) s = *found;
  if (!var.empty())
    for (size_t at = s.find("XXX"); at != std::string::npos; at = s.find("XXX", at + var.size())) s.replace(at, 3, var);
  return s;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& table,
            const std::string& key, const std::string& fallback, int fontSize, Color color, bool bold) {
  RectTransform* rt = coreui::CenterBox(parent, name, position, size);
  Text* t = coreui::AddText(rt, Localized(table, key, fallback), fontSize, color, bold, true);
  auto* label = rt->gameObject()->AddComponent<LocalizedLabel>();
  label->table = table;
  label->key = key;
  label->fallback = fallback;
  label->text = t;
  return t;
}

Image* Picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& path) {
  return coreui::AddPicture(coreui::CenterBox(parent, name, position, size), path);
}

Button* TextButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                   const std::string& table, const std::string& key, const std::string& fallback, int fontSize) {
  RectTransform* rt = coreui::CenterBox(parent, name, position, size);
  Button* b = coreui::AddPictureButton(rt, picture);
  if (!table.empty()) Label(rt->gameObject(), "label", {0, 4}, {size.x - 24, size.y - 20}, table, key, fallback, fontSize, kOnButton, true);
  return b;
}

Image* Dim(GameObject* parent, const std::string& name, float alpha) {
  Image* dim = coreui::AddImage(coreui::FullBox(parent, name), Color::Rgba8(40, 10, 30, uint8_t(alpha * 255)));
  dim->raycastTarget = true;
  return dim;
}

GameObject* CanvasRoot(const std::string& name, GameObject* parent, int sortingOrder) {
  GameObject* root = GameObject::Create(name, parent);
  if (!parent) coreui::MakeCanvas(root, sortingOrder);
  else RectOf(root)->Stretch();
  return root;
}

}  // namespace uikit
