/*
 * Finds texts for the current language and keeps labels showing them. A label refreshes when
 * enabled and again at each change reported by its LanguageSubscription, which holds the function
 * that ends the subscription.
 */
#include <optional>

#include "core/CoreHooks.h"
#include "core/Look.h"
#include "core/RYData.h"
#include "core/TGlobal.h"

using namespace engine;
using namespace engine::ui;

namespace look {

std::string LocalizedOr(std::string_view table, std::string_view key, const std::string& fallback) {
  // Looked up without TGlobal: a missing key here is the fallback, not an error line.
  std::optional<std::string> found;
  if (CoreHooks::localizedString) found = CoreHooks::localizedString(table, key);
  // An empty translation counts as missing and gives the fallback.
  return found && !found->empty() ? *found : fallback;
}

std::string ContentText(const RyLanguage& texts) {
  return CoreHooks::languageText ? CoreHooks::languageText(texts) : texts.en;
}

void LanguageSubscription::Start(std::function<void()> onChange) {
  // Ends the previous subscription first, so enabling a label repeatedly does not stack callbacks.
  Stop();
  if (CoreHooks::languageEvent) stop_ = CoreHooks::languageEvent(std::move(onChange));
}

void LanguageSubscription::Stop() {
  // Taken out of the member before the call, so a nested Stop finds nothing left to end.
  std::function<void()> stop = std::move(stop_);
  stop_ = {};
  if (stop) stop();
}

void LanguageLabel::Refresh() {
  auto* text = GetComponent<Text>();
  if (!text) return;
  std::string shown;
  if (miss == Miss::ShowKey) {
    shown = TGlobal::GetLocalizedString(table, key);
    if (shown.empty()) shown = key;
  } else {
    shown = LocalizedOr(table, key, fallback);
  }
  // Box texts are fitted at every refresh, even when unchanged.
  if (fit == Fit::Box) {
    text->text = std::move(shown);
    FitText(text, largest);
    return;
  }
  // Measuring is the costly part: a text already fitted stays as it is.
  if (shown == text->text && fitted_) return;
  text->text = std::move(shown);
  if (fit == Fit::Line && largest > 0) FitText(text, largest, kSmallestText, FitMode::Line);
  fitted_ = true;
}

LanguageLabel* LanguageLabel::Attach(Text* text, std::string table, std::string key, std::string fallback, bool fit) {
  auto* label = text->gameObject()->AddComponent<LanguageLabel>();
  label->table = std::move(table);
  label->key = std::move(key);
  label->fallback = std::move(fallback);
  label->fit = fit ? Fit::Line : Fit::None;
  label->largest = fit ? text->fontSize : 0;
  // Adding the component may already have run OnEnable with empty fields, so the text is set again
  // now that they are filled.
  label->Refresh();
  return label;
}

void LanguageLabel::OnEnable() {
  Refresh();
  Ref<LanguageLabel> self(this);
  language_.Start([self] {
    if (self) self->Refresh();
  });
}

}  // namespace look
