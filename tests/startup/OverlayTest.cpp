// The cloud transition and the waiting overlay.
#include "BootTestKit.h"
#include "core/WhiteCloudScene.h"

using namespace boottest;

// Times the cloud that covers scene changes and toggles the waiting overlay, both owned by the
// LoadingController of a fully booted map. Closing and opening are separate runs, each with its
// own callback, and a new closing replaces an opening in progress.
class OverlayTest : public BootTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BootToMap());
    lc = LoadingController::instances.get();
    // Waits out the map's own opening, which would otherwise overlap the timings measured in the
    // tests.
    ASSERT_TRUE(RunUntil([&] { return !lc->whiteCloudObject->activeSelf(); }));  // the map opened it
  }
  LoadingController* lc = nullptr;
};

TEST_F(OverlayTest, ShowSplash_CallsBackOnceWhenClosedAndStaysClosed) {
  int calls = 0;
  double start = engine::GetTime().time, at = -1;
  lc->ShowSplash([&] {
    ++calls;
    at = engine::GetTime().time;
  });
  EXPECT_TRUE(lc->whiteCloudObject->activeSelf());
  L().RunSeconds(4);
  EXPECT_EQ(calls, 1);
  // Closing takes 1.5 s; the tolerance of 0.025 s is one and a half frames at 60 a second.
  EXPECT_NEAR(at - start, 1.5, 1.5 / 60);
  EXPECT_TRUE(lc->whiteCloudObject->activeSelf());
  EXPECT_FLOAT_EQ(lc->whiteCloud->cloudAnimator->coverage(), 1.f);
  lc->ShowSplash(nullptr);  // a null completion only closes
  L().RunSeconds(2);
  EXPECT_TRUE(lc->whiteCloudObject->activeSelf());
}

TEST_F(OverlayTest, HideSplash_OpensThenSwitchesTheCloudOff) {
  lc->ShowSplash(nullptr);
  L().RunSeconds(2);
  int calls = 0;
  lc->HideSplash([&] { ++calls; }, 1.5f);
  L().RunSeconds(1.4);
  EXPECT_TRUE(lc->whiteCloudObject->activeSelf());
  L().RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(lc->whiteCloudObject->activeSelf());
}

TEST_F(OverlayTest, ShowSplashDuringAnOpening_AbandonsTheOpening) {
  lc->ShowSplash(nullptr);
  L().RunSeconds(2);
  int opened = 0, closed = 0;
  lc->HideSplash([&] { ++opened; }, 1.5f);
  L().RunSeconds(0.5);
  lc->ShowSplash([&] { ++closed; });
  // By now 3.5 s have passed since HideSplash, well beyond its 1.5 s, so a zero count means
  // dropped and not merely late.
  L().RunSeconds(3);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(lc->whiteCloudObject->activeSelf());
}

// Waiting is a plain on or off state and not a count: two shows need one hide.
TEST_F(OverlayTest, Waiting_OneHideClearsAnyNumberOfShows) {
  EXPECT_FALSE(lc->waitingObj->activeSelf());
  lc->ShowWaiting("video");
  ServiceHooks::ShowWaiting("purchase");  // the ads and the store reach it through their hook
  EXPECT_TRUE(lc->waitingObj->activeSelf());
  lc->HideWaiting();
  EXPECT_FALSE(lc->waitingObj->activeSelf());
}
