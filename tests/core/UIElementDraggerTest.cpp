// A dragged element keeps the offset of the press under the pointer.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/UIElementDragger.h"
#include "engine/input/Input.h"

namespace {

class UIElementDraggerTest : public CoreScreenTest {};

TEST_F(UIElementDraggerTest, FollowsThePointerWithItsPressOffsetUntilReleased) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* rt = engine::ui::kit::CenterBox(canvas, "card", {0, 0}, {200, 200});
  engine::ui::kit::AddImage(rt)->raycastTarget = true;
  auto* dragger = rt->gameObject()->AddComponent<UIElementDragger>();
  loop.RunFrame();
  namespace II = engine::input::InputInjector;
  II::Press(400, 700);  // 25 right of and 33 below the centre
  II::Move(500, 600);
  loop.RunFrames(4);
  EXPECT_TRUE(dragger->dragging);
  EXPECT_NEAR(rt->anchoredPosition.x, 100, 0.5f);
  EXPECT_NEAR(rt->anchoredPosition.y, 100, 0.5f);  // y up
  II::Release(500, 600);
  II::Move(300, 300);
  loop.RunFrames(4);
  EXPECT_FALSE(dragger->dragging);
  EXPECT_NEAR(rt->anchoredPosition.x, 100, 0.5f);
}

}  // namespace
