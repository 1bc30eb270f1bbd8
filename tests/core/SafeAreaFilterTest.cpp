// The notch inset at the top and the banner room at the bottom.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreScreenKit.h"
#include "core/SafeAreaFilter.h"

namespace {

class SafeAreaFilterTest : public CoreScreenTest {};

// An inset is what the safe area leaves free at the top, scaled to a 1334-unit-high design. For
// 1334, 1250 and 40 that is 1334 - 1250 - 40 = 44. A result of zero or, for a safe height of 2450
// on a 2400 screen, below zero gives the fixed 15.
TEST_F(SafeAreaFilterTest, TopInset_InDesignUnitsAndFifteenWithoutANotch) {
  struct Case { float screen, safeHeight, safeBottom, inset; };
  for (Case c : {Case{2400, 2400, 0, 15}, Case{2400, 2300, 0, 100 * 1334.f / 2400}, Case{1334, 1250, 40, 44},
                 Case{2400, 2450, 0, 15}}) {
    EXPECT_FLOAT_EQ(SafeAreaFilter::TopInset(c.screen, c.safeHeight, c.safeBottom), c.inset)
        << c.screen << " " << c.safeHeight << " " << c.safeBottom;
  }
}

// Top moves offsetMax down by the minimum inset of 15. Bot leaves offsetMin at 0 even with a
// distance of 30, so the distance alone makes no room.
TEST_F(SafeAreaFilterTest, OnStart_TopLeavesTheInsetAndBottomNoBannerRoom) {
  struct Case { SafeAreD mode; float distance; float top, bottom; };
  for (Case c : {Case{SafeAreD::Top, 0, -15, 0}, Case{SafeAreD::Bot, 30, 0, 0}}) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rt = engine::ui::kit::FullBox(canvas, "panel");
    auto* filter = rt->gameObject()->AddComponent<SafeAreaFilter>();
    filter->safeAreD = c.mode;
    filter->distance = c.distance;
    loop.RunFrame();
    EXPECT_FLOAT_EQ(rt->offsetMax().y, c.top);
    EXPECT_FLOAT_EQ(rt->offsetMin().y, c.bottom);
  }
}

// The notch is first cut by the letterbox bar, then scaled. At 1500x2668 a notch of 120 halves to
// 60; at 750x1600 a notch of 200 loses the bar of 133 and leaves 67.
TEST_F(SafeAreaFilterTest, OnStart_OnlyTheNotchInsideTheGameAreaCounts) {
  struct Case { int width, height; float safeTop, top; };
  // 750x1600 letterboxes the design frame with bars of 133: they clear a notch of up to 133.
  for (Case c : {Case{750, 1334, 60, 60}, Case{1500, 2668, 120, 60}, Case{750, 1600, 60, 15}, Case{750, 1600, 200, 67}}) {
    SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.safeTop));
    engine::ui::ScreenInfo screen = engine::ui::ScreenInfo::Letterboxed(c.width, c.height);
    screen.safeTop = c.safeTop;
    engine::ui::SetScreen(screen);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rt = engine::ui::kit::FullBox(canvas, "header");
    rt->gameObject()->AddComponent<SafeAreaFilter>()->safeAreD = SafeAreD::Top;
    loop.RunFrame();
    EXPECT_NEAR(rt->offsetMax().y, -c.top, 0.5f);
  }
  // The screen is shared state that outlasts the objects made here, so the last case's tall screen
  // and notch are replaced before the test ends.
  engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
}

}  // namespace
