#include <gtest/gtest.h>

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

// A picture stretched far past every edge of the frame (a map tile seen up close) shows each of
// its texels exactly where the stretch puts it: only the part on screen is scaled, and its
// edges stay on the texels' own boundaries.
TEST(StretchedCopy, APictureFarLargerThanTheFrameShowsEachTexelInItsPlace) {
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
    int checked = 0;
    for (int y = 1; y < 400; y += 3)
      for (int x = 1; x < 400; x += 3) {
        float fx = (x + 0.5f - left) / 25, fy = (y + 0.5f - top) / 25;
        if (fx - std::floor(fx) < 0.06f || fx - std::floor(fx) > 0.94f || fy - std::floor(fy) < 0.06f ||
            fy - std::floor(fy) > 0.94f)
          continue;  // on a texel boundary
        int tx = static_cast<int>(fx), ty = static_cast<int>(fy);
        if (flip) tx = 39 - tx;
        Rgba8 want{static_cast<uint8_t>(tx * 6), static_cast<uint8_t>(ty * 6), 128, 255};
        ASSERT_EQ(shot->GetPixel(x, y), want) << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 10000);
  }
}

}  // namespace
