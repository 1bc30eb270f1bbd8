#include "services/LocalizedLabel.h"

#include "core/CoreHooks.h"
#include "startup/LanguageLoader.h"

using namespace engine;

void LocalizedLabel::Refresh() {
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
  // Looked up without TGlobal: a missing key here is the fallback, not an error line.
  std::optional<std::string> found;
  if (CoreHooks::localizedString) found = CoreHooks::localizedString(table, key);
  text->text = found && !found->empty() ? *found : fallback;
  if (fitLargest > 0) FitTextWidth(text, fitLargest);
}

void FitTextWidth(ui::Text* text, int largest, int smallest) {
  auto* rt = text->GetComponent<ui::RectTransform>();
  if (!rt) return;
  float width = rt->rect().w;
  bool wrap = text->wrap;
  text->wrap = false;
  text->fontSize = largest;
  while (text->fontSize > smallest && !text->text.empty() && text->preferredSize().x > width) text->fontSize -= 1;
  text->wrap = wrap;
}

LocalizedLabel* LocalizedLabel::Attach(ui::Text* text, std::string table, std::string key, std::string fallback,
                                       bool fit) {
  auto* label = text->gameObject()->AddComponent<LocalizedLabel>();
  label->table = std::move(table);
  label->key = std::move(key);
  label->fallback = std::move(fallback);
  label->fitLargest = fit ? text->fontSize : 0;
  label->Refresh();
  return label;
}

void LocalizedLabel::OnEnable() {
  Refresh();
  if (LanguageLoader* loader = LanguageLoader::instace.get()) {
    Ref<LocalizedLabel> self(this);
    listener_ = loader->languageChanged.AddListener([self] {
      if (self) self->Refresh();
    });
  }
}

void LocalizedLabel::OnDisable() {
  if (LanguageLoader* loader = LanguageLoader::instace.get(); loader && listener_) loader->languageChanged.RemoveListener(listener_);
  listener_ = 0;
}
