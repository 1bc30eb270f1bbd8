#include <gtest/gtest.h>

#include <algorithm>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

// A 40 x 40 picture whose every texel has its own colour.
TexturePtr Texels() {
  auto t = Texture::Create(40, 40, "texels");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) t->SetPixel(x, y, {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), 128, 255});
  return t;
}

// A picture stretched far past every edge of the frame (a map tile seen up close) is filtered
// where the stretch puts it: each screen pixel blends the four texels around it by its distance
// to their centres, and only the part on screen is scaled (the whole would not fit).
TEST(StretchedCopy, APictureFarLargerThanTheFrameIsFilteredInPlace) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "plain");
    Loop loop;
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 2;  // 100 px a unit in a 400 px frame
    auto* go = GameObject::Create("tile");
    go->transform().SetPosition({0.3f, -0.7f});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Texels(), {0.5f, 0.5f}, 4);  // 10 units: 25 px a texel
    r->flipX = flip;
    DrawList list;
    BuildDrawList(list);
    TexturePtr shot = RenderCameraToTexture(list, *cam, 400, 400);
    const float left = 200 + (0.3f - 5) * 100, top = 200 - (-0.7f + 5) * 100;
    // The texel grid's colour at a point measured in texels, blended between centres.
    auto expected = [&](float u, float v, int channel) {
      float a = std::clamp(u - 0.5f, 0.f, 39.f), b = std::clamp(v - 0.5f, 0.f, 39.f);
      if (channel == 0) return (flip ? 39 - a : a) * 6;
      return b * 6;
    };
    int checked = 0;
    // Within half a texel of the frame's edge the cut picture holds its last texel.
    for (int y = 14; y < 386; y += 3)
      for (int x = 14; x < 386; x += 3) {
        float fx = (x + 0.5f - left) / 25, fy = (y + 0.5f - top) / 25;
        Rgba8 got = shot->GetPixel(x, y);
        ASSERT_NEAR(got.r, expected(fx, fy, 0), 3.5) << x << "," << y;
        ASSERT_NEAR(got.g, expected(fx, fy, 1), 3.5) << x << "," << y;
        ASSERT_EQ(got.b, 128);
        ++checked;
      }
    EXPECT_GT(checked, 10000);
  }
}

// A shape's edge fades into the clear texels beside it without darkening: the clear texels'
// black does not count, only their alpha, plain or mirrored.
TEST(StretchedCopy, AnEdgeFadesOutInItsOwnColour) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "plain");
    Loop loop;
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 2;
    cam->backgroundColor = Color::Rgba8(255, 255, 255);
    auto t = Texture::Create(2, 1, "edge");
    t->SetPixel(0, 0, {255, 40, 0, 255});
    t->SetPixel(1, 0, {0, 0, 0, 0});
    auto* r = GameObject::Create("edge")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(t, {0.5f, 0.5f}, 1);  // 2 x 1 units: 100 px a texel
    r->flipX = flip;
    DrawList list;
    BuildDrawList(list);
    TexturePtr shot = RenderCameraToTexture(list, *cam, 400, 400);
    // Across the row the colour goes from the shape's to the white behind, never below either.
    int faded = 0;
    for (int x = 100; x < 300; ++x) {
      Rgba8 p = shot->GetPixel(x, 200);
      ASSERT_GE(p.r, 250) << x;  // a darkened edge would sink to ~190 halfway
      ASSERT_GE(p.g, 38) << x;
      faded += p.g > 45 && p.g < 250;
    }
    EXPECT_GT(faded, 80);  // a ramp, not a step
  }
}

}  // namespace
