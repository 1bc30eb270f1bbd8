/*
 * Checks where rects end up, from anchors, pivots and offsets through rotation and scale to canvas
 * scaling, safe-area insets and grid layout. Most tests build a small tree under the canvas of a
 * UiStage and read the result as a local rect, as corners or as screen bounds. Two coordinate
 * systems meet here: canvas units run y up, window pixels y down, so expected heights are often
 * measured from the opposite edge. The screen is shared state that a UiStage or SetScreen sets,
 * and canvas sizes follow from it, so it has to be in place before they are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;

namespace {

// Each side is compared on its own with EXPECT, so one failing case reports every wrong side, and
// what names the case in the message.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// The rect of a child of a 400 x 200 parent whose lower-left corner sits at (100, 300) of
// the canvas, in canvas units (y up).
TEST(RectTransform, LaysOutAnchorsPivotAndSizeInTheParent) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect canvasRect;  // lower-left x, y, w, h
  };
  // Take the top-left row: the parent's top-left corner is (100, 500), the offset (10, -5) puts
  // the pivot at (110, 495), and a height of 40 below it gives the lower-left corner (110, 455).
  // With stretched anchors the size is added to the anchor span, so -20 on a width of 400 leaves
  // 380.
  const Case cases[] = {
      {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
      {"centred and moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, -10}, {100, 50}, {270, 365, 100, 50}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {60, 40}, {110, 455, 60, 40}},
      {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 40}, {440, 300, 60, 40}},
      {"stretch both with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {110, 305, 380, 190}},
      {"stretch across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 30}, {100, 460, 400, 30}},
      {"stretch a column on the left", {0, 0}, {0.25f, 1}, {0, .5f}, {5, 0}, {0, 0}, {105, 300, 100, 200}},
      {"pivot outside the rect", {.5f, .5f}, {.5f, .5f}, {2, 0}, {0, 0}, {10, 10}, {280, 400, 10, 10}},
  };
  for (const Case& c : cases) {
    UiStage s;
    auto* parent = RectOf(GameObject::Create("parent", s.canvasObject));
    // Anchors and pivot are all at the lower left, so the position is directly the parent's
    // lower-left corner in canvas units.
    parent->Set({0, 0}, {0, 0}, {0, 0}, {100, 300}, {400, 200});
    auto* child = RectOf(GameObject::Create("child", parent->gameObject()));
    child->Set(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    Rect local = child->rect();
    Affine2 m = child->LocalToCanvas();
    // rect() is measured from the child's own pivot, so its corner must be mapped to the canvas
    // first. Width and height can be used as they are, because nothing here is scaled or rotated.
    Vec2 lo = m.Apply({local.x, local.y});
    ExpectRect({lo.x, lo.y, local.w, local.h}, c.canvasRect, c.what);
  }
}

TEST(RectTransform, OffsetsAndStretchAgreeWithAnchoredPositionAndSize) {
  UiStage s;
  auto* rt = RectOf(GameObject::Create("panel", s.canvasObject));
  // An off-centre pivot makes the test stricter: anchoredPosition must make up for it, while the
  // offsets must not depend on it.
  rt->pivot = {0.25f, 0.75f};
  // The arguments are the left, bottom, right and top insets. The right and top ones come back
  // negative in offsetMax, as they point inwards from the upper-right anchor.
  rt->Stretch(10, 20, 30, 40);
  EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4);
  EXPECT_NEAR(rt->offsetMin().y, 20, 1e-4);
  EXPECT_NEAR(rt->offsetMax().x, -30, 1e-4);
  EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4);
  // 750 less 10 and 30 is 710, and 1334 less 20 and 40 is 1274. The origin is minus the pivot's
  // share of that size.
  ExpectRect(rt->rect(), {-0.25f * 710, -0.75f * 1274, 710, 1274}, "stretched");
  Vec2 c[4];
  rt->GetScreenCorners(c);
  EXPECT_NEAR(c[1].x, 10, 0.01);   // upper-left in window pixels (y down)
  EXPECT_NEAR(c[1].y, 40, 0.01);
  EXPECT_NEAR(c[3].x, 720, 0.01);  // lower-right
  EXPECT_NEAR(c[3].y, 1314, 0.01);
}

TEST(RectTransform, RotationAndScaleTurnAboutThePivot) {
  UiStage s;
  auto* rt = Box(s.canvasObject, "card", 100, 100, 200, 100);  // pivot top-left at (100, 100)
  // Doubling 200 x 100 about the top-left pivot gives 400 x 200, so the lower-right corner moves
  // from (300, 200) to (500, 300).
  rt->gameObject()->transform().SetLocalScale({2, 2});
  Vec2 c[4];
  rt->GetScreenCorners(c);
  EXPECT_NEAR(c[1].x, 100, 0.01);  // the pivot stays put
  EXPECT_NEAR(c[1].y, 100, 0.01);
  EXPECT_NEAR(c[3].x, 500, 0.01);
  EXPECT_NEAR(c[3].y, 300, 0.01);
  rt->gameObject()->transform().SetLocalScale({1, 1});
  rt->gameObject()->transform().SetLocalRotation(-90);  // clockwise on screen
  rt->GetScreenCorners(c);
  EXPECT_NEAR(c[2].x, 100, 0.01);  // the upper-right corner swings down below the pivot
  EXPECT_NEAR(c[2].y, 300, 0.01);
  // After the turn the card covers x 0 to 100 and y 100 to 300. This point was outside before and
  // is inside now; for (150, 150) it is the other way round.
  EXPECT_TRUE(rt->ContainsScreenPoint({60, 150}));
  EXPECT_FALSE(rt->ContainsScreenPoint({150, 150}));
}

TEST(Canvas, ScalesTheDesignFrameIntoTheLetterboxedGameArea) {
  struct Case {
    int w, h;
    ScreenRect viewport;
    float scale;
  };
  // The scale is the smaller of width / 750 and height / 1334. At 1000 x 1000 that is 0.7496 from
  // the height, so the area is 562.22 wide with a bar of 218.89 on each side. At 750 x 2000 the
  // width decides, and 666 spare pixels split into bars of 333 above and below.
  const Case cases[] = {
      {750, 1334, {0, 0, 750, 1334}, 1},
      {375, 667, {0, 0, 375, 667}, 0.5f},
      {1080, 1920, {0.27f, 0, 1079.46f, 1920}, 1920.f / 1334},
      {1000, 1000, {218.89f, 0, 562.22f, 1000}, 1000.f / 1334},
      {1334, 750, {456.17f, 0, 421.67f, 750}, 750.f / 1334},
      {750, 2000, {0, 333, 750, 1334}, 1},
  };
  for (const Case& c : cases) {
    UiStage s(c.w, c.h);
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    ScreenRect v = GetScreen().viewport;
    EXPECT_NEAR(v.x, c.viewport.x, 0.02) << what;
    EXPECT_NEAR(v.y, c.viewport.y, 0.02) << what;
    EXPECT_NEAR(v.w, c.viewport.w, 0.02) << what;
    EXPECT_NEAR(v.h, c.viewport.h, 0.02) << what;
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-3) << what;
    // Whatever the window, the canvas keeps the design size in its own units; only the scale
    // factor changes.
    EXPECT_NEAR(s.canvas->size().x, 750, 0.05) << what;
    EXPECT_NEAR(s.canvas->size().y, 1334, 0.05) << what;
    // The design frame's corners land on the game area's corners.
    Vec2 tl = GetScreen().DesignToWindow({0, 0}), br = GetScreen().DesignToWindow({750, 1334});
    EXPECT_NEAR(tl.x, v.x, 0.02) << what;
    EXPECT_NEAR(br.y, v.y + v.h, 0.02) << what;
    Vec2 back = GetScreen().WindowToDesign(GetScreen().DesignToWindow({123, 456}));
    EXPECT_NEAR(back.x, 123, 0.01) << what;
    EXPECT_NEAR(back.y, 456, 0.01) << what;
  }
}

TEST(Canvas, MatchFactorBlendsWidthAndHeightWhenTheAreaIsNotTheDesignAspect) {
  struct Case {
    Vec2 area;
    float match, scale;
  };
  // A match of 0 follows the width and 1 the height. For 1500 x 1334 the ratios are 2 and 1, and
  // halfway gives 1.41421, the square root of 2 and not 1.5: the blend is geometric. When both
  // ratios are 1, the match makes no difference.
  const Case cases[] = {
      {{1500, 1334}, 0, 2},      {{1500, 1334}, 1, 1},         {{1500, 1334}, 0.5f, 1.41421f},
      {{750, 2668}, 0, 1},       {{750, 2668}, 1, 2},          {{375, 1334}, 0.5f, 0.70711f},
      {{750, 1334}, 0.3f, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.area, {750, 1334}, c.match), c.scale, 1e-4) << c.area.x << "x" << c.area.y << " m" << c.match;

  // A full-window game area: the canvas grows along the side the match favours less.
  Loop loop;
  SetScreen(ScreenInfo::Full(1000, 1000));
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  // Following the height gives a scale of 1000 / 1334, so the 1000 pixels of width also come to
  // 1334 units, well over the design's 750.
  canvas->matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas->size().y, 1334, 0.01);
  EXPECT_NEAR(canvas->size().x, 1334, 0.01);
  // The screen outlives this test's objects, so the letterboxed design size replaces the square
  // one.
  SetScreen(ScreenInfo::Letterboxed(750, 1334));
}

TEST(SafeArea, KeepsItsRectInsideTheInsets) {
  UiStage s;
  ScreenInfo info = ScreenInfo::Letterboxed(750, 1334);
  info.safeTop = 88;
  info.safeBottom = 34;
  // UiStage sets the screen itself, so the insets have to be applied after it is built. The scale
  // is 1 here, which makes inset pixels equal to canvas units.
  SetScreen(info);
  GameObject* go = GameObject::Create("Safe", s.canvasObject);
  go->AddComponent<SafeArea>();
  s.loop.RunFrame();
  ScreenRect r = RectOf(go)->ScreenBounds();
  EXPECT_NEAR(r.y, 88, 0.01);
  EXPECT_NEAR(r.y + r.h, 1334 - 34, 0.01);
  EXPECT_NEAR(r.w, 750, 0.01);
}

TEST(GridLayoutGroup, PlacesChildrenInRowsAndStopsWhenSwitchedOff) {
  UiStage s;
  auto* grid = Box(s.canvasObject, "grid", 0, 0, 500, 600);
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100, 80};
  layout->spacing = {10, 20};
  layout->padding.left = 5;
  layout->padding.top = 7;
  layout->constraintCount = 3;
  layout->fitHeight = true;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 7; ++i) kids.push_back(RectOf(GameObject::Create("c" + std::to_string(i), grid->gameObject())));
  kids[1]->gameObject()->SetActive(false);  // inactive children leave no hole
  EventSystem::Layout();
  struct Want {
    int kid;
    float x, y;
  };
  // Child 1 is inactive, so 0, 2 and 3 fill the first row at x 5, 115 and 225, in steps of 100 +
  // 10. The second row starts at 7 + 80 + 20 = 107 with child 4.
  for (Want w : {Want{0, 5, 7}, Want{2, 115, 7}, Want{3, 225, 7}, Want{4, 5, 107}, Want{6, 225, 107}}) {
    ScreenRect r = kids[w.kid]->ScreenBounds();
    EXPECT_NEAR(r.x, w.x, 0.01) << w.kid;
    EXPECT_NEAR(r.y, w.y, 0.01) << w.kid;
    EXPECT_NEAR(r.w, 100, 0.01);
  }
  // Six active children in threes make two rows, so fitHeight shrinks the grid from 600 to 187,
  // with no spacing after the last row.
  EXPECT_NEAR(grid->size().y, 7 + 80 + 20 + 80, 0.01);
  layout->SetEnabled(false);
  // With the group enabled, the next layout would put this child back at x 5; once it is switched
  // off, a position set by hand must survive.
  kids[0]->anchoredPosition = {300, -300};
  EventSystem::Layout();
  EXPECT_NEAR(kids[0]->ScreenBounds().x, 300, 0.01);
}

}  // namespace
