#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

// A 2x2-unit green square masked by a disc of radius 0.5 units at a chosen offset, drawn
// by a 400x400 picture of a 4x4-unit view (100 px per unit, origin at the centre).
struct MaskScene {
  Loop loop;
  Camera* cam;
  SpriteRenderer* green;
  SpriteMask* mask;
  MaskScene() {
    SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
    cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 2;
    cam->backgroundColor = Color::Black();
    green = rtk::AddSprite("green", rtk::Solid(200, 200, {0, 255, 0, 255}), {0, 0});
    auto* m = GameObject::Create("mask");
    mask = m->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(rtk::Disc(100, 50));
  }
  Rgba8 At(int x, int y) {
    DrawList list;
    BuildDrawList(list);
    return RenderCameraToTexture(list, *cam, 400, 400)->GetPixel(x, y);
  }
};

TEST(SpriteMaskResult, InsideOutsideAndNoneAtChosenPixels) {
  MaskScene s;
  const Rgba8 green{0, 255, 0, 255}, black{0, 0, 0, 255};
  struct Case {
    MaskInteraction mode;
    Vec2 maskPos;
    int x, y;
    Rgba8 want;
  };
  const Case cases[] = {
      {MaskInteraction::None, {0, 0}, 110, 110, green},                 // no interaction: the whole square
      {MaskInteraction::VisibleInsideMask, {0, 0}, 200, 200, green},    // disc centre
      {MaskInteraction::VisibleInsideMask, {0, 0}, 110, 110, black},    // square corner, outside the disc
      {MaskInteraction::VisibleInsideMask, {0, 0}, 200, 245, green},    // just inside the rim
      {MaskInteraction::VisibleInsideMask, {0, 0}, 200, 256, black},    // just outside the rim
      {MaskInteraction::VisibleOutsideMask, {0, 0}, 200, 200, black},
      {MaskInteraction::VisibleOutsideMask, {0, 0}, 110, 110, green},
      {MaskInteraction::VisibleInsideMask, {0.5f, 0.5f}, 250, 150, green},  // the mask moved up right
      {MaskInteraction::VisibleInsideMask, {0.5f, 0.5f}, 200, 200, black},
  };
  for (auto& c : cases) {
    s.green->maskInteraction = c.mode;
    s.mask->transform().SetPosition(c.maskPos);
    EXPECT_EQ(s.At(c.x, c.y), c.want) << int(c.mode) << " at " << c.x << "," << c.y;
  }
}

TEST(SpriteMaskResult, MasksActOnlyInsideTheirOwnSortingGroup) {
  MaskScene s;
  s.green->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* group = GameObject::Create("group");
  group->AddComponent<SortingGroup>();
  s.mask->gameObject()->SetParent(group);
  // The only mask is in another group now: nothing shows inside-mask.
  EXPECT_EQ(s.At(200, 200), (Rgba8{0, 0, 0, 255}));
  s.green->gameObject()->SetParent(group);
  EXPECT_EQ(s.At(200, 200), (Rgba8{0, 255, 0, 255}));
}

TEST(SpriteMaskResult, CompositeIsCachedUntilSomethingMoves) {
  MaskScene s;
  s.green->maskInteraction = MaskInteraction::VisibleInsideMask;
  DrawList a, b, c;
  BuildDrawList(a);
  BuildDrawList(b);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a.commands()[0].texture, b.commands()[0].texture);
  s.mask->transform().SetPosition({0.25f, 0});
  BuildDrawList(c);
  EXPECT_NE(c.commands()[0].texture, b.commands()[0].texture);
  EXPECT_TRUE(s.mask->Covers({0.25f, 0}));
  EXPECT_FALSE(s.mask->Covers({0.8f, 0}));
}

}  // namespace
