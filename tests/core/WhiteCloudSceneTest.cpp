// The cloud transition: its flags, the close that reports after 1.5 s with the screen covered,
// the open that parts the clouds, a close that abandons an opening, and a screenshot half-closed.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/WhiteCloudScene.h"

namespace {

class WhiteCloudSceneTest : public CoreScreenTest {
 protected:
  // Builds the transition without a parent and runs one frame, so that its components have started
  // before a test drives them.
  WhiteCloudScene* Make() {
    auto* root = WhiteCloudScene::Build(nullptr);
    loop.RunFrame();
    return root->GetComponent<WhiteCloudScene>();
  }
};

TEST_F(WhiteCloudSceneTest, Close_CoversTheScreenAndReportsAfterOneAndAHalfSeconds) {
  WhiteCloudScene* cloud = Make();
  int closed = 0;
  cloud->RunAnimationClose([&] { ++closed; });
  EXPECT_TRUE(cloud->cloudAnimator->GetBool("isClose"));
  EXPECT_FALSE(cloud->cloudAnimator->GetBool("isOpen"));
  // The two runs bracket the 1.5 s deadline: no report at 1.45 s, exactly one by 1.55 s. The
  // further 2 s show that it is not repeated.
  loop.RunSeconds(1.45);
  EXPECT_EQ(closed, 0);
  EXPECT_FLOAT_EQ(cloud->cloudAnimator->coverage(), 1) << "covered before the close reports";
  loop.RunSeconds(0.1);
  EXPECT_EQ(closed, 1);
  loop.RunSeconds(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(cloud->cloudAnimator->coverage(), 1) << "the clouds stay closed";
}

TEST_F(WhiteCloudSceneTest, Open_PartsTheCloudsAndReportsAfterItsTime) {
  WhiteCloudScene* cloud = Make();
  // Starts from full cover, so the 0 read below has to come from the opening movement.
  cloud->cloudAnimator->SetCoverage(1);
  int opened = 0;
  cloud->RunAnimationOpen([&] { ++opened; }, 1.5f);
  EXPECT_TRUE(cloud->cloudAnimator->GetBool("isOpen"));
  EXPECT_FALSE(cloud->cloudAnimator->GetBool("isClose"));
  loop.RunSeconds(1.45);
  EXPECT_EQ(opened, 0);
  EXPECT_FLOAT_EQ(cloud->cloudAnimator->coverage(), 0);
  loop.RunSeconds(0.1);
  EXPECT_EQ(opened, 1);
}

TEST_F(WhiteCloudSceneTest, CloseDuringAnOpening_AbandonsTheOpening) {
  WhiteCloudScene* cloud = Make();
  cloud->cloudAnimator->SetCoverage(1);
  int opened = 0, closed = 0;
  cloud->RunAnimationOpen([&] { ++opened; }, 1.5f);
  // At 0.5 s the opening still owes its report. The run ends at 2.5 s, past both its deadline at
  // 1.5 s and the close's at 2.0 s, so opened staying 0 means dropped, not late.
  loop.RunSeconds(0.5);
  cloud->RunAnimationClose([&] { ++closed; });
  loop.RunSeconds(2);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(cloud->cloudAnimator->coverage(), 1);
}

TEST_F(WhiteCloudSceneTest, Screenshot_HalfClosedOverATestScreen) {
  if (!UsePack()) GTEST_SKIP() << "this build has no asset pack";
  auto* bgRoot = engine::GameObject::Create("TestBackground");
  bgRoot->AddComponent<engine::ui::Canvas>()->sortingOrder = -10;
  engine::ui::kit::SetSpriteFrom(engine::ui::kit::AddImage(engine::ui::kit::FullBox(bgRoot, "picture")), "Assets/cms_ry58/bg/bg_11.png");
  WhiteCloudScene* cloud = Make();
  WaitForPictures();
  cloud->RunAnimationClose({});
  // Halfway through the closing movement.
  loop.RunSeconds(CloudAnimator::kCloseSeconds * 0.4);
  // The bounds leave room for a pace that is not quite linear.
  float coverage = cloud->cloudAnimator->coverage();
  EXPECT_GT(coverage, 0.3f);
  EXPECT_LT(coverage, 0.6f);
  ASSERT_FALSE(Screenshot("cloud_half_closed.png").empty());
  loop.RunSeconds(1.3);
  auto shot = engine::render::RenderFrameToTexture(engine::render::FrameList());
  ASSERT_TRUE(shot);
  ASSERT_FALSE(Screenshot("cloud_closed.png").empty());
  // Closed, the whole screen is cloud white: no pixel of the background's red carpet is left.
  for (int y = 0; y < shot->height(); y += 37)
    for (int x = 0; x < shot->width(); x += 23) {
      // A grid of samples stands for the whole frame. White sums to 765, so the limit allows
      // slightly grey cloud: 220 + 220 + 221 = 661 passes, while a red such as 200 + 30 + 30 = 260
      // fails.
      auto p = shot->GetPixel(x, y);
      ASSERT_GT(int(p.r) + p.g + p.b, 660) << "at " << x << ", " << y;
    }
}

}  // namespace
