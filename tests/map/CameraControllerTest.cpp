// The map camera: framing a flight, the move above a tapped city, the step back, the focus, the
// movement test that streams markers, and the likes scan's sweep.
#include <cmath>

#include "map/MapTestKit.h"

using namespace engine;

namespace maptest {
namespace {

class CameraControllerTest : public MapTest {
 protected:
  // A map whose opening has settled: city 0 current, the camera above it, no popup open.
  void Settled(int cities = 20) {
    UseCities(Row(cities));
    Configs::IsFinishTut = true;
    // A waiting bonus blocks the focus, so the camera stays above city 0 at (2, -2) and no popup
    // opens. The hook is cleared at the end so that each test can decide for itself.
    MapHooks::dailyBonusWaiting = [] { return true; };  // no focus at the opening
    OpenMap();
    ASSERT_TRUE(RunUntil([&] { return map() && map()->currentCity && camAt() == Vec2(2, -2); }, 2));
    loop.RunSeconds(1);
    MapHooks::dailyBonusWaiting = {};
  }
};

TEST(FramingZoom, DependsOnTheDistanceBetweenTheCities) {
  struct Case {
    Vec2 from, to;
    float zoom;
    bool moves;
  };
  // Pairs up to 8 apart are framed by moving the camera, while those 10 and 15 apart leave it in
  // place. The fourth pair is 5.5 apart, about 1.79 across and 5.2 up. It needs only 3.5, less
  // than the 4.846 of the pair 4 apart on one row.
  for (Case c : {Case{{0, 0}, {2, 0}, 3.5f, true}, Case{{0, 0}, {4, 0}, 4.846f, true},
                 Case{{0, 0}, {8, 0}, 9.308f, true}, Case{{0, 0}, {std::sqrt(5.5f * 5.5f - 5.2f * 5.2f), 5.2f}, 3.5f, true},
                 Case{{0, 0}, {10, 0}, 3.5f, false}, Case{{0, 0}, {15, 0}, 4.5f, false}}) {
    bool moves = false;
    EXPECT_NEAR(CameraController::FramingZoom(c.from, c.to, &moves), c.zoom, 5e-4) << c.to.x << "," << c.to.y;
    EXPECT_EQ(moves, c.moves) << c.to.x;
  }
}

TEST_F(CameraControllerTest, FramingNearCities_MovesToTheLoweredMidpointAndZoomsInTime) {
  Settled();
  bool done = false;
  // The midpoint of the two cities is (4, -2), and the camera ends 0.5 below it. They are 4 apart,
  // which gives the size 4.846. The checks at 0.45 s and 0.55 s enclose the requested half second.
  camera()->UnlockCityAnimation({2, -2}, {6, -2}, 0.5f, [&] { done = true; });
  EXPECT_FALSE(camera()->panZoom->zoomEnabled);
  loop.RunSeconds(0.45);
  EXPECT_FALSE(done);
  loop.RunSeconds(0.1);
  EXPECT_TRUE(done);
  EXPECT_NEAR(cam()->orthographicSize, 4.846, 5e-4);
  EXPECT_NEAR(camAt().x, 4, 1e-4);
  EXPECT_NEAR(camAt().y, -2.5, 1e-4);
  // The zoom control must hold the same target as the camera, or the two sizes would disagree.
  EXPECT_NEAR(camera()->panZoom->targetZoom, 4.846, 5e-4);
  EXPECT_FALSE(camera()->cameraFollowPlane);
}

TEST_F(CameraControllerTest, FramingFarCities_StaysAndFollowsTheFlyingVehicle) {
  Settled();
  Vec2 before = camAt();
  // Ten units is too far to frame, so the camera keeps its place and is set to follow instead. The
  // callback may be null.
  camera()->UnlockCityAnimation({2, -2}, {12, -2}, 0.5f, nullptr);
  loop.RunSeconds(0.6);
  EXPECT_EQ(camAt(), before);
  EXPECT_NEAR(cam()->orthographicSize, 3.5, 1e-4);
  EXPECT_TRUE(camera()->cameraFollowPlane);
  TransportController* v = map()->currentTransport.get();
  ASSERT_TRUE(v);
  // The vehicle is detached with its world position kept, then shown and moved by hand to stand in
  // for a flight. Once the state is Flying, one frame puts the camera on it.
  v->gameObject()->SetParent(nullptr, true);
  v->gameObject()->SetActive(true);
  v->transform().SetPosition({7, -1});
  Configs::planeState = PlaneState::Flying;
  loop.RunFrame();
  EXPECT_EQ(camAt(), Vec2(7, -1));
  camera()->UnlockCamera();
  EXPECT_FALSE(camera()->cameraFollowPlane);
}

TEST_F(CameraControllerTest, CityTap_ReachesSizeFourAndThePointAboveTogetherInSixTenths) {
  Settled();
  // Starting from size 9 gives the zoom a real way to go, so that it can be compared with the
  // move.
  cam()->orthographicSize = 9;
  CityPoint::targetCamera.Invoke({14, -0.4f}, 0.6f, nullptr);
  EXPECT_TRUE(camera()->IsLocked());
  loop.RunSeconds(0.55);
  // At 0.55 s neither the size nor the position may have arrived. At 0.62 s both must have.
  EXPECT_GT(cam()->orthographicSize, 4.001);
  EXPECT_LT(camAt().x, 13.999);
  loop.RunSeconds(0.07);
  EXPECT_FLOAT_EQ(cam()->orthographicSize, 4);
  EXPECT_NEAR(camAt().x, 14, 1e-4);
  EXPECT_NEAR(camAt().y, -0.4, 1e-4);
  EXPECT_FALSE(camera()->IsLocked());
  EXPECT_FLOAT_EQ(camera()->panZoom->targetZoom, 4);
  // Target and current zoom both end at 4, so the zoom control has no change left to make.
  EXPECT_FLOAT_EQ(camera()->panZoom->currentZoom, 4);
}

TEST_F(CameraControllerTest, UnFocus_StepsBackInFiftyFiveHundredthsThenUnlocks) {
  Settled();
  Vec2 p = camAt();
  camera()->UnFocus();
  EXPECT_TRUE(camera()->IsLocked());
  // The step lasts 0.55 s, so the camera is still locked at 0.5 s and free at 0.57 s, 0.75 lower
  // and at the same depth.
  loop.RunSeconds(0.5);
  EXPECT_TRUE(camera()->IsLocked());
  loop.RunSeconds(0.07);
  EXPECT_NEAR(camAt().x, p.x, 1e-4);
  EXPECT_NEAR(camAt().y, p.y - 0.75, 1e-4);
  EXPECT_FLOAT_EQ(cam()->transform().localZ(), -10);
  EXPECT_FALSE(camera()->IsLocked());
}

TEST_F(CameraControllerTest, Focus_TakesThreeQuartersThenOpensThePopupAndAnUnclaimedBonusBlocksIt) {
  Settled();
  // The camera is put far from the city, so any focus would show as a move.
  cam()->transform().SetPosition({30, 5});
  MapHooks::dailyBonusWaiting = [] { return true; };
  camera()->FocusCurrentCity();
  EXPECT_FALSE(camera()->IsLocked());
  loop.RunSeconds(1);
  EXPECT_EQ(camAt(), Vec2(30, 5));
  MapHooks::dailyBonusWaiting = [] { return false; };
  // The focus ends by tapping the city: it moves the camera on from there.
  double tapped = -1;
  Vec2 arrived;
  CityPoint::targetCamera.AddListener([&](Vec2, float, std::function<void()>) {
    tapped = Now();
    arrived = camAt();
  });
  double started = Now();
  camera()->FocusCurrentCity();
  loop.RunSeconds(0.7);
  EXPECT_TRUE(camera()->IsLocked());
  ASSERT_TRUE(RunUntil([&] { return tapped >= 0; }, 1));
  // The tap comes when the 0.75 s move ends, within one and a half frames. The recorded position
  // shows that the camera was already above city 0 at that moment.
  EXPECT_NEAR(tapped - started, 0.75, 1.5 / 60);
  EXPECT_NEAR(arrived.x, 2, 1e-4);
  EXPECT_NEAR(arrived.y, -2, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 2));
  EXPECT_EQ(popups, std::vector<int>{0});
}

TEST_F(CameraControllerTest, Dragging_IsReportedOnlyForMovesAboveOneUnit) {
  Settled();
  Vec2 p = camAt();
  cam()->transform().SetPosition(p + Vec2{0.9f, 0});
  loop.RunFrame();
  EXPECT_FALSE(camera()->isDragging);
  // This move is measured from the last reported position, not from the 0.9 step. Had the small
  // step been taken over, only 0.15 would remain and nothing would be reported.
  cam()->transform().SetPosition(p + Vec2{1.05f, 0});
  loop.RunFrame();
  EXPECT_TRUE(camera()->isDragging);
  EXPECT_EQ(camera()->oldPos, (p + Vec2{1.05f, 0}));
  loop.RunFrame();
  // The old position was updated with the report, so a frame without movement ends the dragging.
  EXPECT_FALSE(camera()->isDragging);
}

TEST_F(CameraControllerTest, Sweep_LastsByTheAutoScanFlagAndEndsLockedWithTheScannerHidden) {
  for (bool autoScan : {false, true}) {
    SCOPED_TRACE(autoScan);
    Settled();
    Configs::hasAutoScan = autoScan;
    // The flag alone changes the time for the same distance, 5 s with it and 1.7 s without.
    float duration = autoScan ? 5.f : 1.7f;
    EXPECT_FLOAT_EQ(CameraController::ScanDuration(40), duration);
    ASSERT_TRUE(camera()->scanner);
    EXPECT_EQ(camera()->scanner->tag(), "Scanner");
    bool done = false;
    double started = Now();
    camera()->StartScanMode(40, [&] { done = true; });
    EXPECT_FLOAT_EQ(camera()->panZoom->targetZoom, camera()->panZoom->maxSize);
    // Three short steps, 0.7 s together, come before the sweep. The extra 0.1 s lands inside it,
    // where the scanner shows and the camera is locked.
    loop.RunSeconds(0.25 + 0.2 + 0.25 + 0.1);
    EXPECT_TRUE(camera()->scanner->activeSelf());
    EXPECT_TRUE(camera()->IsLocked());
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    // The whole scan takes 0.7 + 1.7 = 2.4 s, or 0.7 + 5 = 5.7 s with the flag.
    EXPECT_NEAR(Now() - started, 0.25 + 0.2 + 0.25 + duration, 0.05);
    EXPECT_NEAR(camAt().x, 40, 1e-3);
    EXPECT_FALSE(camera()->scanner->activeSelf());
    // The lock outlasts the sweep, so whoever started the scan has to release it.
    EXPECT_TRUE(camera()->IsLocked());
    // The next pass builds its own map, so the scene and the settings of this one must go first.
    Scenes().DestroyEverything();
    Configs::ResetToDefaults();
  }
}

TEST_F(CameraControllerTest, PlayerDrags_KeepTheViewOnTheMap) {
  Settled();
  // The bounds are a corner and a size, so x runs from 0 to 40 and y from -10 to 10. The camera is
  // placed beyond the left and top edges.
  camera()->bounds = {0, -10, 40, 20};
  cam()->transform().SetPosition({-30, 50});
  loop.RunFrame();
  // The orthographic size is half the view's height, and the aspect turns it into half the width.
  // The centre must stay that far inside each edge.
  float hw = cam()->orthographicSize * cam()->aspect();
  EXPECT_NEAR(camAt().x, hw, 1e-4);
  EXPECT_NEAR(camAt().y, 10 - cam()->orthographicSize, 1e-4);
}

}  // namespace
}  // namespace maptest
