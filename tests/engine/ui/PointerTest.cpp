/*
 * Injects presses and taps and checks which button's click counter moves, covering window scaling,
 * draw order, canvas groups, masks and transparent pixels. MakeButton ties a button to a counter,
 * and the counters are read after Settle has run the loop, so a check placed before Settle could
 * miss the click. Positions are design-frame pixels with y down, except for TapWindow, which takes
 * raw window pixels. Where one button covers another, the counter of the lower one shows whether
 * the tap was taken or passed through.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using engine::input::InputInjector::Drag;
using engine::input::InputInjector::Tap;

namespace {

// Buttons near three corners and the centre, tapped in design-frame pixels at several
// window sizes: each tap reaches exactly its own button.
TEST(UiTap, HitsTheRightButtonThroughScalingAndLetterboxing) {
  for (Vec2 window : {Vec2{750, 1334}, Vec2{1080, 1920}, Vec2{1000, 1000}, Vec2{1334, 750}, Vec2{540, 1200}}) {
    UiStage s(int(window.x), int(window.y));
    int clicks[4] = {};
    MakeButton(s.canvasObject, "topLeft", 20, 20, 120, 80, &clicks[0]);
    MakeButton(s.canvasObject, "center", 315, 627, 120, 80, &clicks[1]);
    // Anchored to the bottom-right corner rather than placed from the top-left.
    auto* br = RectOf(GameObject::Create("bottomRight", s.canvasObject));
    // Offsets from the bottom-right corner run left and up, so in design pixels this button covers
    // x 610 to 730 and y 1234 to 1314.
    br->Set({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {120, 80});
    br->gameObject()->AddComponent<Image>();
    br->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks[2]; });
    MakeButton(s.canvasObject, "topRightTiny", 700, 10, 30, 30, &clicks[3]);

    std::string what = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
    struct TapCase {
      Vec2 at;
      int button;  // -1: none
    };
    // The last two taps lie one pixel inside a corner, where a small error in scale or bar offset
    // would show. The two misses pass close by: x 150 is 10 past the right edge of topLeft, and y
    // 600 is 27 above center.
    const TapCase taps[] = {{{80, 60}, 0}, {{375, 667}, 1}, {{670, 1274}, 2}, {{715, 25}, 3},
                            {{150, 60}, -1}, {{375, 600}, -1}, {{21, 21}, 0}, {{729, 1313}, 2}};
    for (const TapCase& t : taps) {
      // The counters add up over all taps, so a snapshot is taken before each one. The difference
      // must be 1 for the expected button and 0 for the others; a case with -1 expects 0
      // everywhere.
      int before[4];
      std::copy(std::begin(clicks), std::end(clicks), before);
      Tap(t.at.x, t.at.y);
      Settle(s.loop);
      for (int b = 0; b < 4; ++b)
        EXPECT_EQ(clicks[b] - before[b], b == t.button ? 1 : 0)
            << what << " tap at " << t.at.x << "," << t.at.y << " button " << b;
    }
  }
}

TEST(UiTap, APressInTheLetterboxBarHitsNothing) {
  UiStage s(1000, 1000);
  int clicks = 0;
  // A full-screen button: only the game area is inside it.
  auto* rt = RectOf(GameObject::Create("full", s.canvasObject));
  rt->Stretch();
  rt->gameObject()->AddComponent<Image>();
  rt->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // In a 1000 x 1000 window the game area runs from about x 219 to 781, so x 100 is in the left
  // bar and x 500 is well inside.
  input::InputInjector::TapWindow({100, 500});
  Settle(s.loop);
  EXPECT_EQ(clicks, 0);
  input::InputInjector::TapWindow({500, 500});
  Settle(s.loop);
  EXPECT_EQ(clicks, 1);
}

TEST(UiTap, ReleasingOffTheButtonDoesNotClickAndTheLookFollowsThePress) {
  UiStage s;
  int clicks = 0;
  Button* b = MakeButton(s.canvasObject, "b", 100, 100, 200, 100, &clicks);
  auto* img = b->GetComponent<Image>();
  input::InputInjector::Press(150, 150);
  Settle(s.loop);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(img->tint, b->pressedColor);
  // The button ends at (300, 200), so the pointer is let go well outside it. That must cancel the
  // click and still bring the normal tint back.
  input::InputInjector::Move(500, 500);
  input::InputInjector::Release(500, 500);
  Settle(s.loop);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(img->tint, b->normalColor);

  // Switching the transition on the same button moves the press feedback from the tint to the
  // local scale, which must return to exactly 1 on release.
  b->transition = Transition::Scale;
  input::InputInjector::Press(150, 150);
  Settle(s.loop);
  EXPECT_NEAR(b->gameObject()->transform().localScale().x, b->pressedScale, 1e-5);
  input::InputInjector::Release(150, 150);
  Settle(s.loop);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->gameObject()->transform().localScale(), Vec2(1, 1));
}

TEST(UiTap, TopmostTargetWinsByCanvasOrderAndSiblingOrder) {
  UiStage s;
  int under = 0, over = 0, popup = 0;
  MakeButton(s.canvasObject, "under", 100, 100, 300, 300, &under);
  MakeButton(s.canvasObject, "over", 150, 150, 100, 100, &over);  // a later sibling
  // (120, 120) lies only in the lower button, while (200, 200) lies in both. There the later
  // sibling wins and the tap does not reach the lower one as well.
  Tap(120, 120);
  Tap(200, 200);
  Settle(s.loop);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);

  // A second canvas with a higher order covers both, though it was made later... and a
  // lower-order canvas made last stays underneath.
  auto* top = GameObject::Create("Popup")->AddComponent<Canvas>();
  top->sortingOrder = 10;
  MakeButton(top->gameObject(), "popupButton", 100, 100, 300, 300, &popup);
  auto* low = GameObject::Create("Low")->AddComponent<Canvas>();
  low->sortingOrder = -5;
  int lowClicks = 0;
  MakeButton(low->gameObject(), "lowButton", 0, 0, 750, 1334, &lowClicks);
  Tap(200, 200);
  // This point is outside the popup and both earlier buttons, so it falls through to the canvas
  // with order -5. The full-size button there got nothing from the tap before, which the popup
  // took.
  Tap(600, 1000);
  Settle(s.loop);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(lowClicks, 1);

  // A nested canvas that overrides sorting lifts its subtree over the popup.
  GameObject* badge = Box(s.canvasObject, "badge", 0, 0, 750, 1334)->gameObject();
  auto* nested = badge->AddComponent<Canvas>();
  nested->overrideSorting = true;
  // 20 beats the popup's 10. The badge button spans 180 to 220 both ways, so the same tap at (200,
  // 200) now goes to it and the popup count stays at 1.
  nested->sortingOrder = 20;
  int badgeClicks = 0;
  MakeButton(badge, "badgeButton", 180, 180, 40, 40, &badgeClicks);
  Tap(200, 200);
  Settle(s.loop);
  EXPECT_EQ(badgeClicks, 1);
  EXPECT_EQ(popup, 1);
}

TEST(CanvasGroup, BlocksOrPassesHitsAndSwitchesInteraction) {
  struct Case {
    const char* what;
    bool blocks, interactable;
    float alpha;
    int underClicks, coverClicks;
  };
  // The third row is the one to keep in mind: interactable and blocksRaycasts are separate, so a
  // blocking but non-interactable cover swallows the tap and nobody gets a click. The last row
  // shows that alpha plays no part in hit testing.
  const Case cases[] = {
      {"blocking cover takes the tap", true, true, 1, 0, 1},
      {"a cover that does not block lets it through", false, true, 1, 1, 0},
      {"non-interactable still blocks but does not click", true, false, 1, 0, 0},
      {"an invisible cover still blocks", true, true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    UiStage s;
    int under = 0, cover = 0;
    MakeButton(s.canvasObject, "under", 100, 100, 300, 300, &under);
    GameObject* group = Box(s.canvasObject, "cover", 0, 0, 750, 1334)->gameObject();
    // The group sits on the parent and not on the button, so the cases also show that its settings
    // reach down to children.
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->blocksRaycasts = c.blocks;
    cg->interactable = c.interactable;
    cg->alpha = c.alpha;
    MakeButton(group, "coverButton", 50, 50, 500, 500, &cover);
    Tap(200, 200);
    Settle(s.loop);
    EXPECT_EQ(under, c.underClicks) << c.what;
    EXPECT_EQ(cover, c.coverClicks) << c.what;
  }
}

TEST(CanvasGroup, NestedGroupsMultiplyAlphaAndAnyNonInteractableParentDisables) {
  UiStage s;
  GameObject* outer = Box(s.canvasObject, "outer", 0, 0, 750, 1334)->gameObject();
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Box(outer, "inner", 0, 0, 750, 1334)->gameObject();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  int clicks = 0;
  Button* b = MakeButton(inner, "b", 0, 0, 100, 100, &clicks);
  render::DrawList list;
  EventSystem::Draw(list);
  const render::DrawCmd* cmd = list.Find("b");
  ASSERT_NE(cmd, nullptr);
  // Vertex alpha runs from 0 to 255, and 0.5 x 0.5 x 255 is 63.75, so the tolerance of 1 accepts
  // rounding either way. A single group would give about 128.
  EXPECT_NEAR(list.vertices()[cmd->firstVertex].color.a, 64, 1);
  // The inner group still allows interaction, yet one refusing parent is enough to disable the
  // button. Ignoring parent groups then cuts it off from that parent.
  outer->GetComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(b->IsInteractable());
  innerGroup->ignoreParentGroups = true;
  EXPECT_TRUE(b->IsInteractable());
}

TEST(UiTap, AlphaThresholdLetsTapsThroughTransparentPixels) {
  UiStage s;
  int below = 0, shaped = 0;
  MakeButton(s.canvasObject, "below", 0, 0, 400, 400, &below);
  // Left half transparent, right half opaque.
  std::vector<uint8_t> px(4 * 4 * 4, 0);
  // Four bytes make a pixel and the fourth is alpha, so this sets columns 2 and 3 opaque. The
  // colour bytes stay 0, as only alpha matters to the hit test.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) px[(y * 4 + x) * 4 + 3] = 255;
  auto sprite = render::Sprite::Create(render::Texture::FromPixels(4, 4, px.data(), "half"));
  Button* b = MakeButton(s.canvasObject, "shaped", 0, 0, 400, 400, &shaped);
  auto* img = b->GetComponent<Image>();
  img->sprite = sprite;
  img->alphaHitTestMinimumThreshold = 0.5f;
  // The 4-pixel texture is stretched over 400, so each column is 100 wide and everything left of x
  // 200 has alpha 0. The tap passes through to the button below, which has the same rect.
  Tap(100, 200);  // transparent
  Tap(300, 200);  // opaque
  Settle(s.loop);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(shaped, 1);
  img->alphaHitTestMinimumThreshold = 0;  // the whole rect
  Tap(100, 200);
  Settle(s.loop);
  EXPECT_EQ(shaped, 2);
}

TEST(UiTap, MasksClipHitsAndInactiveOrDisabledTargetsAreSkipped) {
  UiStage s;
  int inside = 0, hidden = 0, under = 0;
  MakeButton(s.canvasObject, "under", 0, 0, 750, 1334, &under);
  GameObject* view = Box(s.canvasObject, "view", 100, 100, 200, 200)->gameObject();
  view->AddComponent<RectMask2D>();
  MakeButton(view, "tall", 0, 0, 200, 600, &inside);  // reaches below the mask
  Tap(200, 150);
  // The mask ends at y 300 while the tall button reaches 700. The tap is within the button's own
  // rect but clipped away, so the button behind gets it.
  Tap(200, 500);  // outside the mask: the tall button is clipped there
  Settle(s.loop);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(under, 1);
  Button* h = MakeButton(s.canvasObject, "hidden", 500, 500, 100, 100, &hidden);
  h->gameObject()->SetActive(false);
  Tap(550, 550);
  Settle(s.loop);
  h->gameObject()->SetActive(true);
  // The button is active again here, and only its image has stopped taking hits, which is enough
  // for the tap to pass through.
  h->GetComponent<Image>()->raycastTarget = false;
  Tap(550, 550);
  Settle(s.loop);
  EXPECT_EQ(hidden, 0);
  // One tap outside the mask, one on the inactive button and one on the image that takes no hits
  // all end up here.
  EXPECT_EQ(under, 3);
}

TEST(UiTap, NonInteractableButtonShowsDisabledLookAndIgnoresTaps) {
  UiStage s;
  int clicks = 0;
  Button* b = MakeButton(s.canvasObject, "b", 100, 100, 200, 100, &clicks);
  // Set after the button was built, so the disabled tint shows that the look follows a later
  // change of the flag.
  b->interactable = false;
  Tap(150, 150);
  Settle(s.loop);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->GetComponent<Image>()->tint, b->disabledColor);
}

}  // namespace
