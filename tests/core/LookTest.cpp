// The game's look: labels that follow the language through the core's hooks, the three text
// fitter, and the pictures and buttons made by name.
#include <map>

#include "core/CoreTestKit.h"
#include "core/Look.h"
#include "core/RYData.h"
#include "core/ScaleButtonAnim.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A language holder as the loader fills the hooks: its own event and tables per language.
struct FakeLanguage {
  std::string current = "en";
  std::map<std::string, std::map<std::string, std::string>> texts = {
      {"en", {{"txt_play", "Play"}, {"txt_empty", ""}}}, {"vi", {{"txt_play", "Chơi"}, {"txt_empty", ""}}}};
  Event<> changed;
  // Goes up with each subscription and down with each removal, so zero at the end means no
  // listener was left behind.
  int listening = 0;

  FakeLanguage() {
    // The table name is ignored. A missing key gives nullopt while "txt_empty" gives an empty
    // string, and the cases need both, since an attached label falls back on either.
    CoreHooks::localizedString = [this](std::string_view, std::string_view key) -> std::optional<std::string> {
      auto& table = texts[current];
      auto it = table.find(std::string(key));
      if (it == table.end()) return std::nullopt;
      return it->second;
    };
    // Returns the function that unsubscribes. It holds this object's address and the listener's
    // id, so the FakeLanguage has to outlive the labels that listen to it.
    CoreHooks::languageEvent = [this](std::function<void()> onChange) -> std::function<void()> {
      int id = changed.AddListener(std::move(onChange));
      ++listening;
      return [this, id] {
        changed.RemoveListener(id);
        --listening;
      };
    };
  }
  // The language is switched before the event fires, because listeners read their text during the
  // call.
  void Change(const std::string& to) {
    current = to;
    changed.Invoke();
  }
};

class LookTest : public CoreTest {
 protected:
  LookTest() { ui::SetScreen(ScreenInfo::Letterboxed(750, 1334)); }
  // A derived destructor runs before its base's, so the scene's objects go while the rest of the
  // fixture still stands.
  ~LookTest() override { Scenes().DestroyEverything(); }
  // The canvas is made on first use and shared by all later boxes of the same test.
  RectTransform* Box(Vec2 size) {
    if (!canvas_) canvas_ = kit::CanvasRoot("canvas", nullptr, 0, "Default");
    return kit::CenterBox(canvas_, "box", {0, 0}, size);
  }
  Loop loop;
  GameObject* canvas_ = nullptr;
};

TEST_F(LookTest, LabelsFollowTheLanguageWhileEnabledAndCatchUpAfter) {
  FakeLanguage language;
  struct Case {
    const char* what;
    std::string key;
    bool keyLabel;  // look::Label (the key on a miss) or LanguageLabel::Attach (the fallback)
    const char* english;
    const char* vietnamese;
  };
  const Case cases[] = {
      {"label", "txt_play", true, "Play", "Chơi"},
      {"label, missing key", "txt_gone", true, "txt_gone", "txt_gone"},
      {"attached", "txt_play", false, "Play", "Chơi"},
      {"attached, missing key", "txt_gone", false, "Later", "Later"},
      {"attached, empty text", "txt_empty", false, "Later", "Later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    language.Change("en");
    RectTransform* rt = Box({400, 60});
    Text* text = nullptr;
    if (c.keyLabel) {
      text = look::Label(rt, "Common", c.key, 30, look::kInk);
    } else {
      text = kit::AddText(rt, "Later", 30);
      look::LanguageLabel::Attach(text, "Common", c.key, "Later");
    }
    // No frame has run since the label was made, so the text must be right as soon as the label is
    // created.
    EXPECT_EQ(text->text, c.english);
    language.Change("vi");
    EXPECT_EQ(text->text, c.vietnamese);
    rt->gameObject()->SetActive(false);
    language.Change("en");
    EXPECT_EQ(text->text, c.vietnamese) << "a disabled label waits";
    // Enabling must read the text anew by itself: the change to English happened while the label
    // was off, and no further event comes.
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(text->text, c.english);
    // The label stops listening when it is destroyed, and the frame lets that happen before the
    // next case and before the final count.
    Destroy(rt->gameObject());
    loop.RunFrames(1);
  }
  EXPECT_EQ(language.listening, 0) << "every label stopped listening";
}

TEST_F(LookTest, LanguageSubscription_WithoutALanguageDoesNothing) {
  look::LanguageSubscription sub;
  int calls = 0;
  // With no languageEvent hook there is nothing to subscribe to: Start leaves the subscription
  // unstarted, and the Stop after it must do no harm.
  sub.Start([&] { ++calls; });
  EXPECT_FALSE(sub.started());
  sub.Stop();
  {
    FakeLanguage language;
    sub.Start([&] { ++calls; });
    EXPECT_TRUE(sub.started());
    language.Change("vi");
    sub.Start([&] { calls += 10; });  // replaces the first listener
    language.Change("en");
    // The first listener added 1 for "vi" and the second 10 for "en". A first listener still
    // attached would have made it 12.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(language.listening, 1);
    sub.Stop();
    EXPECT_EQ(language.listening, 0);
  }
  RyLanguage record;
  record.en = "Dress";
  record.vi = "Váy";
  EXPECT_EQ(look::ContentText(record), "Dress") << "English while no language is loaded";
  CoreHooks::languageText = [](const RyLanguage& l) { return l.vi; };
  EXPECT_EQ(look::ContentText(record), "Váy");
}

// The one fitter: words stay whole, a Box wraps between them, a Line ends in an ellipsis.
TEST_F(LookTest, FitterShrinksUntilEveryWordFitsAndEllipsizesALine) {
  struct Case {
    const char* what;
    std::string text;
    Vec2 box;
    look::FitMode mode;
    int largest, smallest;
    bool fits;       // what FitText returns
    bool shrunk;     // below largest
    bool ellipsis;   // the shown text ends in one
    int lines;       // laid out at the chosen size (0: not checked)
  };
  const Case cases[] = {
      {"short text keeps its size", "OK", {300, 60}, look::FitMode::Box, 40, 14, true, false, false, 1},
      {"a long word shrinks rather than breaks", "Próximamente", {136, 80}, look::FitMode::Box, 36, 14, true, true,
       false, 0},
      {"wraps only at blanks", "Fête de la future mariée", {136, 42}, look::FitMode::Box, 18, 10, true, true, false,
       2},
      {"a sentence shrinks into its height", "A much longer sentence than the box can hold", {300, 60},
       look::FitMode::Box, 40, 14, true, true, false, 0},
      {"a word too long at the smallest breaks", "Supercalifragilisticexpialidocious", {60, 200},
       look::FitMode::Box, 30, 14, false, true, false, 0},
      {"Chinese wraps between characters", "我们的婚礼在城市里举行", {120, 120}, look::FitMode::Box, 30, 14, true,
       false, false, 0},
      {"a name fits on one line", "Anna Lee", {136, 48}, look::FitMode::Line, 24, 16, true, false, false, 1},
      {"a long name shrinks then ends in an ellipsis", "Maximiliana Wolfeschlegel", {136, 48}, look::FitMode::Line,
       24, 16, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* text = kit::AddText(Box(c.box), c.text, c.largest, Color::White(), true, c.mode == look::FitMode::Box);
    EXPECT_EQ(look::FitText(text, c.largest, c.smallest, c.mode), c.fits);
    // The label's own measurement has to agree with what FitText returned. A line cut to an
    // ellipsis counts as fitting; only the word that is still too wide at the smallest size does
    // not.
    EXPECT_EQ(text->fits(), c.fits);
    EXPECT_EQ(text->fontSize < c.largest, c.shrunk) << text->fontSize << " " << text->text;
    EXPECT_GE(text->fontSize, c.smallest);
    // The ellipsis is one character but three bytes in UTF-8, so the code below takes off
    // dots.size() bytes and not one.
    const std::string dots = "\u2026";
    bool ends = text->text.size() >= dots.size() && text->text.ends_with(dots);
    EXPECT_EQ(ends, c.ellipsis) << text->text;
    if (c.ellipsis) {
      EXPECT_EQ(text->fontSize, c.smallest) << "cut only at the smallest size";
      // What stands before the ellipsis must be an unchanged beginning of the original text.
      EXPECT_TRUE(c.text.starts_with(text->text.substr(0, text->text.size() - dots.size())));
    }
    render::TextMetrics m = text->metrics();
    if (c.lines) EXPECT_EQ(m.lineCount, c.lines);
    EXPECT_EQ(m.brokeWord, !c.fits);
    if (c.fits && text->fontSize < c.largest) {
      // One size up does not fit: the largest that does was chosen.
      text->fontSize += 1;
      // A text with an ellipsis is left out: it has been shortened at size 16, so what remains
      // might well fit at 17 too.
      if (!c.ellipsis) EXPECT_FALSE(text->fits());
    }
  }
  // Empty text fits at any size, so it takes the largest one asked for, 30, in place of the 40 it
  // was made with.
  Text* empty = kit::AddText(Box({10, 60}), "", 40);
  EXPECT_TRUE(look::FitText(empty, 30));
  EXPECT_EQ(empty->fontSize, 30);
  render::Fonts::ReleaseFallback();
}

TEST_F(LookTest, NamesPastTheLimitEndInAnEllipsisAndKeepTheirMarks) {
  EXPECT_EQ(look::ShownName("Ana"), "Ana");
  std::string twelve = "Abcdefghijkl";
  // These letters are one byte each, so size() counts characters here; that does not hold for the
  // accented names below.
  ASSERT_EQ(twelve.size(), size_t(look::kNameMaxLength));
  EXPECT_EQ(look::ShownName(twelve), twelve);
  EXPECT_EQ(look::ShownName(twelve + "m"), twelve + "\u2026");
  // The limit counts characters, not bytes: "Hoàng Thị Th" is 12 characters but 15 bytes, and no
  // accented letter is split.
  EXPECT_EQ(look::ShownName("Hoàng Thị Thu Trang"), "Hoàng Thị Th\u2026");
  // The twelfth character is the blank after "An". It is dropped, so 11 characters stay before the
  // ellipsis.
  EXPECT_EQ(look::ShownName("Trần Văn An Bình"), "Trần Văn An\u2026") << "no blank before the ellipsis";
  // A name of the longest length, of wide letters, reads whole on the battle tag.
  Text* tag = kit::AddText(Box({136, 48}), "", 24, Color::White(), true);
  for (const char* name : {"Wolfgang Moo", "Hoàng Thị Th", "Konstantinos"}) {
    look::SetName(tag, name, 24);
    EXPECT_EQ(tag->text, name);
    EXPECT_GE(tag->fontSize, look::kSmallestName);
    EXPECT_TRUE(tag->fits());
  }
  // Twelve letters are within the name limit, so this ellipsis comes from the fitter: even at the
  // smallest name size the row of M's is too wide for the tag.
  look::SetName(tag, "MMMMMMMMMMMM", 24);
  EXPECT_TRUE(tag->text.ends_with("\u2026")) << "only the widest letters are cut";
  EXPECT_TRUE(tag->fits());
}

TEST_F(LookTest, PicturesByNameKeepTheirAspectPanelsStretch) {
  Image* picture = look::Picture(Box({100, 100}), "Icons/heart");
  Image* panel = look::PanelPicture(Box({100, 100}), "Panels/card");
  Button* button = look::LabelButton(Box({300, 90}), "Buttons/btn_green", "Common", "txt_ok", 30);
  // Plain pictures must not take presses meant for what lies behind them. The button's face,
  // checked below, is the one image here that does.
  for (Image* img : {picture, panel}) {
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_FALSE(img->enabled()) << "hidden until the picture has loaded";
  }
  EXPECT_TRUE(picture->preserveAspect);
  EXPECT_FALSE(panel->preserveAspect);
  auto* face = button->GetComponent<Image>();
  EXPECT_TRUE(face->raycastTarget);
  EXPECT_FALSE(face->preserveAspect);
  EXPECT_NE(button->GetComponent<ScaleButtonAnim>(), nullptr) << "it pops on a press";
  // The press is answered by ScaleButtonAnim, so the button has no transition of its own.
  EXPECT_EQ(button->transition, Transition::None);
  auto* label = button->gameObject()->Find("label");
  ASSERT_NE(label, nullptr);
  // No language hook is set in this test, so the label shows its key.
  EXPECT_EQ(label->GetComponent<Text>()->text, "txt_ok");
  EXPECT_EQ(label->GetComponent<RectTransform>()->sizeDelta, (Vec2{-24, 45}));
}

}  // namespace
