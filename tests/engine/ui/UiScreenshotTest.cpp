/*
 * Builds whole UI scenes, renders them to a texture, saves that as a PNG and then checks chosen
 * pixels. Scenes are laid out in 750 x 1334 design pixels; where the window has another size,
 * sample points are converted to window pixels first. Flat areas are compared by colour, while
 * text is checked by counting pixels that stand out from the background, so no exact glyph shape
 * is required. The sprites are white shapes made in code, which take their colour from the image
 * that shows them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/UiTestKit.h"

using namespace uitest;

namespace {

// The same constants paint the scene and serve as the expected colours, so a change here moves
// both together.
const Color kBackground = Color::Rgba8(250, 236, 240);
const Color kFill = Color::Rgba8(214, 68, 120);
const Color kButton = Color::Rgba8(90, 160, 220);

// With three cells to a row, the colours alternate down a column too: 30 is even and mint, 33
// below it is odd and rose.
Color CellColor(int index) {
  // Alternating rose and mint so neighbouring cells differ.
  return index % 2 ? Color::Rgba8(240, 170, 190) : Color::Rgba8(150, 215, 190);
}

// A white disc with a soft edge, for the progress ring.
render::SpritePtr Disc(int n) {
  // Starts as opaque white; the loop rewrites the alpha byte of each pixel and leaves the colour
  // bytes at 255.
  std::vector<uint8_t> px(size_t(n) * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f);
      // Radius minus distance, clamped to 0..1, gives an edge about one pixel wide. With n = 52
      // the radius is 26, so a pixel centre 25.5 away gets alpha 127 and one 26 or more away gets
      // 0.
      px[(size_t(y) * n + x) * 4 + 3] = uint8_t(255 * std::clamp(n / 2.f - d, 0.f, 1.f));
    }
  return render::Sprite::Create(render::Texture::FromPixels(n, n, px.data(), "disc"));
}

struct Picture {
  render::TexturePtr tex;
  // Takes window pixels, not design pixels, and drops the fraction.
  render::Rgba8 At(float x, float y) const { return tex->GetPixel(int(x), int(y)); }
};

// Allows 6 steps of difference per channel and leaves alpha out. The checks are not fatal, so one
// run reports all the wrong spots.
void ExpectColor(render::Rgba8 got, Color want, const std::string& what) {
  render::Rgba8 w = render::Rgba8::From(want);
  EXPECT_NEAR(got.r, w.r, 6) << what;
  EXPECT_NEAR(got.g, w.g, 6) << what;
  EXPECT_NEAR(got.b, w.b, 6) << what;
}

// build/<cfg>/screenshots/NAME.png, the folder made when missing.
std::string ScreenshotFile(const std::string& name) {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  // Does nothing when the folder is already there and throws when it cannot be made.
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

// Pixels in a box that differ clearly from the box's background: glyphs were drawn.
int InkIn(const Picture& p, ScreenRect r, Color bg) {
  render::Rgba8 b = render::Rgba8::From(bg);
  int ink = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      render::Rgba8 c = p.tex->GetPixel(x, y);
      // Sums the differences of the three channels, so faint glyph edges fall under 120 and are
      // not counted. Title text of (60, 40, 60) on kBackground differs by 190 + 196 + 180 = 566.
      if (std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b) > 120) ++ink;
    }
  return ink;
}

// The UI test scene: a title in Vietnamese and Chinese, a radial progress ring, a grid
// scrolled to its 30th item, and two buttons, one pressed-looking and one disabled.
TEST(UiScreenshot, TestSceneDrawsFillsGridButtonsAndText) {
  struct Size {
    int w, h;
  };
  // The first size shows design pixels one to one; the square one is letterboxed, so the checks
  // also cover scaling and the offset of the viewport.
  for (Size size : {Size{750, 1334}, Size{1000, 1000}}) {
    UiStage s(size.w, size.h);
    Panel(s.canvasObject, "background", 0, 0, 750, 1334, kBackground);
    auto* vi = Box(s.canvasObject, "titleVi", 40, 40, 670, 80)->gameObject()->AddComponent<Text>();
    vi->text = "Chào mừng <color=#D64478>cô dâu</color> xinh đẹp!";
    vi->fontSize = 44;
    vi->color = Color::Rgba8(60, 40, 60);
    auto* zh = Box(s.canvasObject, "titleZh", 40, 130, 670, 80)->gameObject()->AddComponent<Text>();
    zh->text = "欢迎来到婚礼换装";
    zh->fontSize = 48;
    zh->color = Color::Rgba8(60, 40, 60);

    Image* ring = Panel(s.canvasObject, "progress", 275, 230, 200, 200, kFill);
    // The 128 px disc is stretched over the 200 px box, so the ring's radius on the page is 100.
    ring->sprite = Disc(128);
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = int(FillOrigin::RadialTop);
    ring->fillAmount = 0.75f;  // clockwise from the top: the upper-left quarter stays empty
    Image* bar = Panel(s.canvasObject, "bar", 100, 450, 550, 30, kFill);
    bar->type = ImageType::Filled;
    // 0.4 of 550 is 220, so the fill ends at x 320, between the two points sampled below.
    bar->fillAmount = 0.4f;

    GameObject* view = Box(s.canvasObject, "grid", 75, 520, 600, 500)->gameObject();
    view->AddComponent<Image>()->color = Color::Rgba8(255, 255, 255);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = RectOf(GameObject::Create("content", view));
    auto* grid = view->AddComponent<VirtualGrid>();
    // Three 190 px columns and two 15 px gaps fill the 600 px width, and rows repeat every 165 px.
    grid->lines = 3;
    grid->cellSize = {190, 150};
    grid->spacing = {15, 15};
    grid->padding.left = 0;
    grid->createCell = [](GameObject* parent) {
      GameObject* cell = GameObject::Create("cell", parent);
      cell->AddComponent<Image>();
      auto* label = GameObject::Create("label", cell)->AddComponent<Text>();
      RectOf(label->gameObject())->Stretch();
      label->fontSize = 40;
      label->color = Color::Rgba8(40, 40, 40);
      return cell;
    };
    // Cells are reused for other items, so whatever depends on the index, here the colour and the
    // label, has to be set on every bind.
    grid->bindCell = [](GameObject* cell, int index) {
      cell->GetComponent<Image>()->color = CellColor(index);
      cell->GetComponentInChildren<Text>()->text = "#" + std::to_string(index);
    };
    grid->SetItemCount(100);
    grid->JumpTo(30);  // row 10 at the top of the view

    int clicks = 0;
    Button* play = MakeButton(s.canvasObject, "play", 100, 1080, 250, 100, &clicks);
    play->GetComponent<Image>()->color = kButton;
    auto* playLabel = GameObject::Create("label", play->gameObject())->AddComponent<Text>();
    RectOf(playLabel->gameObject())->Stretch();
    playLabel->text = "Chơi";
    playLabel->fontSize = 44;
    Button* locked = MakeButton(s.canvasObject, "locked", 400, 1080, 250, 100, &clicks);
    locked->GetComponent<Image>()->color = kButton;
    // It has the same image colour as the play button, so a darker pixel can only come from the
    // disabled state.
    locked->interactable = false;

    s.loop.RunFrame();
    render::DrawList list;
    render::BuildDrawList(list);
    Picture p{render::RenderFrameToTexture(list)};
    ASSERT_TRUE(p.tex);
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(render::SavePng(*p.tex, ScreenshotFile("ui_scene_" + std::to_string(size.w) + "x" + std::to_string(size.h))));

    ScreenInfo scr = GetScreen();
    auto at = [&](float x, float y) { Vec2 w = scr.DesignToWindow({x, y}); return p.At(w.x, w.y); };
    std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h) + " ";
    ExpectColor(at(20, 700), kBackground, tag + "background");
    // The ring's centre is (375, 330). The four quarter samples lie 40 px across and 60 px up or
    // down from it, about 72 px away and well inside the radius of 100.
    ExpectColor(at(415, 390), kFill, tag + "ring, lower right");
    ExpectColor(at(335, 390), kFill, tag + "ring, lower left");
    ExpectColor(at(415, 270), kFill, tag + "ring, upper right");
    ExpectColor(at(335, 270), kBackground, tag + "ring, upper left is unfilled");
    ExpectColor(at(285, 240), kBackground, tag + "ring, outside the disc");
    ExpectColor(at(150, 465), kFill, tag + "bar, filled part");
    ExpectColor(at(500, 465), kBackground, tag + "bar, beyond the fill");
    // The first visible row is items 30..32: cell 30 mint, 31 rose; the view clips row 13.
    ExpectColor(at(85, 530), CellColor(30), tag + "cell 30");
    ExpectColor(at(290, 530), CellColor(31), tag + "cell 31");
    // Three rows of 165 px put row 13 at 520 + 495 = 1015, and the view ends at 1020. Only 5 px of
    // the row show, so y 1017 hits it and 1030 must be background.
    ExpectColor(at(85, 1017), CellColor(39), tag + "row 13 peeks into the view");
    ExpectColor(at(85, 1030), kBackground, tag + "clipped below the view");
    ExpectColor(at(110, 1090), kButton, tag + "play button");
    render::Rgba8 lockedPx = at(410, 1090);
    EXPECT_LT(lockedPx.b, render::Rgba8::From(kButton).b - 10) << tag << "disabled look is dimmer";
    // Window pixels per design pixel: 1 in the first size, about 0.75 in the square one.
    float sc = scr.viewport.h / 1334.f;
    auto box = [&](float x, float y, float w, float h) {
      Vec2 tl = scr.DesignToWindow({x, y});
      return ScreenRect{tl.x, tl.y, w * sc, h * sc};
    };
    // The ink limit is an area, so it scales with sc squared: at 0.75 the 300 pixels become about
    // 169.
    EXPECT_GT(InkIn(p, box(40, 40, 670, 80), kBackground), 300 * sc * sc) << tag << "Vietnamese title";
    EXPECT_GT(InkIn(p, box(40, 130, 670, 80), kBackground), 300 * sc * sc) << tag << "Chinese title";
    EXPECT_GT(InkIn(p, box(100, 1080, 250, 100), kButton), 50 * sc * sc) << tag << "button label";
    EXPECT_GT(InkIn(p, box(75, 520, 190, 150), CellColor(30)), 50 * sc * sc) << tag << "cell label";
  }
}

}  // namespace

namespace {

// A pill (a rounded bar) of w x h pixels, white with a soft edge.
render::SpritePtr Pill(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4, 255);
  float r = h / 2.f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The nearest point on the pill's middle line, which runs from r to w - r; the distance to
      // it rounds both ends. For 120 x 60 that line spans 30 to 90, so corner pixel (0, 0) is
      // about 41.7 away and transparent. w must not be less than h, or the clamp's bounds would
      // cross.
      float cx = std::clamp(x + 0.5f, r, w - r);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - r);
      px[(size_t(y) * w + x) * 4 + 3] = uint8_t(255 * std::clamp(r - d, 0.f, 1.f));
    }
  return render::Sprite::Create(render::Texture::FromPixels(w, h, px.data(), "pill"));
}

// Two settings switches, one on and one off, with their labels.
TEST(UiScreenshot, TogglesShowKnobSideAndStateColours) {
  UiStage s;
  const Color dark = Color::Rgba8(0x4D, 0x37, 0x25);
  const Color knobColor = Color::Rgba8(245, 205, 120);
  const Color popup = Color::Rgba8(226, 170, 160);  // a settings popup's body
  Panel(s.canvasObject, "background", 0, 0, 750, 1334, kBackground);
  Panel(s.canvasObject, "puMainSetting", 40, 340, 670, 280, popup);
  auto pill = Pill(120, 60);
  auto disc = Disc(52);
  // Builds one row, with its top at y: title, bar, knob and the two state labels on either side of
  // the bar.
  auto make = [&](const char* name, float y, bool on) {
    auto* title = Box(s.canvasObject, std::string(name) + "Title", 80, y, 250, 60)->gameObject()->AddComponent<Text>();
    title->text = name;
    title->fontSize = 36;
    title->alignment = TextAnchor::MiddleLeft;
    title->color = dark;
    GameObject* go = Box(s.canvasObject, name, 450, y, 120, 60)->gameObject();
    auto* bg = go->AddComponent<Image>();
    bg->sprite = pill;
    auto* t = go->AddComponent<Toggle>();
    t->knob = RectOf(GameObject::Create("knob", go));
    t->knob->sizeDelta = {52, 52};
    auto* k = t->knob->gameObject()->AddComponent<Image>();
    k->sprite = disc;
    k->color = knobColor;
    auto label = [&](const char* n, const char* text, float x) {
      auto* l = Box(s.canvasObject, n, x, y, 70, 60)->gameObject()->AddComponent<Text>();
      l->text = text;
      l->fontSize = 26;
      l->bold = true;
      return l;
    };
    t->offLabel = label("txtOff", "OFF", 375);
    t->onLabel = label("txtOn", "ON", 580);
    // Comes last, once the knob and both labels are attached, so the starting state can style all
    // of them.
    t->SetIsOnWithoutNotify(on);
    return t;
  };
  make("Music", 400, true);
  make("Sound", 520, false);
  s.loop.RunFrame();
  render::DrawList list;
  render::BuildDrawList(list);
  Picture p{render::RenderFrameToTexture(list)};
  ASSERT_TRUE(p.tex);
  ASSERT_TRUE(render::SavePng(*p.tex, ScreenshotFile("ui_toggles")));
  // On: the knob on the right of a dark bar. Off: on the left of a white one.
  ExpectColor(p.At(510 + 32, 430), knobColor, "on knob at +32");
  ExpectColor(p.At(510 - 32, 430), dark, "on bar left of the knob");
  ExpectColor(p.At(510 - 32, 550), knobColor, "off knob at -32");
  ExpectColor(p.At(510 + 32, 550), Color::White(), "off bar right of the knob");
  // Two pixels in from the box's corner the pill is transparent, so the popup behind it has to
  // show.
  ExpectColor(p.At(452, 402), popup, "the bar's rounded corner");
}

}  // namespace
