#include "live/LiveUi.h"

#include "core/CoreUi.h"
#include "core/TGlobal.h"
#include "live/DailyMissionController.h"
#include "live/SpinWheelController.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

namespace live {

void RegisterLiveUi() {
  SceneManager::RegisterPrefab(kDailyMissionAddress, [](GameObject* parent) { return DailyMissionController::Build(parent); });
  SceneManager::RegisterPrefab(kDailyMissionCardAddress,
                               [](GameObject* parent) { return DailyMissionController::BuildCard(parent); });
  SceneManager::RegisterPrefab(kDailySpinAddress, [](GameObject* parent) { return SpinWheelController::Build(parent); });
}

void LiveText::Refresh() {
  auto* text = GetComponent<Text>();
  if (!text) return;
  std::string s = TGlobal::GetLocalizedString(table, key);
  text->text = s.empty() ? key : s;
}

void LiveText::OnEnable() {
  Refresh();
  if (LanguageLoader* loader = LanguageLoader::instace.get()) {
    Ref<LiveText> self(this);
    listener_ = loader->languageChanged.AddListener([self] {
      if (self) self->Refresh();
    });
    loader_ = loader;
  }
}

void LiveText::OnDisable() {
  if (LanguageLoader* loader = loader_.get()) loader->languageChanged.RemoveListener(listener_);
  loader_.reset();
}

Text* AddLabel(RectTransform* rt, const std::string& table, const std::string& key, int fontSize, Color color, bool bold) {
  Text* text = coreui::AddText(rt, "", fontSize, color, bold, true);
  auto* live = rt->gameObject()->AddComponent<LiveText>();
  live->table = table;
  live->key = key;
  live->Refresh();
  return text;
}

Button* AddLabelButton(RectTransform* rt, const std::string& picture, const std::string& table, const std::string& key,
                       int fontSize) {
  Button* button = coreui::AddPictureButton(rt, picture);
  Image* img = rt->gameObject()->GetComponent<Image>();
  img->preserveAspect = false;
  RectTransform* label = coreui::FullBox(rt->gameObject(), "label");
  label->Stretch(12, 10, 12, 14);
  AddLabel(label, table, key, fontSize, Color::White());
  return button;
}

}  // namespace live
