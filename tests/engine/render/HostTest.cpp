/*
 * Checks the host's size arithmetic, then a headless host from start to saved picture. The size
 * cases fit a window into the usable desktop and a viewport into a window. The headless test runs
 * frames through a loop, saves a PNG, and decodes that file again to compare pixels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Host.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(HostSizes, WindowsAndViewportsKeepTheDesignAspect) {
  struct Case {
    int usableW, usableH;
    int wantW, wantH;
  };
  const Case windows[] = {
      {1920, 1032, 580, 1032},  // a 1080p desktop less its panels
      {3840, 2100, 750, 1334},  // never larger than the design frame
      {400, 2000, 400, 711},    // width-bound
  };
  for (auto& c : windows) {
    auto w = bouquet::FitDesignWindow(c.usableW, c.usableH);
    EXPECT_EQ(w.width, c.wantW) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(w.height, c.wantH) << c.usableW << "x" << c.usableH;
  }
  struct Box {
    int w, h;
    Rect viewport;
  };
  // At 1000 x 800 the height binds: 750 * 800 / 1334 is about 450 wide, and the 550 left over
  // splits into two bars of 275.
  const Box boxes[] = {
      {750, 1334, {0, 0, 750, 1334}},
      {1000, 800, {275, 0, 450, 800}},   // bars left and right
      {750, 2000, {0, 333, 750, 1334}},  // bars above and below
  };
  for (auto& b : boxes) EXPECT_EQ(Display::Letterboxed(b.w, b.h).viewport, b.viewport) << b.w << "x" << b.h;
}

TEST(HeadlessHostShot, WritesTheLastFrameAsPng) {
  Loop loop;
  bouquet::AppOptions options;
  options.headless = true;
  auto host = bouquet::CreateHost(options, loop);
  EXPECT_EQ(GetDisplay().windowWidth, kDesignWidth);
  EXPECT_EQ(GetDisplay().windowHeight, kDesignHeight);
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->backgroundColor = Color::Rgba8(10, 20, 30);
  rtk::AddSprite("dot", rtk::Solid(100, 100, {250, 250, 0, 255}), {1, 1});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(host->BeginFrame());
    loop.RunFrame();
    host->EndFrame();
  }
  std::string path = rtk::ScreenshotDir() + "/host_headless.png";
  ASSERT_TRUE(host->Screenshot(path));
  std::ifstream f(path, std::ios::binary);
  std::stringstream bytes;
  bytes << f.rdbuf();
  auto shot = DecodeTexture(bytes.str(), path);
  ASSERT_TRUE(shot);
  // World origin is the picture's centre (375, 667) at 100 px a unit with y growing downwards, so
  // the dot at (1, 1) lands on (475, 567).
  EXPECT_EQ(shot->GetPixel(375 + 100, 667 - 100), (Rgba8{250, 250, 0, 255}));
  EXPECT_EQ(shot->GetPixel(20, 20), (Rgba8{10, 20, 30, 255}));
  // This save fails on purpose, as ScreenshotDir creates only its own folder, so the log is
  // silenced just around it.
  Log::SetStderr(false);
  EXPECT_FALSE(host->Screenshot(rtk::ScreenshotDir() + "/missing/dir/x.png"));
  Log::SetStderr(true);
}

}  // namespace
