// The hint bubble: scales in on Show, out on Hide, and hides while the pointer is held down.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/SingleToolTip.h"
#include "engine/input/Input.h"

namespace {

class SingleToolTipTest : public CoreScreenTest {};

TEST_F(SingleToolTipTest, ShowThenAHeldPress_HidesWithinItsTime) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* rt = engine::ui::kit::CenterBox(canvas, "tip", {0, 0}, {300, 100});
  // Starting at scale 0 means that the full size checked after 0.4 s can only come from Show.
  rt->gameObject()->transform().SetLocalScale({0, 0});
  auto* tip = rt->gameObject()->AddComponent<SingleToolTip>();
  tip->Show();
  loop.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(rt->gameObject()->transform().localScale().x, 1);
  EXPECT_TRUE(tip->isShow);

  // The pointer stays down across many frames. If every held frame began the hide again, the
  // shrink would never finish, so the checks at 0.3 s and 0.4 s bracket a single run of 0.35 s.
  engine::input::InputInjector::Press(100, 100);
  loop.RunSeconds(0.3);
  EXPECT_TRUE(tip->isShow) << "still shrinking";
  loop.RunSeconds(0.1);
  EXPECT_FALSE(tip->isShow) << "held down the whole time, it still ends in 0.35 s";
  EXPECT_FLOAT_EQ(rt->gameObject()->transform().localScale().x, 0);
  // The injected pointer does not belong to the scene objects, so it is let go here rather than
  // left pressed.
  engine::input::InputInjector::Release(100, 100);
}

}  // namespace
