// The double-reward button: the x2 button with a video ready, otherwise the no-video button
// whose tap opens a hint that any press closes.
#include <gtest/gtest.h>

#include "services/ButtonX2Reward.h"
#include "core/CoreScreenKit.h"
#include "engine/input/Input.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"

namespace {
using engine::GameObject;
namespace InputInjector = engine::input::InputInjector;

class ButtonX2RewardTest : public CoreScreenTest {
 protected:
  ButtonX2RewardTest() {
    UseAnalytics(true);
    // The controller gets its ad directly instead of through SDK start-up, so a test steers what
    // the widget sees by setting video->ready before Make.
    auto* ads = GameObject::Create("Ads")->AddComponent<IronSourceController>();
    video = std::make_shared<sdk::FakeRewardedAd>("unit", &adCalls);
    ads->RewardedAd = video;
  }
  ButtonX2Reward* Make() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* panel = engine::ui::kit::FullBox(canvas, "panel")->gameObject();
    // The panel stays inactive until the buttons, the hint and the placement are wired, so the
    // widget comes to life with its fields filled.
    panel->SetActive(false);
    auto* widget = panel->AddComponent<ButtonX2Reward>();
    widget->placementAds = "x2_cash";
    auto button = [&](const char* name, engine::Vec2 at) {
      auto* rt = engine::ui::kit::CenterBox(panel, name, at, {300, 110});
      engine::ui::kit::AddImage(rt)->raycastTarget = true;
      return rt->gameObject()->AddComponent<engine::ui::Button>();
    };
    // Both buttons share one spot, so the same tap position hits whichever of them is active.
    widget->btnX2Reward = button("btnX2Reward", {0, -300});
    widget->btnNoAds = button("btnNoAds", {0, -300});
    widget->toolTips = engine::ui::kit::CenterBox(panel, "toolTips", {0, -180}, {360, 100})->gameObject();
    panel->SetActive(true);
    loop.RunFrame();
    return widget;
  }
  // The hint is shown and hidden by scale, not by activity: 0 is closed, 1 is fully open.
  float HintScale(ButtonX2Reward* w) { return w->toolTips->transform().localScale().x; }
  std::shared_ptr<sdk::FakeRewardedAd> video;
  std::vector<std::string> adCalls;
};

TEST_F(ButtonX2RewardTest, ShowsTheButtonThatFitsTheVideoAndAsksOnce) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "video ready" : "no video");
    video->ready = ready;
    analytics->events.clear();
    ButtonX2Reward* w = Make();
    EXPECT_EQ(w->btnX2Reward->gameObject()->activeSelf(), ready);
    EXPECT_EQ(w->btnNoAds->gameObject()->activeSelf(), !ready);
    EXPECT_FLOAT_EQ(HintScale(w), 0);
    EXPECT_TRUE(w->isBtnNoAdsClick);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "ad_reward_prompt");
    // Destroying the canvas, the panel's parent, clears the whole tree before the next round
    // builds its own.
    engine::Destroy(w->gameObject()->parent());
    loop.RunFrame();
  }
}

TEST_F(ButtonX2RewardTest, NoVideo_TapOpensTheHintAndAnyPressClosesIt) {
  video->ready = false;
  ButtonX2Reward* w = Make();
  // The button sits 300 below the centre, and tap coordinates grow downwards from the top: 667 +
  // 300 = 967.
  InputInjector::Tap(375, 667 + 300);
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(HintScale(w), 1);
  EXPECT_FALSE(w->isBtnNoAdsClick);
  // x = 100 is outside both boxes: the button spans 225 to 525 and the hint 195 to 555. The press
  // closes the hint without hitting either.
  InputInjector::Tap(100, 200);  // anywhere
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(HintScale(w), 0);
  EXPECT_TRUE(w->isBtnNoAdsClick);
}

}  // namespace
