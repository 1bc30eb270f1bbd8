// The game's look: labels that follow the language through the core's hooks, the three text
// fitters, and the pictures and buttons made by name.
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
  int listening = 0;

  FakeLanguage() {
    CoreHooks::localizedString = [this](std::string_view, std::string_view key) -> std::optional<std::string> {
      auto& table = texts[current];
      auto it = table.find(std::string(key));
      if (it == table.end()) return std::nullopt;
      return it->second;
    };
    CoreHooks::languageEvent = [this](std::function<void()> onChange) -> std::function<void()> {
      int id = changed.AddListener(std::move(onChange));
      ++listening;
      return [this, id] {
        changed.RemoveListener(id);
        --listening;
      };
    };
  }
  void Change(const std::string& to) {
    current = to;
    changed.Invoke();
  }
};

class LookTest : public CoreTest {
 protected:
  LookTest() { ui::SetScreen(ScreenInfo::Letterboxed(750, 1334)); }
  ~LookTest() override { Scenes().DestroyEverything(); }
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
    EXPECT_EQ(text->text, c.english);
    language.Change("vi");
    EXPECT_EQ(text->text, c.vietnamese);
    rt->gameObject()->SetActive(false);
    language.Change("en");
    EXPECT_EQ(text->text, c.vietnamese) << "a disabled label waits";
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(text->text, c.english);
    Destroy(rt->gameObject());
    loop.RunFrames(1);
  }
  EXPECT_EQ(language.listening, 0) << "every label stopped listening";
}

TEST_F(LookTest, LanguageSubscription_WithoutALanguageDoesNothing) {
  look::LanguageSubscription sub;
  int calls = 0;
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

// A sentence far too wide for its box, and a word that fits at the largest size.
TEST_F(LookTest, FittersShrinkTheTextToItsBoxAndNoFurther) {
  const std::string wide = "A much longer sentence than the box can hold";
  struct Case {
    const char* what;
    void (*fit)(Text*, int, int);
    int smallest;
    int step;      // the sizes it tries from the largest
    bool wrapped;  // it measures the text as it wraps, else on one line
  };
  const Case cases[] = {
      {"box", [](Text* t, int l, int s) { look::FitTextBox(t, l, s); }, 14, 2, true},
      {"line", [](Text* t, int l, int s) { look::FitTextLine(t, l, s); }, 14, 1, false},
      {"line in steps", [](Text* t, int l, int s) { look::FitTextLineSteps(t, l, s); }, 16, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* shortText = kit::AddText(Box({300, 60}), "OK", 40);
    c.fit(shortText, 40, c.smallest);
    EXPECT_EQ(shortText->fontSize, 40);

    Text* text = kit::AddText(Box({300, 60}), wide, 40, Color::White(), false, true);
    c.fit(text, 40, c.smallest);
    EXPECT_LT(text->fontSize, 40);
    EXPECT_GE(text->fontSize, c.smallest);
    EXPECT_EQ((40 - text->fontSize) % c.step, 0);
    EXPECT_TRUE(text->wrap) << "the wrap setting is kept";
    if (text->fontSize > c.smallest) {
      text->wrap = c.wrapped;
      Vec2 need = text->preferredSize();
      EXPECT_LE(need.x, 300.5f);
      EXPECT_LE(need.y, 60.5f);
    }
  }
  Text* empty = kit::AddText(Box({10, 60}), "", 40);
  look::FitTextLine(empty, 30);
  EXPECT_EQ(empty->fontSize, 40) << "an empty text is left alone";
}

TEST_F(LookTest, PicturesByNameKeepTheirAspectPanelsStretch) {
  Image* picture = look::Picture(Box({100, 100}), "Icons/heart");
  Image* panel = look::PanelPicture(Box({100, 100}), "Panels/card");
  Button* button = look::LabelButton(Box({300, 90}), "Buttons/btn_green", "Common", "txt_ok", 30);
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
  EXPECT_EQ(button->transition, Transition::None);
  auto* label = button->gameObject()->Find("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "txt_ok");
  EXPECT_EQ(label->GetComponent<RectTransform>()->sizeDelta, (Vec2{-24, 45}));
}

}  // namespace
