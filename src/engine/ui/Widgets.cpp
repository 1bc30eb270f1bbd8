// Selectables: buttons with a pressed look, and the one-line input field.
#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/ui/Ui.h"
#include "engine/ui/UiState.h"

namespace engine::ui {

// tint multiplies color instead of replacing it, so a press or disabled look can come and go
// without losing the base color. groupAlpha fades alpha only.
Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

// ---- Selectable ----------------------------------------------------------------------
Selectable::Selectable(const Selectable& o)
    : Component(o),
      interactable(o.interactable),
      transition(o.transition),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      pressedScale(o.pressedScale),
      scaled_(o.scaled_),  // a copy made mid-press springs back to the resting scale
      restScale_(o.restScale_) {}

// Walks from this object up to the root; one enabled CanvasGroup that isn't interactable is enough
// to block it. Disabled groups are passed over.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (GameObject* g = gameObject(); g; g = g->parent()) {
    auto* cg = g->GetComponent<CanvasGroup>();
    if (cg && cg->enabled()) {
      if (!cg->interactable) return false;
      // Checked after the group's own flag, so a group that ignores its parents can still block
      // its own children.
      if (cg->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  inside_ = true;
  ApplyLook();
}

// Unlike OnPointerDown this doesn't ask IsInteractable, so a control disabled mid-press still lets
// go of the press.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

// Reapplied on every update because interactable or a parent CanvasGroup can change without any
// pointer event.
void Selectable::Update() { ApplyLook(); }

// The flags are cleared before ApplyLook so that it sees no press and puts a shrunken control back
// to its resting scale.
void Selectable::OnDisable() {
  pressed_ = false;
  inside_ = false;
  ApplyLook();
}

void Selectable::ApplyLook() {
  bool on = IsInteractable();
  bool down = on && isPressed() && isActiveAndEnabled();
  if (transition == Transition::ColorTint) {
    Graphic* g = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    if (g) g->tint = !on ? disabledColor : down ? pressedColor : normalColor;
  } else if (transition == Transition::Scale) {
    // The resting scale is whatever it was when the press began (tweens may own it).
    Transform& t = gameObject()->transform();
    // scaled_ makes this run once per press. With a pressedScale of 0.9, repeating it on each
    // update would shrink 1 to 0.9, then 0.81, and restScale_ would be lost.
    if (down && !scaled_) {
      restScale_ = t.localScale();
      t.SetLocalScale(restScale_ * pressedScale);
      scaled_ = true;
    } else if (!down && scaled_) {
      t.SetLocalScale(restScale_);
      scaled_ = false;
    }
  }
}

// ---- Button --------------------------------------------------------------------------
void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

std::unique_ptr<Component> Button::Clone() const {
  auto c = CloneOf(*this);
  // A copy starts without listeners, so clicking it doesn't run callbacks registered on the
  // source.
  c->onClick.RemoveAllListeners();
  return c;
}

// ---- Toggle --------------------------------------------------------------------------
void Toggle::SetIsOn(bool on, bool animate) {
  // Setting the current value again neither redraws nor notifies.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on, animate);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on, bool animate) {
  isOn_ = on;
  Show(animate && isActiveAndEnabled());
}

void Toggle::Show(bool animate) {
  // This sets color while ApplyLook sets tint on its graphic; DrawColor multiplies them, so the
  // on/off color and the pressed look can share one graphic.
  Graphic* bg = background ? background : targetGraphic ? targetGraphic : GetComponent<Graphic>();
  if (bg) bg->color = isOn_ ? onColor : offColor;
  if (onLabel) onLabel->color = isOn_ ? activeLabelColor : idleLabelColor;
  if (offLabel) offLabel->color = isOn_ ? idleLabelColor : activeLabelColor;
  // The old slide must end before the knob is placed, or it would go on writing x over the new
  // position.
  slide_.Kill();
  if (!knob) return;
  float x = isOn_ ? knobOnX : knobOffX;
  if (!animate || duration <= 0) {
    knob->anchoredPosition.x = x;
    return;
  }
  // The lambdas hold this pointer rather than the toggle, so a running slide stays with the knob
  // it started on even if the field is reassigned.
  RectTransform* k = knob;
  slide_ = Tween::To<float>(k, [k] { return k->anchoredPosition.x; }, [k](float v) { k->anchoredPosition.x = v; }, x, duration)
               .SetEase(ease);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

// Jumps straight to the current state, which may have changed while the toggle was inactive.
void Toggle::OnEnable() { Show(false); }

void Toggle::OnDisable() {
  Selectable::OnDisable();
  slide_.Complete();  // a hidden switch is never caught mid-slide (a dead knob is left alone)
}

std::unique_ptr<Component> Toggle::Clone() const {
  auto c = CloneOf(*this);
  // The copy drops the source's tween handle, so its own Show or OnDisable doesn't act on the
  // source's slide.
  c->slide_ = {};
  c->onValueChanged.RemoveAllListeners();
  return c;
}

void Toggle::RemapReferences(const CopyMap& map) {
  Selectable::RemapReferences(map);
  knob = map(knob);
  background = map(background);
  onLabel = map(onLabel);
  offLabel = map(offLabel);
}

// ---- InputField ----------------------------------------------------------------------
std::unique_ptr<Component> InputField::Clone() const {
  auto c = CloneOf(*this);
  // If the flag were copied as true, ActivateInputField would return early and the copy could not
  // take focus.
  c->focused_ = false;
  c->onValueChanged.RemoveAllListeners();
  c->onEndEdit.RemoveAllListeners();
  return c;
}

void InputField::RemapReferences(const CopyMap& map) {
  Selectable::RemapReferences(map);
  textComponent = map(textComponent);
  placeholder = map(placeholder);
}

namespace {
// Byte length of the first n code points of s.
size_t PrefixBytes(const std::string& s, int n) {
  // i moves by whole sequences: for "aéb" and n = 2 it goes 0, 1, 3. A stray byte counts as one,
  // and min keeps a cut-off last sequence inside the string.
  size_t i = 0;
  for (int k = 0; i < s.size() && k < n; ++k) {
    unsigned char c = s[i];
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i = std::min(s.size(), i + len);
  }
  return i;
}
int CodePoints(const std::string& s) {
  // Counts the bytes that aren't UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é"
  // count once.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
bool SdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The code point of the well-formed sequence at s[i] and its length; nullopt for a sequence
// that is cut short, overlong, a surrogate or beyond U+10FFFF.
std::optional<std::pair<char32_t, size_t>> DecodeAt(std::string_view s, size_t i) {
  // The caller must pass i < s.size().
  unsigned char c = s[i];
  if (c < 0x80) return std::pair<char32_t, size_t>{c, 1};
  size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return std::nullopt;
  // Keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. E2 82 AC then
  // builds up as 0x2, 0x82, 0x20AC.
  char32_t cp = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    unsigned char t = s[i + k];
    if ((t & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (t & 0x3F);
  }
  // Smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below 0x80,
  // and is rejected as overlong.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, size_t>{cp, len};
}
}  // namespace

std::string CleanTypedText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto decoded = DecodeAt(utf8, i);
    if (!decoded) {
      out += "\xEF\xBF\xBD";  // U+FFFD for each byte that starts no valid character
      // Moving one byte lets decoding pick up again at the next valid character: E2 82 41 gives
      // two U+FFFD and then "A".
      ++i;
      continue;
    }
    auto [cp, len] = *decoded;
    // Tab and line breaks fall in this range too; they are dropped without a replacement
    // character.
    bool control = cp < 0x20 || cp == 0x7F;
    // A bidirectional control would let a name display reversed.
    bool bidi = (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    if (!control && !bidi) out.append(utf8.substr(i, len));
    i += len;
  }
  return out;
}

void InputField::SetText(std::string value) {
  // The limit counts code points, and zero or less means no limit. Cutting comes before the
  // comparison, so "abcd" with limit 3 over an existing "abc" raises no event.
  if (characterLimit > 0 && CodePoints(value) > characterLimit) value.resize(PrefixBytes(value, characterLimit));
  if (value == text_) return;
  text_ = std::move(value);
  onValueChanged.Invoke(text_);
}

void InputField::AppendTyped(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::string add = CleanTypedText(utf8);
  if (add.empty()) return;
  if (characterLimit > 0) {
    // Counted after cleaning, so dropped characters use up no room. With limit 5 and three
    // characters present, two more are kept; room can be negative if the limit was lowered.
    int room = characterLimit - CodePoints(text_);
    if (room <= 0) return;
    add.resize(PrefixBytes(add, room));
  }
  SetText(text_ + add);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a whole code point goes: "aé" (61 C3
  // A9) ends with i = 1 and leaves "a".
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
  // The other field must finish first: its SDL_StopTextInput would otherwise switch off the input
  // started below.
  if (InputField* other = EventSystem::Focused(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  EventSystem::SetFocused(this);
  if (SdlVideo()) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit, so a listener that deactivates the field again returns at once and
  // the event fires once per focus.
  focused_ = false;
  if (EventSystem::Focused() == this) EventSystem::SetFocused(nullptr);
  if (SdlVideo()) SDL_StopTextInput();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
  Selectable::Update();
  if (textComponent) textComponent->text = text_;
  // The placeholder hides as soon as the field gains focus, even while the text is empty.
  if (placeholder) placeholder->gameObject()->SetActive(text_.empty() && !focused_);
}

void InputField::OnDisable() {
  // Disabling a focused field ends the edit, so onEndEdit fires here as well.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine::ui
