#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A 200 x 100 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
TexturePtr Quadrants() {
  auto t = Texture::Create(200, 100, "quadrants");
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) t->SetPixel(x, y, y < 50 ? (x < 100 ? kRed : kGreen) : (x < 100 ? kBlue : kWhite));
  return t;
}

// A picture turned by a quarter (or three) keeps its pixels where the turn puts them; the
// software renderer once drew such quads unturned and squeezed into the turned box.
TEST(QuarterTurn, PicturesTurnedBy90And270DegreesShowTheirCornersTurned) {
  struct Case {
    float degrees;  // counter-clockwise
    bool flipX;
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {0, false, kRed, kGreen, kBlue, kWhite},
      {90, false, kGreen, kWhite, kRed, kBlue},
      {-90, false, kBlue, kRed, kWhite, kGreen},
      {270, false, kBlue, kRed, kWhite, kGreen},
      {90, true, kRed, kBlue, kGreen, kWhite},
      {-90, true, kWhite, kGreen, kBlue, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.flipX ? " flipped" : ""));
    Loop loop;
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 2;
    cam->backgroundColor = Color::Black();
    SpriteRenderer* r = rtk::AddSprite("quad", Quadrants(), {0, 0});
    r->flipX = c.flipX;
    r->transform().SetLocalRotation(c.degrees);
    DrawList list;
    BuildDrawList(list);
    TexturePtr shot = RenderCameraToTexture(list, *cam, 400, 400);
    // Turned, the 2 x 1 unit picture spans x 150..250 and y 100..300 of the 400 px frame.
    bool turned = c.degrees != 0;
    int x0 = turned ? 165 : 115, x1 = turned ? 235 : 285, y0 = turned ? 115 : 165, y1 = turned ? 285 : 235;
    EXPECT_EQ(shot->GetPixel(x0, y0), c.topLeft);
    EXPECT_EQ(shot->GetPixel(x1, y0), c.topRight);
    EXPECT_EQ(shot->GetPixel(x0, y1), c.bottomLeft);
    EXPECT_EQ(shot->GetPixel(x1, y1), c.bottomRight);
    EXPECT_EQ(shot->GetPixel(turned ? 140 : 90, 200), (Rgba8{0, 0, 0, 255}));
  }
}

}  // namespace
