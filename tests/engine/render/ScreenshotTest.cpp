/*
 * Renders one scene of sorted sprites, a line frame, a masked picture and text, and checks the
 * result by its pixels. The first test probes the software picture at world positions whose
 * colours follow from the scene. A second pair compares it with an accelerated renderer, which
 * runs in a child process and hands its picture back as a PNG file. The last test builds its own
 * draw list to check that nothing is painted outside a letterboxed viewport. Sorting layers and
 * the display are global state, so each test sets what it needs before drawing.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

const Rgba8 kBackground{250, 232, 238, 255};
const Rgba8 kRed{220, 40, 60, 255}, kGold{245, 190, 40, 255}, kSky{150, 200, 240, 255}, kLeaf{60, 170, 90, 255};
const Rgba8 kInk{60, 30, 70, 255};

// A vertical gradient, so the masked picture shows it kept its own pixels.
TexturePtr Gradient(int w, int h) {
  auto t = Texture::Create(w, h, "gradient");
  // For 300 x 300, red runs from 60 at the top to 179 at the bottom and blue from 90 to 189 left
  // to right, so no channel overflows its byte. Green stays 170 throughout, which lets the scene
  // test compare it exactly.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, {static_cast<uint8_t>(60 + 120 * y / h), 170, static_cast<uint8_t>(90 + 100 * x / w), 255});
  return t;
}

// A heart-ish mask: two discs over a diamond.
TexturePtr Heart(int size) {
  auto t = Texture::Create(size, size, "heart");
  // At size 300 the lobes have radius 81 around (90, 105) and (210, 105). They overlap in the
  // middle but leave a notch at the top, which one of the probes looks through.
  float r = size * 0.27f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      auto in = [&](float cx, float cy) { return (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= r * r; };
      bool lobes = in(size * 0.3f, size * 0.35f) || in(size * 0.7f, size * 0.35f);
      // The lower half narrows to a tip: at size 300 it starts at row 120, 132 px to each side of
      // the centre, and closes at row 285. The bottom corners stay clear.
      bool point = fy >= size * 0.4f && std::abs(fx - size / 2.f) <= (size * 0.95f - fy) * 0.8f;
      t->SetPixel(x, y, lobes || point ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 0});
    }
  return t;
}

// The loop is a member, so it exists before the constructor body creates any object and is still
// there while the destructor body resets the layers.
struct Scene {
  Loop loop;
  Camera* cam;
  Scene() {
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    // Layers left by another test would change the order, so registration starts afresh here and
    // the destructor clears it again.
    SortingLayers::Reset();
    SortingLayers::Register("Middle");
    SortingLayers::Register("Front");
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::Rgba8(kBackground.r, kBackground.g, kBackground.b);

    rtk::AddSprite("sky", rtk::Solid(500, 300, kSky), {0, 3.5f}, "Default", 0);
    // Red is on a later layer, so it covers gold whatever gold's order says.
    rtk::AddSprite("red", rtk::Solid(160, 160, kRed), {-0.6f, 3.5f}, "Middle", -10);
    rtk::AddSprite("gold", rtk::Solid(160, 160, kGold), {0.4f, 3.2f}, "Default", 100);

    auto* frame = GameObject::Create("frame")->AddComponent<LineRenderer>();
    frame->points = {{-2.6f, 1.8f}, {2.6f, 1.8f}, {2.6f, 5.2f}, {-2.6f, 5.2f}};
    frame->loop = true;
    frame->width = 0.08f;
    frame->color = Color::Rgba8(kInk.r, kInk.g, kInk.b);
    frame->sortingLayer = "Front";

    // The picture and its mask share one group because a mask acts only within its own sorting
    // group. Both are 300 px wide and centred on (0, -0.6), so the heart's pixels line up with the
    // gradient's.
    auto* group = GameObject::Create("portrait");
    group->AddComponent<SortingGroup>();
    auto* leaf = rtk::AddSprite("leaf", Gradient(300, 300), {0, -0.6f}, "Default", 0, group);
    leaf->maskInteraction = MaskInteraction::VisibleInsideMask;
    auto* maskObj = GameObject::Create("heart", group);
    maskObj->transform().SetPosition({0, -0.6f});
    maskObj->AddComponent<SpriteMask>()->sprite = Sprite::Create(Heart(300));

    auto text = [](const char* name, const char* s, float y, int size) {
      auto* go = GameObject::Create(name);
      go->transform().SetPosition({0, y});
      auto* t = go->AddComponent<TextRenderer>();
      t->text = s;
      t->style.size = size;
      t->style.color = Color::Rgba8(kInk.r, kInk.g, kInk.b);
      t->style.align = HAlign::Center;
      t->sortingLayer = "Front";
      return t;
    };
    text("vi", "Cô dâu xinh đẹp quá!", -3.4f, 52);
    text("zh", "新娘真漂亮", -4.6f, 60);
    // The first tag spells kRed in hex (DC283C is 220, 40, 60), and the test counts pixels of that
    // colour, so the two must change together.
    auto* rich = text("rich", "<color=#DC283C>Love</color> & <color=#3CAA5A>Bouquet</color>", -5.6f, 44);
    rich->style.bold = true;
  }
  ~Scene() { SortingLayers::Reset(); }
};

struct Hits {
  int count = 0;
};
// Counts pixels within 40 of the wanted colour in each channel, loose enough to take in part of
// the blended glyph edges. The right and bottom bounds are exclusive, and a box with its corners
// swapped counts 0.
Hits InkIn(const Texture& t, int x0, int y0, int x1, int y1, Rgba8 like) {
  Hits ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (rtk::Near(t.GetPixel(x, y), like, 40)) ++ink.count;
  return ink;
}

TEST(HeadlessScreenshot, TestSceneShowsLayersMaskAndBothScripts) {
  Scene s;
  // Dropping the fallback font first means the later IsFallbackLoaded check passes only if this
  // scene's own text brought it in.
  Fonts::ReleaseFallback();
  InstallRenderStage(s.loop);
  s.loop.RunFrames(2);
  auto shot = RenderFrameToTexture(FrameList());
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), kDesignWidth);
  ASSERT_EQ(shot->height(), kDesignHeight);
  ASSERT_TRUE(SavePng(*shot, rtk::ScreenshotDir() + "/render_scene.png"));
  auto px = [&](Vec2 world) {
    Vec2 p = s.cam->WorldToScreenPoint(world);
    return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  struct Probe {
    const char* what;
    Vec2 world;
    Rgba8 want;
  };
  // Red covers x -1.4 to 0.2 and gold x -0.4 to 1.2, so (-0.2, 3.2) lies on both and shows which
  // one wins. The two masked points lie inside the 3 x 3 unit gradient but outside the heart.
  const Probe probes[] = {
      {"background", {-3.2f, 6}, kBackground},
      {"sky", {2, 4.6f}, kSky},
      {"red alone", {-1.2f, 3.9f}, kRed},
      {"red over gold (later layer)", {-0.2f, 3.2f}, kRed},
      {"gold alone", {1.0f, 2.8f}, kGold},
      {"frame line", {2.6f, 3.5f}, kInk},
      {"masked away: sprite corner", {-1.4f, -2.0f}, kBackground},
      {"masked away: between the lobes, top", {0, 0.85f}, kBackground},
  };
  for (auto& p : probes) EXPECT_TRUE(rtk::Near(px(p.world), p.want)) << p.what << " got " << testing::PrintToString(px(p.world));
  // Inside the heart the gradient keeps its own colours: greener at the top than the bottom.
  Rgba8 lobe = px({-0.55f, 0.1f}), point = px({0, -1.4f});
  // The lobe point falls near row 80 of the gradient and the other near row 230, so red should be
  // about 92 and 152 while green keeps its 170.
  EXPECT_EQ(lobe.g, 170);
  EXPECT_EQ(point.g, 170);
  EXPECT_LT(lobe.r, point.r);

  // Text: ink in each line's band, none in the gap between.
  auto band = [&](float yWorld, float half) {
    // Screen y grows downwards, so the upper world edge gives the smaller y. Swapped, the box
    // would be empty and the gap check would pass without looking at a pixel.
    Vec2 a = s.cam->WorldToScreenPoint({-3.7f, yWorld + half}), b = s.cam->WorldToScreenPoint({3.7f, yWorld - half});
    return InkIn(*shot, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), kInk);
  };
  EXPECT_GT(band(-3.4f, 0.35f).count, 800) << "Vietnamese line";
  EXPECT_GT(band(-4.6f, 0.4f).count, 1500) << "Chinese line";
  EXPECT_EQ(band(-4.0f, 0.06f).count, 0) << "gap";
  EXPECT_TRUE(Fonts::IsFallbackLoaded());
  auto redInRich = [&] {
    Vec2 a = s.cam->WorldToScreenPoint({-3.7f, -5.3f}), b = s.cam->WorldToScreenPoint({3.7f, -5.9f});
    return InkIn(*shot, int(a.x), int(a.y), int(b.x), int(b.y), kRed).count;
  };
  EXPECT_GT(redInRich(), 200);
  Fonts::ReleaseFallback();
}

// Draws the test scene through an accelerated window renderer (SDL's offscreen video
// driver) into the PNG named by BQ_WINDOW_PICTURE. Run only as the child of the test below:
// the GL driver keeps memory and threads for the life of its process.
TEST(WindowBackendChild, DrawTestScene) {
  const char* out = std::getenv("BQ_WINDOW_PICTURE");
  if (!out) GTEST_SKIP() << "started by WindowBackend.DrawsTheSamePictureAsTheSoftwareRenderer";
  Scene s;
  DrawList list;
  BuildDrawList(list);
  // The hint has to be set before the video subsystem starts, since that is when SDL picks its
  // driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Window* win = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                        ? SDL_CreateWindow("render test", 0, 0, kDesignWidth, kDesignHeight, SDL_WINDOW_HIDDEN)
                        : nullptr;
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  // Exit code 77 tells the parent to skip rather than fail; the two must agree on the number.
  if (!ren) std::_Exit(77);
  Backend backend(ren);
  backend.Draw(list, s.cam);
  auto gpu = backend.ReadPixels();
  ASSERT_TRUE(gpu);
  ASSERT_TRUE(SavePng(*gpu, out));
}

// The window's renderer and the software one must show the same picture: masks are
// composited on the CPU for exactly this reason.
TEST(WindowBackend, DrawsTheSamePictureAsTheSoftwareRenderer) {
  Scene s;
  DrawList list;
  BuildDrawList(list);
  auto soft = RenderFrameToTexture(list);
  ASSERT_TRUE(soft);

  std::string out = rtk::ScreenshotDir() + "/render_scene_window.png";
  // A picture left by an earlier run must not be compared in place of the child's.
  std::remove(out.c_str());
  std::string filter = "--gtest_filter=WindowBackendChild.DrawTestScene";
  std::string picture = "BQ_WINDOW_PICTURE=" + out;
  // A leak report would make the child exit with a non-zero status and fail the parent's check,
  // although the picture was drawn.
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  char* argv[] = {const_cast<char*>("render-child"), filter.data(), nullptr};
  char* envp[] = {picture.data(), asan.data(), nullptr};
  pid_t pid = 0;
  // Runs this same test binary again, filtered to the one child test. The child gets only the two
  // variables in envp, not the parent's environment.
  ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit status, so this is checked before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no accelerated renderer here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream f(out, std::ios::binary);
  std::stringstream bytes;
  bytes << f.rdbuf();
  auto gpu = DecodeTexture(bytes.str(), out);
  ASSERT_TRUE(gpu);
  ASSERT_EQ(gpu->width(), soft->width());
  ASSERT_EQ(gpu->height(), soft->height());
  // Edges may fall a pixel apart; whole areas may not.
  int far = 0;
  for (int y = 0; y < soft->height(); ++y)
    for (int x = 0; x < soft->width(); ++x)
      if (!rtk::Near(gpu->GetPixel(x, y), soft->GetPixel(x, y), 24)) ++far;
  // At 750 x 1334 this allows up to 10004 pixels that are off by more than 24 in some channel. The
  // points after it sit well inside flat or slowly changing areas, so they get the tighter
  // tolerance of 4.
  EXPECT_LT(far, soft->width() * soft->height() / 100) << "pixels that differ";
  for (Vec2 w : {Vec2{-0.2f, 3.2f}, Vec2{1.0f, 2.8f}, Vec2{-1.4f, -2.0f}, Vec2{-0.55f, 0.1f}, Vec2{0, -1.4f}}) {
    Vec2 p = s.cam->WorldToScreenPoint(w);
    EXPECT_TRUE(rtk::Near(gpu->GetPixel(int(p.x), int(p.y)), soft->GetPixel(int(p.x), int(p.y)), 4)) << w.x << "," << w.y;
  }
}

// A wide window letterboxes the game: nothing, UI included, may paint the side bars.
TEST(HeadlessScreenshot, WideWindowKeepsEveryPassInsideTheViewport) {
  Loop loop;
  SetDisplay(Display::Letterboxed(1000, 800));
  Rect vp = GetDisplay().viewport;
  DrawList list;
  list.AddRect(SortKey::Screen(0, 0), {0, 0, 1000, 800}, kRed);
  // The clip is as wide as the window, so the bars stay black only if a command's own clip is cut
  // down to the viewport as well.
  DrawCmd& own = list.AddRect(SortKey::Screen(1, 0), {0, 0, 1000, 400}, kGold);
  own.clipped = true;
  own.clip = {0, 0, 1000, 400};
  auto shot = RenderFrameToTexture(list);
  // Restored before the first assertion, because a failed ASSERT returns at once and would leave
  // the wide display to later tests.
  SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
  ASSERT_TRUE(shot);
  const Rgba8 black{0, 0, 0, 255};
  // The viewport is {275, 0, 450, 800}, so columns 274 and 725 are the bar pixels next to it. Row
  // 100 crosses both rectangles, row 600 only the red one.
  int left = int(vp.x), right = int(vp.x + vp.w);
  for (int y : {100, 600}) {
    EXPECT_EQ(shot->GetPixel(5, y), black) << "left bar, y " << y;
    EXPECT_EQ(shot->GetPixel(left - 1, y), black) << "left bar edge, y " << y;
    EXPECT_EQ(shot->GetPixel(right, y), black) << "right bar edge, y " << y;
    EXPECT_EQ(shot->GetPixel(994, y), black) << "right bar, y " << y;
  }
  EXPECT_EQ(shot->GetPixel(500, 100), kGold);
  EXPECT_EQ(shot->GetPixel(500, 600), kRed);
}

}  // namespace
