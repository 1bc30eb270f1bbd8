/*
 * Looks a text up by table and key, puts numbers in place of its {name} tokens and writes the
 * result to the ui::Text on the same object. Start subscribes to one event shared by all localized
 * strings, and OnDestroy drops that subscription.
 */
#include "core/MyLocalVariable.h"

#include "core/Configs.h"
#include "core/TGlobal.h"

using namespace engine;

ui::Event<>& LocalizedString::Changed() {
  static ui::Event<> changed;
  return changed;
}

std::string LocalizedString::GetLocalizedString(const std::map<std::string, int>& vars) const {
  std::string text = TGlobal::GetLocalizedString(table, key);
  for (const auto& [name, value] : vars) {
    std::string token = "{" + name + "}";
    std::string number = std::to_string(value);
    // The search resumes behind the inserted number: "{n}{n}" with n = 12 first becomes "12{n}",
    // then the search from 2 gives "1212".
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + number.size()))
      text.replace(at, token.size(), number);
  }
  return text;
}

void MyLocalVariable::Start() {
  text_ = GetComponent<ui::Text>();
  keyValuePairs[varName] = Configs::LevelIndex + 1;
  Refresh();
  Ref<MyLocalVariable> self(this);
  listener_ = LocalizedString::Changed().AddListener([self] {
    if (self) self->Refresh();
  });
}

void MyLocalVariable::Refresh() {
  if (text_) text_->text = localizedString.GetLocalizedString(keyValuePairs);
}

void MyLocalVariable::OnDestroy() {
  if (listener_) LocalizedString::Changed().RemoveListener(listener_);
}
