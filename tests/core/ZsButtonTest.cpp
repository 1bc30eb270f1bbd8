// The tap guard: blocked from 50 ms after a tap until its time has passed (CoolDown) or until
// the component is disabled (OneTime); taps inside the first 50 ms still reach the action.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/ZsButton.h"
#include "engine/input/Input.h"

namespace {
using engine::GameObject;
namespace InputInjector = engine::input::InputInjector;

class ZsButtonTest : public CoreScreenTest {
 protected:
  ZsButton* Make(ButtonType type) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rt = engine::ui::kit::CenterBox(canvas, "button", {0, 0}, {300, 120});
    engine::ui::kit::AddImage(rt)->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    rt->gameObject()->AddComponent<JumpOut>();
    auto* zs = rt->gameObject()->AddComponent<ZsButton>();
    zs->buttonType = type;
    loop.RunFrame();
    return zs;
  }
  // One tap on the centre; its click lands in the frame after the press.
  void Tap() {
    InputInjector::Tap(375, 667);
    loop.RunFrames(2);
  }
  int clicks = 0;
};

TEST_F(ZsButtonTest, CoolDown_BlocksFromFiftyMillisecondsUntilItsTime) {
  ZsButton* zs = Make(ButtonType::CoolDown);
  Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(zs->button->enabled()) << "open for the first 50 ms";
  Tap();  // about 33 ms after the first
  EXPECT_EQ(clicks, 2) << "a tap within the first 50 ms still reaches the action";
  loop.RunSeconds(0.05);
  EXPECT_FALSE(zs->button->enabled());
  Tap();
  EXPECT_EQ(clicks, 2) << "blocked during the cool-down";
  loop.RunSeconds(0.15);  // about 0.28 s after the first tap
  EXPECT_FALSE(zs->button->enabled());
  loop.RunSeconds(0.05);
  EXPECT_TRUE(zs->button->enabled());
  EXPECT_FALSE(zs->isCoolDown);
  Tap();
  EXPECT_EQ(clicks, 3);
}

TEST_F(ZsButtonTest, OneTime_StaysBlockedUntilItsScreenIsShownAgain) {
  ZsButton* zs = Make(ButtonType::OneTime);
  Tap();
  loop.RunSeconds(1);
  EXPECT_FALSE(zs->button->enabled());
  Tap();
  EXPECT_EQ(clicks, 1);
  GameObject* canvas = zs->gameObject()->parent();
  canvas->SetActive(false);
  canvas->SetActive(true);
  loop.RunFrame();
  EXPECT_TRUE(zs->button->enabled());
  Tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ZsButtonTest, DisabledDuringTheCoolDown_ComesBackOpen) {
  ZsButton* zs = Make(ButtonType::CoolDown);
  Tap();
  loop.RunSeconds(0.1);
  ASSERT_FALSE(zs->button->enabled());
  zs->SetEnabled(false);
  EXPECT_TRUE(zs->button->enabled());
  zs->SetEnabled(true);
  loop.RunSeconds(0.5);
  EXPECT_TRUE(zs->button->enabled()) << "the cancelled wait does not switch it off later";
  Tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ZsButtonTest, Press_ShrinksTheButtonAndReleaseBringsItBack) {
  ZsButton* zs = Make(ButtonType::None);
  InputInjector::Press(375, 667);
  loop.RunSeconds(0.1);
  EXPECT_LT(zs->transform().localScale().x, 0.95f);
  InputInjector::Release(375, 667);
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(zs->transform().localScale().x, 1);
}

}  // namespace
