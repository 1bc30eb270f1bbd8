// City markers: taps that open the popup (and those that must not), the tap flow's delay, the
// zoom scales, the flag's label, and markers streamed from the pool and reused for other cities.
#include "map/MapTestKit.h"

using namespace engine;
using namespace engine::input;

namespace maptest {
namespace {

// Checks what map markers do when they are tapped, zoomed, sent to the pool and taken out again.
// Settled loads the cities and the saved level, opens the map and waits for it to come to rest. A
// test then sends pointer input through PressRelease, or calls PositionClick directly and so goes
// past pointer and collider. Results are read after the loop has run, from the popups, closed and
// sounds lists of the base fixture.
class CityPointTest : public MapTest {
 protected:
  // Cities and saved level must be set before OpenMap. The daily bonus hook answers true only
  // while the map opens and is cleared once it has settled, so later steps run without it.
  void Settled(std::vector<Vec2> cities, int saved = 0) {
    UseCities(cities);
    Configs::SaveLevel = saved;
    Configs::IsFinishTut = true;
    MapHooks::dailyBonusWaiting = [] { return true; };  // no focus at the opening
    OpenMap();
    ASSERT_TRUE(RunUntil([&] { return map() && map()->currentCity && camera()->isDragging == false && loop.time().time > 1; }, 3));
    MapHooks::dailyBonusWaiting = {};
  }
  // A press on a world point and a release on another, one frame apart.
  void PressRelease(Vec2 down, Vec2 up) {
    // Both points are converted before the press, so a camera that moves on the press cannot shift
    // the release.
    Vec2 a = DesignOf(down), b = DesignOf(up);
    InputInjector::Press(a.x, a.y);
    InputInjector::Release(b.x, b.y);
    loop.RunFrames(3);
  }
  // A popup already recorded makes this true at once, so popups must be empty beforehand. An
  // expected false runs the whole span.
  bool PopupWithin(double seconds) {
    return RunUntil([&] { return !popups.empty(); }, seconds);
  }
};

TEST_F(CityPointTest, PressAndReleaseCloseTogetherOpenThePopupButADragDoesNot) {
  Settled(Row(20));
  Vec2 city = map()->currentCity->transform().position();
  // Zoomed out, 0.6 units are fewer pixels than 0.5 units are at size 4: still a drag.
  for (float size : {8.f, 4.f}) {
    // Target and current zoom are set along with the camera's size, so no zoom is left to ease
    // while the press is judged.
    cam()->orthographicSize = camera()->panZoom->targetZoom = camera()->panZoom->currentZoom = size;
    loop.RunFrames(2);
    PressRelease(city, city + Vec2{0.6f, 0});
    EXPECT_FALSE(PopupWithin(1)) << size;
  }
  // The size is still 4 from the loop's last pass, so 0.4 opening and 0.6 refusing bracket the
  // limit at one zoom.
  PressRelease(city, city + Vec2{0.4f, 0});
  EXPECT_TRUE(PopupWithin(1));
  EXPECT_EQ(popups, std::vector<int>{0});
}

// The camera follows the finger, so the world point under it never moves: the drag is told by
// the finger's travel on screen.
TEST_F(CityPointTest, ADragStartedOnTheMarkerPansTheMapAndOpensNothing) {
  Settled(Row(20));
  Vec2 at = DesignOf(map()->currentCity->transform().position());
  Vec2 before = camAt();
  InputInjector::Drag(at.x, at.y, at.x, at.y - 220, 0.5);
  loop.RunSeconds(0.6);
  // Without this the missing popup would prove little, as the drag might never have reached the
  // map.
  EXPECT_GT(Vec2::Distance(camAt(), before), 1);
  EXPECT_FALSE(PopupWithin(1));
}

TEST_F(CityPointTest, NothingOpensOnAWaitingCityInFlightOrUnderTheUi) {
  Settled(Row(20));
  CityPoint* waiting = map()->InitCityPoint(1);
  ASSERT_EQ(waiting->status(), CityStatus::WATTING);
  EXPECT_FALSE(waiting->collider2D->enabled());
  // The direct call goes round the disabled collider, so the tap flow itself has to refuse the
  // waiting city.
  Forget(waiting->PositionClick());
  Configs::planeState = PlaneState::Flying;
  Forget(map()->currentCity->PositionClick());
  EXPECT_FALSE(PopupWithin(1));
  // Back to idle, or the press below would be refused for the flight and the button would go
  // untested.
  Configs::planeState = PlaneState::Idle;
  // A button under the release point.
  Vec2 city = map()->currentCity->transform().position();
  // A travel of 0.3 is less than the 0.4 that opens a popup on the free map, so only the button
  // can stop this one.
  Vec2 at = DesignOf(city + Vec2{0.3f, 0});
  GameObject* canvas = GameObject::Create("HUD");
  canvas->AddComponent<ui::Canvas>();
  auto* rt = ui::RectOf(GameObject::Create("btn", canvas));
  // The anchor is the canvas's top left corner with y pointing up, while design y points down. A
  // release at (300, 200) therefore needs the position (300, -200).
  rt->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {at.x, -at.y}, {60, 60});
  rt->gameObject()->AddComponent<ui::Image>();
  loop.RunFrame();
  PressRelease(city, city + Vec2{0.3f, 0});
  EXPECT_FALSE(PopupWithin(1));
}

TEST_F(CityPointTest, TapFlowWaitsAQuarterNearTheCameraElseFourTenths) {
  Settled(Row(20));
  struct Case {
    Vec2 cameraOffset;
    double delay;
  };
  for (Case c : {Case{{0.5f, 0}, 0.25}, Case{{3, 0}, 0.4}}) {
    popups.clear();
    // The popup of the first pass would otherwise still count as showing, and the second tap would
    // open none.
    for (auto& p : map()->cityPacks)
      if (p.cityPoint) p.cityPoint->cityContent.reset();
    cam()->transform().SetPosition(map()->currentCity->transform().position() + c.cameraOffset);
    double started = Now();
    Forget(map()->currentCity->PositionClick());
    ASSERT_TRUE(PopupWithin(1));
    // Two frames are allowed on top of the delay: for 0.25 the popup is due at about 0.283 s, give
    // or take 0.025 s.
    EXPECT_NEAR(Now() - started, c.delay + 2 / 60.0, 1.5 / 60.0) << c.delay;
    loop.RunSeconds(0.7);
  }
}

TEST_F(CityPointTest, ReTap_MovesTheCameraAgainButOpensNoSecondPopup) {
  Settled(Row(20));
  int targets = 0;
  CityPoint::targetCamera.AddListener([&](Vec2, float, std::function<void()>) { ++targets; });
  int hidden = 0;
  MapHooks::hideOtherContentBox = [&](CityPoint*) { ++hidden; };
  Forget(map()->currentCity->PositionClick());
  // Five frames are about 0.08 s, well inside even the shorter delay of 0.25 s.
  loop.RunFrames(5);
  Forget(map()->currentCity->PositionClick());  // before the first has opened its popup
  loop.RunSeconds(1);
  Forget(map()->currentCity->PositionClick());  // while it shows
  loop.RunSeconds(1);
  EXPECT_EQ(targets, 3);
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(popups, std::vector<int>{0});
}

TEST_F(CityPointTest, CurrentCityTap_ShowsTheFocusButtonAsFocused) {
  // With level 3 saved, city 1 is passed and city 3 is current. Both taps open a popup, so the
  // focus call is all that tells them apart.
  Settled(Row(20), 3);
  int focused = 0;
  MapHooks::setFocused = [&] { ++focused; };
  Forget(map()->InitCityPoint(1)->PositionClick());
  loop.RunSeconds(1);
  EXPECT_EQ(focused, 0);
  Forget(map()->currentCity->PositionClick());
  loop.RunSeconds(1);
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(popups, (std::vector<int>{1, 3}));
}

TEST_F(CityPointTest, ZoomScales_FollowTheCameraBetweenItsLimits) {
  Settled(Row(20));
  CityPoint* m = map()->currentCity.get();
  float lo = camera()->panZoom->minSize, hi = camera()->panZoom->maxSize;
  // The arguments are the current size, the upper limit and the lower limit.
  m->IconZoom(lo, hi, lo);
  EXPECT_FLOAT_EQ(m->finalPT, 0.15f);
  EXPECT_FLOAT_EQ(m->finalPTtxt, 6);
  m->IconZoom(hi, hi, lo);
  EXPECT_FLOAT_EQ(m->finalPT, 0.65f);
  m->IconZoom(lo - 1, hi, lo);  // below the lower limit
  EXPECT_FLOAT_EQ(m->finalPT, 0.15f);
  // A zoom-out eases the icon group there within the second after the size changed.
  cam()->orthographicSize = hi;
  loop.RunSeconds(1.1);
  EXPECT_NEAR(m->iconGroup()->transform().localScale().x, 0.65, 1e-3);
  // The name keeps its scale of 6 at the upper limit too; only the icon group follows the zoom.
  EXPECT_FLOAT_EQ(m->txtCityName->transform().localScale().x, 6);
}

TEST_F(CityPointTest, FlagLabel_ShrinksFarOutAndGrowsBack) {
  Settled(Row(20), 3);
  Redflag* flag = map()->InitCityPoint(1)->redFlag;
  ASSERT_TRUE(flag && flag->txtCityName);
  EXPECT_EQ(map()->InitCityPoint(1)->status(), CityStatus::PASSED);
  EXPECT_EQ(flag->txtCityName->text, "2. City1");
  loop.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(flag->txtCityName->transform().localScale().x, 7);
  // Only the target zoom is set. The label halves from 7 to 3.5 at 12.5 and is whole again at 11,
  // so the switch lies between the two.
  camera()->panZoom->targetZoom = 12.5f;
  loop.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(flag->txtCityName->transform().localScale().x, 3.5f);
  camera()->panZoom->targetZoom = 11;
  loop.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(flag->txtCityName->transform().localScale().x, 7);
}

TEST_F(CityPointTest, FarDrag_PoolsEveryMarkerButTheCurrentCityAndTheTargetAndDraggingBackRestoresThem) {
  // Level 2 makes city 2 the current one and city 3 the target. City i stands at x = 2 + 2.4 * i,
  // so city 2 is at 6.8.
  Settled(Row(20, 2.4f), 2);
  cam()->orthographicSize = 8;
  cam()->transform().SetPosition({2 + 2.4f * 2, -2});
  loop.RunFrames(2);
  cam()->transform().SetPosition({2 + 2.4f * 2 + 1.5f, -2});
  loop.RunFrames(2);
  std::vector<int> near;
  for (int i = 0; i < 20; ++i)
    if (Marker(i)) near.push_back(i);
  EXPECT_GE(near.size(), 3u);
  EXPECT_TRUE(Marker(1) || Marker(3));
  // Kept for the end: at the same camera size, a marker back from the pool must grow to this same
  // scale.
  float scale = map()->currentCity->finalPT;

  cam()->transform().SetPosition({40, -2});
  loop.RunFrames(2);
  std::vector<int> left;
  for (int i = 0; i < 20; ++i)
    if (Marker(i) && map()->PointInCameraView(map()->cityPacks[i].position) == false) left.push_back(i);
  EXPECT_EQ(left, (std::vector<int>{2, 3}));  // current and target stay

  cam()->transform().SetPosition({2 + 2.4f * 2 + 1.5f, -2});
  loop.RunFrames(2);
  loop.RunSeconds(1.1);  // a marker new from the pool grows from 0
  for (int i : near) {
    ASSERT_TRUE(Marker(i)) << i;
    CityStatus want = i < 2 ? CityStatus::PASSED : i == 2 ? CityStatus::CURRENT : CityStatus::WATTING;
    EXPECT_EQ(Marker(i)->status(), want) << i;
    EXPECT_EQ(Marker(i)->city_Id, i);
    EXPECT_EQ(Marker(i)->txtCityName->text, std::to_string(i + 1) + ". City" + std::to_string(i));
    EXPECT_NEAR(Marker(i)->iconGroup()->transform().localScale().x, scale, 1e-3) << i;
  }
  // Catches markers that the trip to x = 40 brought in and the way back did not return.
  EXPECT_LE(map()->ActiveMarkerCount(), static_cast<int>(near.size()) + 2);
}

TEST_F(CityPointTest, MarkerReusedFromAPassedCityForAWaitingOne_KeepsItsDotAfterTheLockFade) {
  Settled(Row(40, 3), 10);
  CityPoint* passed = map()->InitCityPoint(5);
  ASSERT_EQ(passed->status(), CityStatus::PASSED);
  // Remembered to prove below that city 25 got this very object and not another from the pool.
  GameObject* go = passed->gameObject();
  // In one move: city 5 goes back to the pool before its 1 s lock fade ends, and city 25 takes it.
  cam()->transform().SetPosition({2 + 3 * 25, -2});
  loop.RunFrames(2);
  ASSERT_FALSE(Marker(5));
  ASSERT_TRUE(Marker(25));
  EXPECT_EQ(Marker(25)->gameObject(), go);
  EXPECT_EQ(Marker(25)->status(), CityStatus::WATTING);
  // Runs past the end of the fade begun for city 5. A fade that outlived the return to the pool
  // would hide city 25's dot by now.
  loop.RunSeconds(1.2);
  EXPECT_TRUE(Marker(25)->watingPoint->activeSelf());
  EXPECT_FALSE(Marker(25)->redFlag->gameObject()->activeSelf());
  EXPECT_FALSE(Marker(25)->icnArrow->activeSelf());
  EXPECT_FALSE(Marker(25)->collider2D->enabled());
}

TEST_F(CityPointTest, MarkerGoingBackToThePool_ClosesItsPopupSilently) {
  Settled(Row(40, 3), 30);
  cam()->transform().SetPosition({2 + 3 * 8, -2});
  loop.RunFrames(2);
  CityPoint* passed = Marker(8);
  ASSERT_TRUE(passed);
  Forget(passed->PositionClick());
  ASSERT_TRUE(PopupWithin(1));
  ASSERT_TRUE(passed->cityContent);
  loop.RunSeconds(0.7);
  // Drops the sounds of the opening, so any sound left at the end comes from the close.
  sounds.clear();
  cam()->transform().SetPosition({2 + 3 * 30, -2});
  loop.RunFrames(2);
  EXPECT_EQ(closed, std::vector<int>{8});
  // The pointer is still good here because the marker went back to the pool and was not destroyed.
  EXPECT_FALSE(passed->cityContent);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace maptest
