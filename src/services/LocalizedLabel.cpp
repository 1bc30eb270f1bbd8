#include "services/LocalizedLabel.h"

#include <algorithm>

#include "core/CoreHooks.h"

using namespace engine;

void LocalizedLabel::Refresh() {
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
  // Looked up without TGlobal: a missing key here is the fallback, not an error line.
  std::optional<std::string> found;
  if (CoreHooks::localizedString) found = CoreHooks::localizedString(table, key);
  std::string shown = found && !found->empty() ? *found : fallback;
  // Measuring is the costly part: a text already fitted stays as it is.
  if (shown == text->text && fitted_) return;
  text->text = std::move(shown);
  if (fitLargest > 0) FitTextWidth(text, fitLargest);
  fitted_ = true;
}

void FitTextWidth(ui::Text* text, int largest, int smallest) {
  auto* rt = text->GetComponent<ui::RectTransform>();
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
  Ref<LocalizedLabel> self(this);
  language_.Start([self] {
    if (self) self->Refresh();
  });
}

void LocalizedLabel::OnDisable() { language_.Stop(); }
