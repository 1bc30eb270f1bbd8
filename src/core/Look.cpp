/*
 * Assembles the game's interface pieces from the kit's primitives and fits texts to their boxes.
 * The builders stack up: one overload makes a centred box and passes it to the one that fills a
 * given rect, buttons start from a picture and get their press animation last, and labels leave
 * their wording to LanguageLabel. The second half works on text, counting in UTF-8 code points:
 * FitText lowers the font size until the text fits, then either cuts the line to an ellipsis or
 * lets words break. SetName limits a name's length before fitting its width.
 */
#include "core/Look.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/ScaleButtonAnim.h"

using namespace engine;
using namespace engine::ui;

namespace look {

// The path carries no root or extension: "Buttons/btn_close" loads
// "Assets/Resources_moved/Sprites/Buttons/btn_close.png".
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
  // Has to follow the Button: AddPressScale looks for a Selectable to silence, and run earlier it
  // would find none.
  AddPressScale(rt->gameObject());
  return button;
}

Button* TapArea(RectTransform* rt, Transition transition) {
  Button* button = kit::TapArea(rt, transition);
  if (transition == Transition::Scale) AddPressScale(rt->gameObject());
  return button;
}

// Null is ignored, and so is an object that already has the animation, so repeated calls do not
// stack. An object without a Selectable is still animated.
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
  // Comes last because the text was created empty and its wording depends on the table and key set
  // above. The size limit of 32 from the constructor has been replaced by fontSize by now.
  label->Refresh();
  return text;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& table,
            const std::string& key, int fontSize, Color color, bool bold) {
  return Label(kit::CenterBox(parent, name, position, size), table, key, fontSize, color, bold);
}

Text* FallbackLabel(RectTransform* rt, int fontSize, Color color, const std::string& table, const std::string& key,
                    const std::string& fallback, bool fit) {
  // Created with the fallback, so there is something to show before the label is attached.
  // Wrapping is the opposite of fit.
  Text* t = kit::AddText(rt, fallback, fontSize, color, true, !fit);
  LanguageLabel::Attach(t, table, key, fallback, fit);
  return t;
}

// The label spans the button's width less 24, which leaves 12 on each side, and is one and a half
// font sizes high: 45 at size 30.
Button* LabelButton(RectTransform* rt, const std::string& picture, const std::string& table, const std::string& key,
                    int fontSize) {
  Button* button = PictureButton(rt, picture);
  Image* img = rt->gameObject()->GetComponent<Image>();
  // PictureButton keeps the picture's aspect; here the picture has to fill the whole button behind
  // the label.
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
  // Without a table the picture keeps its aspect; with one, LabelButton stretches it over the box.
  if (table.empty()) return PictureButton(rt, picture);
  return LabelButton(rt, picture, table, key, fontSize);
}

Image* PopupDim(GameObject* parent, const std::string& name, float alpha) {
  // The alpha is cut to a whole byte: 0.5 becomes 127 / 255, about 0.498. It must lie within 0 to
  // 1, or the byte conversion goes out of range.
  return kit::Dim(parent, name, kDimPlum.WithAlpha(uint8_t(alpha * 255) / 255.f));
}

// Offsets are from the body's centre. For a 600 x 800 body the ribbon is centred at y 378 and
// reaches 436, 36 above the top edge; the close button is centred at (262, 362) and sticks out 6
// at the top and right. No click handler is set, so the caller must connect close.
PopupFrame BuildPopupFrame(GameObject* root, Vec2 size, const std::string& panel, const std::string& ribbon,
                           const std::string& table, const std::string& key, float dimAlpha) {
  Image* dim = kit::Dim(root, "background", kDimFrame.WithAlpha(dimAlpha));
  RectTransform* body = kit::CenterBox(root, "main", {0, 0}, size);
  // The panel takes taps itself, so one on the popup's body does not reach the dimmer behind it.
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

namespace {
// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "né", three bytes long, counts
// as 2.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The bytes of the first n code points.
size_t PrefixBytes(std::string_view s, size_t n) {
  size_t i = 0;
  // Stops at the lead byte of the code point after the n-th, so a character is never split: "né!"
  // with n = 2 gives 3. When n covers the whole text, the result is its full size.
  for (size_t seen = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) break;
  return i;
}

bool IsMark(std::string_view s, size_t at) {
  // Combining marks stay with their letter: U+0300..U+036F are CC 80 .. CD AF in UTF-8.
  auto b0 = static_cast<unsigned char>(s[at]);
  // The caller must keep at inside the text, as WithEllipsis does by testing end first; only the
  // second byte is guarded here.
  auto b1 = at + 1 < s.size() ? static_cast<unsigned char>(s[at + 1]) : 0;
  return (b0 == 0xCC && b1 >= 0x80) || (b0 == 0xCD && b1 <= 0xAF);
}

std::string WithEllipsis(std::string_view s, size_t codePoints) {
  // A cut just before a combining mark would strip a letter of its accent, so it moves back until
  // the letter goes too. Trailing spaces are then dropped: "Anna Maria" cut at 5 gives "Anna" and
  // the ellipsis. The ellipsis is added even when nothing was cut, so callers check the length
  // first.
  size_t end = PrefixBytes(s, codePoints);
  while (end > 0 && end < s.size() && IsMark(s, end)) end = PrefixBytes(s, --codePoints);
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end)) + "\u2026";
}

// The longest start of the text that, with an ellipsis, fits the box on one line.
void Ellipsize(Text* text) {
  std::string whole = text->text;
  size_t lo = 0, hi = CodePoints(whole);
  while (lo < hi) {
    // Rounded up so that lo = mid makes progress: with lo 2 and hi 3, rounding down would try 2
    // forever.
    size_t mid = (lo + hi + 1) / 2;
    text->text = WithEllipsis(whole, mid);
    if (text->fits()) lo = mid;
    else hi = mid - 1;
  }
  // The last length tried may have been one that did not fit, so the best one is written again.
  text->text = WithEllipsis(whole, lo);
}
}  // namespace

bool FitText(Text* text, int largest, int smallest, FitMode mode) {
  auto* rt = text ? text->GetComponent<RectTransform>() : nullptr;
  if (!rt) return false;
  // A caller asking for a largest size of 12 with the default smallest of 14 gets 12 for both.
  smallest = std::min(smallest, largest);
  // Set on each call, because an earlier fit may have ended by allowing words to break.
  text->keepWords = true;
  text->wrap = mode == FitMode::Box;
  text->fontSize = largest;
  if (text->text.empty()) return true;
  Vec2 box = rt->size();
  if (mode == FitMode::Line) {
    // No glyph is wider than its size: a short text needs no measuring, the costly part.
    if (float(CodePoints(text->text)) * float(largest) <= box.x && largest * 1.25f <= box.y) return true;
    // Width grows about linearly with the size: one guess, then steps.
    float wide = text->metrics().size.x;
    // At size 36, a text 300 wide in a box of 200 gives 24, plus 1 to make up for rounding down;
    // the loop then steps down from 25 instead of 36.
    if (wide > box.x) text->fontSize = std::max(smallest, std::min(largest, int(largest * box.x / wide) + 1));
  }
  for (; text->fontSize > smallest; --text->fontSize)
    if (text->fits()) return true;
  // The loop ends on reaching the smallest size without testing it, so that is done here.
  if (text->fits()) return true;
  if (mode == FitMode::Line) {
    // Overwrites the component's text with the shortened one; set the full text again before
    // fitting to a wider box.
    Ellipsize(text);
    return true;
  }
  // Smallest, and a word is still wider than the box: it breaks.
  text->keepWords = false;
  return false;
}

std::string ShownName(std::string_view name) {
  // Twelve code points pass unchanged; a thirteenth leaves at most the first twelve and an
  // ellipsis.
  if (CodePoints(name) <= size_t(kNameMaxLength)) return std::string(name);
  return WithEllipsis(name, kNameMaxLength);
}

void SetName(Text* text, std::string_view name, int largest) {
  if (!text) return;
  // The text is set before fitting because FitText measures what the component holds.
  text->text = ShownName(name);
  FitText(text, largest, std::min(largest, kSmallestName), FitMode::Line);
}

}  // namespace look
