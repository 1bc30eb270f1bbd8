// The screen builders: the rects they make, their canvases, what takes taps, binds and tweens.
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using engine::input::InputInjector::Tap;

namespace {

TEST(Kit, BoxesMakeTheRectTheySay) {
  UiStage s;
  struct Case {
    RectTransform* rt;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect onScreen;  // window pixels, y down
  };
  // The on-screen rect turns y over. For the centre box, the middle of the 750 x 1334 canvas is
  // (375, 667); 50 right and 100 up gives (425, 567), and taking off half of 300 x 80 leaves the
  // corner (275, 527).
  const Case cases[] = {
      {kit::Box(s.canvasObject, "topLeft", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}), {0, 1}, {0, 1}, {0, 1},
       {20, -30}, {200, 100}, {20, 30, 200, 100}},
      {kit::CenterBox(s.canvasObject, "centre", {50, 100}, {300, 80}), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
       {50, 100}, {300, 80}, {275, 527, 300, 80}},
      {kit::FullBox(s.canvasObject, "full"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 750, 1334}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rt->gameObject()->name());
    EXPECT_EQ(c.rt->gameObject()->parent(), s.canvasObject);
    EXPECT_EQ(c.rt->anchorMin, c.anchorMin);
    EXPECT_EQ(c.rt->anchorMax, c.anchorMax);
    EXPECT_EQ(c.rt->pivot, c.pivot);
    EXPECT_EQ(c.rt->anchoredPosition, c.position);
    EXPECT_EQ(c.rt->sizeDelta, c.sizeDelta);
    EXPECT_EQ(c.rt->ScreenBounds(), c.onScreen);
  }
  Text* text = kit::AddText(cases[1].rt, "Hi", 30);
  EXPECT_EQ(text->text, "Hi");
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_FALSE(text->bold);
  EXPECT_FALSE(text->wrap);
}

TEST(Kit, CanvasRootsStandAloneOrStretchUnderAParent) {
  UiStage s;
  GameObject* alone = kit::CanvasRoot("alone", nullptr, 40, "UI");
  auto* canvas = alone->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 40);
  EXPECT_EQ(canvas->sortingLayer, "UI");
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_TRUE(alone->activeSelf());

  // With a parent, the root gets no Canvas of its own and just fills the parent, so the order and
  // layer passed here have no canvas to go on. The last argument makes it start inactive.
  GameObject* under = kit::CanvasRoot("under", s.canvasObject, 40, "UI", true);
  EXPECT_EQ(under->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(RectOf(under)->ScreenBounds(), (ScreenRect{0, 0, 750, 1334}));
  EXPECT_FALSE(under->activeSelf());

  GameObject* popup = GameObject::Create("popup");
  // Unlike CanvasRoot, this puts the canvas on an object that already exists, and it renders
  // through a camera instead of as an overlay.
  kit::PopupCanvas(popup, nullptr, 90, "UI");
  EXPECT_EQ(popup->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceCamera);
  Canvas* nested = kit::NestedCanvas(GameObject::Create("fly", popup), "UI", 130);
  EXPECT_TRUE(nested->overrideSorting);
  EXPECT_EQ(nested->sortingOrder, 130);
}

// Images let taps through; a dimmer takes them all; a tap area takes them on its rect.
TEST(Kit, DimAndTapAreaTakeTapsImagesDoNot) {
  UiStage s;
  int behind = 0, area = 0;
  MakeButton(s.canvasObject, "behind", 0, 0, 750, 1334, &behind);
  kit::AddImage(kit::FullBox(s.canvasObject, "picture"), Color::Black());
  Tap(375, 667);
  Settle(s.loop);
  EXPECT_EQ(behind, 1);

  // Siblings made later lie on top, so the dimmer covers the button and the picture, and the tap
  // area made next lies above the dimmer.
  Image* dim = kit::Dim(s.canvasObject, "dim", Color::Black().WithAlpha(0.5f));
  EXPECT_FLOAT_EQ(dim->color.a, 0.5f);
  Button* button = kit::TapArea(kit::CenterBox(s.canvasObject, "area", {0, 0}, {200, 200}), Transition::None);
  button->onClick.AddListener([&] { ++area; });
  // The area spans x 275 to 475 and y 567 to 767, so this tap hits it. The next one, at (100,
  // 100), meets only the dimmer, which swallows it and leaves behind at 1.
  Tap(375, 667);
  Tap(100, 100);
  Settle(s.loop);
  EXPECT_EQ(area, 1);
  EXPECT_EQ(behind, 1);
}

struct Counter : Component {
  int calls = 0;
  void Hit() { ++calls; }
};

TEST(Kit, BindCallsTheTargetOnlyWhileItLives) {
  UiStage s;
  Button* button = kit::TapArea(kit::FullBox(s.canvasObject, "b"), Transition::None);
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  kit::Bind(button, counter, &Counter::Hit);
  // The second form takes a Ref and a callable instead of a member function. Hit adds 1 and this
  // adds 10, so a total of 11 shows that each ran exactly once.
  kit::Bind(button, Ref<Counter>(counter), [](Counter& c) { c.calls += 10; });
  button->onClick.Invoke();
  EXPECT_EQ(counter->calls, 11);
  // The raw counter pointer must not be read after this, so no expectation follows the last
  // Invoke: the check is that it returns without reaching the dead target.
  Destroy(counter->gameObject());
  s.loop.RunFrames(1);
  button->onClick.Invoke();  // nothing to call any more
}

TEST(Kit, TweensMoveOneAxisAndDieWithTheirTarget) {
  UiStage s;
  RectTransform* rt = kit::CenterBox(s.canvasObject, "box", {10, 20}, {50, 50});
  // Axis 1 is y, so x must still be 10 once the tween has finished.
  kit::MoveAnchored(rt, 1, 120, 0.5f);
  Image* img = kit::AddImage(rt);
  kit::FadeGraphic(img, 0, 0.5f);
  s.loop.RunFrames(60);
  EXPECT_EQ(rt->anchoredPosition, (Vec2{10, 120}));
  EXPECT_FLOAT_EQ(img->color.a, 0);

  GameObject* noGroup = GameObject::Create("plain", s.canvasObject);
  // With no CanvasGroup on the object there is nothing to fade, and the call answers with an
  // inactive tween.
  EXPECT_FALSE(kit::FadeGroup(noGroup, 0, 0.5f).IsActive());
  // Two frames are far too few to finish a one-second move, so the tween can only be inactive
  // because its target died.
  Tween move = kit::MoveAnchored(rt, {0, 0}, 1);
  Destroy(rt->gameObject());
  s.loop.RunFrames(2);
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
