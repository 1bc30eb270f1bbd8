/*
 * Checks single widgets: text entry, the toggle switch, text rasterizing, draw order with
 * clipping, and image fills and sizes. Input tests queue taps and keys, play them with Settle and
 * compare the widget's state with the callbacks its fixture recorded. Drawing tests skip the frame
 * loop and call EventSystem::Draw on a draw list, then look up commands by tag, which is the name
 * of the object drawn. The stage sets the global screen size and puts back 750 x 1334 when
 * destroyed, so a test may change it midway.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using engine::input::InputInjector::Tap;
using engine::input::InputInjector::Type;

namespace {

struct FieldFixture {
  std::vector<std::string> changes, ends;  // outlive the stage: the field ends its edit as it goes
  UiStage s;
  InputField* field = nullptr;
  FieldFixture() {
    // Covers x 100 to 500 and y 100 to 180, so the tests' tap at (300, 140) hits its middle and
    // (600, 1000) misses it.
    GameObject* go = Box(s.canvasObject, "name", 100, 100, 400, 80)->gameObject();
    go->AddComponent<Image>();
    field = go->AddComponent<InputField>();
    auto* label = GameObject::Create("Text", go)->AddComponent<Text>();
    RectOf(label->gameObject())->Stretch();
    field->textComponent = label;
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
};

TEST(InputField, FocusesOnTapTakesTypingAndEndsOnReturnOrATapElsewhere) {
  FieldFixture f;
  Type("ignored");  // not focused yet
  Tap(300, 140);
  Type("Mai");
  Type(" Anh");
  // Everything above was only queued; it is played here in that order.
  Settle(f.s.loop);
  EXPECT_TRUE(f.field->isFocused());
  EXPECT_EQ(f.field->text(), "Mai Anh");
  // One report per typed chunk, not per character, and none for the text sent before the focus.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Mai", "Mai Anh"}));
  EXPECT_EQ(f.field->textComponent->text, "Mai Anh");
  engine::input::InputInjector::Key("return");
  Settle(f.s.loop);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"Mai Anh"}));

  Tap(300, 140);
  // Focusing again keeps the old text, so this is added at the end and the next report reads "Mai
  // Anh!".
  Type("!");
  Tap(600, 1000);  // elsewhere: blur
  Settle(f.s.loop);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"Mai Anh", "Mai Anh!"}));
}

TEST(InputField, CharacterLimitCountsCharactersNotBytesAndBackspaceRemovesWholeOnes) {
  struct Case {
    int limit;
    std::vector<std::string> typed;
    int backspaces;
    std::string want;
  };
  // With a limit of 5, "Nguyễn Văn" stops after N, g, u, y, ễ, although ễ takes several bytes. The
  // limit holds across chunks: 3 keeps two characters of the first and one of the second. A limit
  // of 0 means none. In the malformed cases each bad byte turns into one U+FFFD, and the good
  // characters around it stay. Where a literal is split in two, a following letter such as b would
  // otherwise be read as part of the hex escape.
  const Case cases[] = {
      {5, {"Nguyễn Văn"}, 0, "Nguyễ"},
      {3, {"你好", "世界"}, 0, "你好世"},
      {0, {"Thảo"}, 1, "Thả"},
      {4, {"ab\n\tc"}, 0, "abc"},  // control characters never get in
      {10, {"你"}, 2, ""},
      {0, {"a\xE2\x80\xAE" "bc\xE2\x81\xA9"}, 0, "abc"},           // bidirectional controls are dropped
      {0, {"a\xFF\xC3(\xED\xA0\x80"}, 0, "a\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD"},  // bad bytes, a surrogate
      {0, {"\xC0\xAF" "x\xF0\x9F\x98"}, 0, "\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD"},  // overlong, cut short
  };
  for (const Case& c : cases) {
    FieldFixture f;
    f.field->characterLimit = c.limit;
    // Focuses by code and calls the editing methods directly, so no frames are needed.
    f.field->ActivateInputField();
    for (auto& t : c.typed) f.field->AppendTyped(t);
    // The case with two backspaces on one character also shows that deleting from an empty field
    // does nothing.
    for (int i = 0; i < c.backspaces; ++i) f.field->Backspace();
    EXPECT_EQ(f.field->text(), c.want) << c.typed[0];
  }
  FieldFixture f;
  f.field->characterLimit = 2;
  // Text set by code is cut to the limit as well, not just typed text.
  f.field->SetText("quá dài");
  EXPECT_EQ(f.field->text(), "qu");
}

// A settings switch: knob at +-32, dark brown when on, white when off, 0.15 s slides.
struct SwitchFixture {
  // Declared before the stage and so destroyed after it: a callback fired while the stage goes
  // down still has a list to write to.
  std::vector<bool> changes;
  UiStage s;
  Toggle* toggle = nullptr;
  SwitchFixture() {
    GameObject* go = Box(s.canvasObject, "btnSound", 300, 600, 120, 60)->gameObject();
    go->AddComponent<Image>();
    toggle = go->AddComponent<Toggle>();
    toggle->knob = RectOf(GameObject::Create("knob", go));
    toggle->knob->sizeDelta = {52, 52};
    toggle->knob->gameObject()->AddComponent<Image>()->color = Color::Rgba8(240, 200, 120);
    toggle->onLabel = Box(s.canvasObject, "txtOn", 440, 600, 80, 60)->gameObject()->AddComponent<Text>();
    toggle->offLabel = Box(s.canvasObject, "txtOff", 200, 600, 80, 60)->gameObject()->AddComponent<Text>();
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    // Gives knob, bar and labels their off look once all are attached, and adds nothing to
    // changes.
    toggle->SetIsOnWithoutNotify(false);
  }
  // Offset of the knob along the bar, from -32 (off) to 32 (on).
  float knobX() const { return toggle->knob->anchoredPosition.x; }
};

TEST(Toggle, ATapFlipsTheStateColoursAtOnceAndSlidesTheKnob) {
  SwitchFixture f;
  const Color dark = Color::Rgba8(0x4D, 0x37, 0x25);
  auto* bg = f.toggle->GetComponent<Image>();
  EXPECT_FALSE(f.toggle->isOn());
  EXPECT_EQ(f.knobX(), -32);
  EXPECT_EQ(bg->color, Color::White());
  EXPECT_EQ(f.toggle->offLabel->color, dark);
  EXPECT_EQ(f.toggle->onLabel->color, Color::White());

  Tap(360, 630);
  // Runs one frame past the tap, which catches the switch mid-slide: state and colours are final
  // while the knob is still between its ends.
  Settle(f.s.loop);
  EXPECT_TRUE(f.toggle->isOn());
  EXPECT_EQ(f.changes, (std::vector<bool>{true}));
  EXPECT_EQ(bg->color, dark);
  EXPECT_EQ(f.toggle->onLabel->color, dark);
  EXPECT_EQ(f.toggle->offLabel->color, Color::White());
  EXPECT_TRUE(f.toggle->isSliding());
  EXPECT_GT(f.knobX(), -32);
  EXPECT_LT(f.knobX(), 32);
  f.s.loop.RunSeconds(0.15);
  EXPECT_FALSE(f.toggle->isSliding());
  // An exact comparison, so the slide must finish on the end value itself and not just near it.
  EXPECT_EQ(f.knobX(), 32);

  // Flipped again mid-slide, the knob turns round from where it is.
  Tap(360, 630);
  Settle(f.s.loop);
  float turned = f.knobX();
  EXPECT_LT(turned, 32);
  Tap(360, 630);
  Settle(f.s.loop);
  EXPECT_TRUE(f.toggle->isOn());
  // The knob may still move left for the frames before the second tap lands, so 20 px of slack is
  // allowed; a jump to the far end would show as a larger drop.
  EXPECT_GT(f.knobX(), turned - 20);
  f.s.loop.RunSeconds(0.2);
  EXPECT_EQ(f.knobX(), 32);
  // Both flips are reported, even though the knob never reached the off end.
  EXPECT_EQ(f.changes, (std::vector<bool>{true, false, true}));
}

TEST(Toggle, CodeSetsTheStateWithOrWithoutTellingAndLockedSwitchesIgnoreTaps) {
  SwitchFixture f;
  // The second argument turns the slide off, so the knob is at its end before any frame runs.
  // Listeners are still told.
  f.toggle->SetIsOn(true, false);  // jumps
  EXPECT_EQ(f.knobX(), 32);
  EXPECT_EQ(f.changes, (std::vector<bool>{true}));
  f.toggle->SetIsOn(true);  // no change, no news
  f.toggle->SetIsOnWithoutNotify(false);
  // The silent setter moves the knob at once too, and changes keeps its single entry.
  EXPECT_EQ(f.knobX(), -32);
  EXPECT_EQ(f.changes, (std::vector<bool>{true}));

  f.toggle->interactable = false;
  Tap(360, 630);
  Settle(f.s.loop);
  EXPECT_FALSE(f.toggle->isOn());

  // Hidden mid-slide, it shows its end state when it comes back.
  f.toggle->interactable = true;
  f.toggle->SetIsOn(true);
  f.s.loop.RunFrame();
  f.toggle->gameObject()->SetActive(false);
  // Switching the object off mid-slide has to finish the slide at once, as no frame runs between
  // the two lines.
  EXPECT_EQ(f.knobX(), 32);
  f.toggle->gameObject()->SetActive(true);
  EXPECT_EQ(f.knobX(), 32);
  EXPECT_FALSE(f.toggle->isSliding());
}

TEST(Text, UnchangedTextIsNotRasterizedAgain) {
  UiStage s;
  auto* label = Box(s.canvasObject, "label", 50, 50, 400, 100)->gameObject()->AddComponent<Text>();
  label->text = "Xin chào <color=#FF3366>cô dâu</color>";
  render::DrawList list;
  EventSystem::Draw(list);
  // This counter is shared by all text, so it is compared with its own earlier value and not with
  // a fixed number.
  int64_t after1 = render::TextRaster::RasterCount();
  for (int i = 0; i < 5; ++i) {
    // Emptied before each draw, so commands of earlier passes do not pile up.
    list.Clear();
    EventSystem::Draw(list);
  }
  EXPECT_EQ(render::TextRaster::RasterCount(), after1);
  // Six draws of the same text have cost one raster.
  EXPECT_EQ(label->rasterCount(), 1);
  label->text = "Tạm biệt";
  list.Clear();
  EventSystem::Draw(list);
  EXPECT_EQ(label->rasterCount(), 2);
  // A window of another size needs sharper (or smaller) glyphs: one more raster.
  SetScreen(ScreenInfo::Letterboxed(1080, 1920));
  list.Clear();
  EventSystem::Draw(list);
  EXPECT_EQ(label->rasterCount(), 3);
  const render::DrawCmd* cmd = list.Find("label");
  ASSERT_NE(cmd, nullptr);
  EXPECT_TRUE(cmd->texture);
}

TEST(UiDraw, HierarchyOrderMasksAndCanvasOrderShapeTheDrawList) {
  UiStage s;
  Panel(s.canvasObject, "back", 0, 0, 750, 1334);
  GameObject* view = Box(s.canvasObject, "view", 100, 200, 300, 300)->gameObject();
  view->AddComponent<RectMask2D>();
  Panel(view, "inside", 0, 0, 600, 600);
  Panel(s.canvasObject, "front", 10, 10, 50, 50);
  // Made without a parent, so it is a second root canvas. Canvases are created in the order 0, 5,
  // -1 here, so the expected list can only come from sortingOrder.
  auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
  popup->sortingOrder = 5;
  Panel(popup->gameObject(), "popupPanel", 0, 0, 10, 10);
  auto* under = GameObject::Create("Under")->AddComponent<Canvas>();
  under->sortingOrder = -1;
  Panel(under->gameObject(), "underPanel", 0, 0, 10, 10);
  render::DrawList list;
  EventSystem::Draw(list);
  // The wanted order holds after sorting, so this has to come before the tags are read.
  list.Sort();
  std::vector<std::string> order;
  for (auto& c : list.commands()) order.push_back(c.tag);
  EXPECT_EQ(order, (std::vector<std::string>{"underPanel", "back", "inside", "front", "popupPanel"}));
  const render::DrawCmd* inside = list.Find("inside");
  ASSERT_TRUE(inside && inside->clipped);
  // The panel is 600 x 600, but its clip is the mask's own 300 x 300 box. The mask reaches its
  // children only: "front", a sibling of the view, stays unclipped.
  EXPECT_EQ(inside->clip.x, 100);
  EXPECT_EQ(inside->clip.y, 200);
  EXPECT_EQ(inside->clip.w, 300);
  EXPECT_EQ(inside->clip.h, 300);
  EXPECT_FALSE(list.Find("front")->clipped);
}

// The filled image's mesh covers the swept share of its rect.
TEST(Image, FillAmountsCoverTheirShareOfTheRect) {
  // Adds up the triangles of one command, each as half of a cross product. Indices count from the
  // command's firstVertex, and std::abs makes the winding direction irrelevant. Triangles that
  // overlap would be counted twice and so push the sum over the wanted area.
  auto area = [](const render::DrawList& l, const render::DrawCmd& c) {
    float sum = 0;
    for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
      Vec2 a = l.vertices()[c.firstVertex + l.indices()[c.firstIndex + i]].pos;
      Vec2 b = l.vertices()[c.firstVertex + l.indices()[c.firstIndex + i + 1]].pos;
      Vec2 d = l.vertices()[c.firstVertex + l.indices()[c.firstIndex + i + 2]].pos;
      sum += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  };
  struct Case {
    FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {{FillMethod::Horizontal, 0, 0.3f}, {FillMethod::Horizontal, 1, 0.75f},
                        {FillMethod::Vertical, 0, 0.5f},   {FillMethod::Radial360, 2, 0.125f},
                        {FillMethod::Radial360, 0, 0.6f},  {FillMethod::Radial360, 3, 1},
                        {FillMethod::Radial360, 1, 0.37f}};
  for (const Case& c : cases) {
    UiStage s;
    Image* img = Panel(s.canvasObject, "fill", 100, 100, 200, 200);
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    render::DrawList list;
    EventSystem::Draw(list);
    const render::DrawCmd* cmd = list.Find("fill");
    ASSERT_NE(cmd, nullptr);
    // For example, a horizontal fill of 0.3 has to cover 12000 of the 40000 square pixels.
    float want = 200 * 200 * c.amount;
    // Radial fills of a square match the share of the area only at multiples of 1/8.
    float tol = c.method == FillMethod::Radial360 && std::fmod(c.amount * 8, 1.f) != 0 ? 0.06f * 40000 : 1;
    EXPECT_NEAR(area(list, *cmd), want, tol) << int(c.method) << " " << c.amount;
  }
  UiStage s;
  Image* img = Panel(s.canvasObject, "empty", 0, 0, 10, 10);
  img->type = ImageType::Filled;
  img->fillAmount = 0;
  render::DrawList list;
  EventSystem::Draw(list);
  // A fill of 0 must leave no command at all, not an empty one.
  EXPECT_EQ(list.Find("empty"), nullptr);
}

TEST(Image, NativeSizeAndPreserveAspect) {
  UiStage s;
  auto sprite = render::Sprite::Create(render::Texture::Create(64, 32, "wide"));
  Image* img = Panel(s.canvasObject, "pic", 0, 0, 10, 10);
  img->sprite = sprite;
  img->SetNativeSize();
  // The sprite's 64 x 32 replaces the 10 x 10 the panel was made with.
  EXPECT_EQ(RectOf(img->gameObject())->size(), Vec2(64, 32));
  img->preserveAspect = true;
  // A 2:1 sprite in a 100 x 100 box is limited by the width: it draws 100 x 50, centred with (100
  // - 50) / 2 = 25 px above and below.
  Rect d = img->DrawRect({0, 0, 100, 100});
  EXPECT_NEAR(d.w, 100, 1e-4);
  EXPECT_NEAR(d.h, 50, 1e-4);
  EXPECT_NEAR(d.y, 25, 1e-4);
}

}  // namespace
