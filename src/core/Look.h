// The game's look in one place: its colours, layers and orders, the packed pictures by name,
// panel and popup frames, the tap sound, texts fitted to their box, and labels that follow
// the player's language. Built on engine::ui::kit; positions are canvas units of the
// 750 x 1334 design frame (y up). Main thread.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

struct RyLanguage;

namespace look {

// Pictures by name: kSprites + path + ".png".
inline constexpr const char* kSprites = "Assets/Resources_moved/Sprites/";
// Layers, bottom to top after "Default". Popups sit on "UI" at kPopupOrder, what flies from
// them to the header in a canvas of its own above (and above a header on "UI" up to 129).
inline constexpr const char* kUiLayer = "UI";
inline constexpr const char* kVfxLayer = "Vfx";
inline constexpr int kPopupOrder = 90;
inline constexpr int kFlyOrder = 130;
// Kept loaded while Chinese may be shown (the fallback of the text's font chain).
inline constexpr const char* kChineseFont = "Fonts/NotoSansSC";

// Text on the ivory panels and ribbons of the map, the match, the battle, the live features,
// the shop, the daily bonus, and the header's numbers.
inline constexpr engine::Color kInk = engine::Color::Rgba8(140, 34, 78);
// Body text of the small popups (rate-us, more games, notices, the profile) and of the
// settings and developer panels.
inline constexpr engine::Color kBodyInk = engine::Color::Rgba8(110, 46, 70);
inline constexpr engine::Color kTitleInk = engine::Color::Rgba8(190, 70, 120);  // titles on ivory
inline constexpr engine::Color kOnBand = engine::Color::White();                // on buttons and title bands
// Dimmers behind popups: the small popups and the settings; the match's popups; the frames of
// the map's and the battle's popups (exact floats, not a byte colour).
inline constexpr engine::Color kDimPlum = engine::Color::Rgba8(40, 10, 30);
inline constexpr engine::Color kDimGame = engine::Color::Rgba8(28, 8, 22);
inline constexpr engine::Color kDimFrame{0.12f, 0.04f, 0.08f, 1};

// ---- pictures and buttons ----------------------------------------------------------------
// The picture kSprites + path + ".png", keeping its aspect, shown once it has loaded.
engine::ui::Image* Picture(engine::ui::RectTransform* rt, const std::string& path);
// The same in a new centred box.
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& path);
// A picture stretched over its rect (panels and ribbons).
engine::ui::Image* PanelPicture(engine::ui::RectTransform* rt, const std::string& path);
// A button on a picture; the picture takes the taps. It pops on a press (AddPressScale).
engine::ui::Button* PictureButton(engine::ui::RectTransform* rt, const std::string& path);
// kit::TapArea, popping on a press when the transition is Scale.
engine::ui::Button* TapArea(engine::ui::RectTransform* rt, engine::ui::Transition transition);
// The game's press animation on a button (add it after the button): the object pops up and back
// (ScaleButtonAnim) in place of the button's own transition, whose scale would fight it.
void AddPressScale(engine::GameObject* button);
// The pulse that draws the eye to a popup's main call to action (ScaleLoopButton).
void AddCallToActionPulse(engine::GameObject* button);

// ---- labels --------------------------------------------------------------------------------
// A wrapping label of the table and key (the key itself when the tables lack it), shrunk to
// fit its box from fontSize, following the player's language.
engine::ui::Text* Label(engine::ui::RectTransform* rt, const std::string& table, const std::string& key,
                        int fontSize, engine::Color color, bool bold = true);
// The same in a new centred box.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size, const std::string& table, const std::string& key, int fontSize,
                        engine::Color color = kBodyInk, bool bold = false);
// A bold label of the table and key showing fallback while the tables lack it; fit shrinks it
// to one line, otherwise it wraps.
engine::ui::Text* FallbackLabel(engine::ui::RectTransform* rt, int fontSize, engine::Color color,
                                const std::string& table, const std::string& key, const std::string& fallback,
                                bool fit = true);
// A stretched picture button with a one-line label over it.
engine::ui::Button* LabelButton(engine::ui::RectTransform* rt, const std::string& picture, const std::string& table,
                                const std::string& key, int fontSize = 30);
// A button on a picture in a new centred box, with a label (none when table is empty).
engine::ui::Button* TextButton(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& picture, const std::string& table,
                               const std::string& key, int fontSize = 36);

// ---- popups ----------------------------------------------------------------------------------
// The small popups' dimmer: kDimPlum at that alpha (to a byte), taking every tap behind it.
engine::ui::Image* PopupDim(engine::GameObject* parent, const std::string& name, float alpha = 0.6f);

struct PopupFrame {
  engine::ui::Image* dim;  // the full-screen dimmer, taking the taps behind the popup
  engine::ui::RectTransform* body;
  engine::ui::Button* close;
};
// Under root: a kDimFrame dimmer of that alpha, a body of that size on the panel picture with a
// ribbon of the localized title over its top edge, and a close button at its top-right corner.
PopupFrame BuildPopupFrame(engine::GameObject* root, engine::Vec2 size, const std::string& panel,
                           const std::string& ribbon, const std::string& table, const std::string& key, float dimAlpha);
// A canvas over a popup for what flies to the header; gives go back.
engine::GameObject* FlyLayer(engine::GameObject* go);

// ---- sounds --------------------------------------------------------------------------------
// Plays the effect of that name through the run's sound service; silent without one.
void PlaySfx(const std::string& name);
// The button tap.
void PlayTap();

// ---- fitting texts to their box ----------------------------------------------------------
// Below this a text is hard to read on a phone.
inline constexpr int kSmallestText = 14;
// How a fitted text uses its box: wrapped between words over as many lines as it holds, or one
// line that ends in an ellipsis when it is still too wide at the smallest size (names).
enum class FitMode { Box, Line };
// Sets the largest size, from largest down to smallest, at which every word lies whole on a
// line (a CJK character is a word of its own: those lines break between any two) and the text
// fits its box both ways; a fitted text never breaks inside a word. Returns whether it fits: at
// the smallest size a Line is cut to an ellipsis and fits; a Box text that still does not fit
// breaks its over-long words there and returns false. An empty text fits at largest.
bool FitText(engine::ui::Text* text, int largest, int smallest = kSmallestText, FitMode mode = FitMode::Box);

// ---- player names ----------------------------------------------------------------------------
// The longest name the profile takes: it still reads whole at kSmallestName on the smallest tag
// a name is shown on (the battle's, 136 wide).
inline constexpr int kNameMaxLength = 12;
inline constexpr int kSmallestName = 16;
// A name as shown: longer ones (saved before the limit, or from elsewhere) end in an ellipsis.
std::string ShownName(std::string_view name);
// Shows a player's name on one line in its box, from largest down to kSmallestName.
void SetName(engine::ui::Text* text, std::string_view name, int largest);

// ---- the player's language -----------------------------------------------------------------
// The text of key in the table for the current language; fallback (quietly) when there is
// none or it is empty.
std::string LocalizedOr(std::string_view table, std::string_view key, const std::string& fallback);
// The current language's text of a content record (English while no language is loaded).
std::string ContentText(const RyLanguage& texts);

// Calls a function on every change of the player's language while started.
class LanguageSubscription {
 public:
  // Stops any earlier listening first. Nothing happens while no language is loaded.
  void Start(std::function<void()> onChange);
  void Stop();
  bool started() const { return static_cast<bool>(stop_); }

 private:
  std::function<void()> stop_;
};

// A text of a localization table that rewrites itself on a change of language while enabled
// (and catches up when it is enabled again).
class LanguageLabel : public engine::Component {
 public:
  // What a key the tables lack shows: the key itself (looked up through TGlobal, which logs
  // the miss), or the fallback, quietly.
  enum class Miss { ShowKey, ShowFallback };
  // How the text fits its box: not at all; FitText as a Box from largest on every change; as a
  // Line from largest, measured again only when the text changed.
  enum class Fit { None, Box, Line };

  explicit LanguageLabel(Miss miss = Miss::ShowFallback, Fit fit = Fit::None, int largest = 0)
      : miss(miss), fit(fit), largest(largest) {}

  std::string table, key, fallback;
  Miss miss;
  Fit fit;
  int largest;

  void Refresh();
  // Puts a quiet label on the text object, fitted to one line from its font size when fit.
  static LanguageLabel* Attach(engine::ui::Text* text, std::string table, std::string key, std::string fallback,
                               bool fit = true);

 protected:
  void OnEnable() override;
  void OnDisable() override { language_.Stop(); }

 private:
  LanguageSubscription language_;
  bool fitted_ = false;
};

}  // namespace look
