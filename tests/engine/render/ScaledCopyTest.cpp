// The software backend's stretched copies: a picture drawn at another size is stretched once and
// reused while it is drawn the same way, and let go once it is not drawn.
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/render/RenderTestKit.h"

#include <cstring>

using namespace rtk;

namespace {

// Four 2 x 2 quarters: red, green / blue, white.
TexturePtr Quarters() {
  auto t = Texture::Create(4, 4, "quarters");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      t->SetPixel(x, y, y < 2 ? (x < 2 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255})
                              : (x < 2 ? Rgba8{0, 0, 255, 255} : Rgba8{255, 255, 255, 128}));
  return t;
}

TEST(ScaledCopy, AStretchedPicture_IsMadeOnce_AndLetGoWhenNotDrawn) {
  Loop loop;
  SetDisplay(Display::Letterboxed(100, 100));
  GameObject* cam = GameObject::Create("cam");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 0.5f;  // 100 window pixels per world unit
  camera->backgroundColor = Color::Black();
  auto* sprite = AddSprite("q", Quarters(), {0, 0});
  sprite->transform().SetLocalScale({10, 10});  // 4 texture pixels -> 40 window pixels
  DrawList list;
  BuildDrawList(list);
  SoftwareTarget target(100, 100);
  target.backend().Draw(list, camera);
  EXPECT_EQ(target.backend().scaledCopyCount(), 1u);
  TexturePtr first = target.ReadPixels();
  EXPECT_EQ(first->GetPixel(35, 35), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(first->GetPixel(64, 35), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(first->GetPixel(35, 64), (Rgba8{0, 0, 255, 255}));
  EXPECT_TRUE(Near(first->GetPixel(64, 64), {128, 128, 128, 255}, 2)) << "half-transparent white over black";
  EXPECT_EQ(first->GetPixel(10, 10), (Rgba8{0, 0, 0, 255}));

  target.backend().Draw(list, camera);
  EXPECT_EQ(target.backend().scaledCopyCount(), 1u) << "drawn the same way: the same copy";
  TexturePtr second = target.ReadPixels();
  EXPECT_EQ(std::memcmp(first->pixels(), second->pixels(), first->bytes()), 0);

  // A change of the picture's pixels makes a new copy.
  sprite->sprite->texture->SetPixel(0, 0, {0, 0, 0, 255});
  target.backend().Draw(list, camera);
  EXPECT_EQ(target.ReadPixels()->GetPixel(31, 31), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(target.backend().scaledCopyCount(), 1u);

  target.backend().Draw(DrawList(), camera);
  EXPECT_EQ(target.backend().scaledCopyCount(), 0u);
}

}  // namespace
