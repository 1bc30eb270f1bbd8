/*
 * Feeds made-up pointer, wheel, key and SDL events into the input system and checks who receives
 * them: UI elements, colliders in the world, gestures or the back key. Injected events take effect
 * as the stage's loop runs frames, so a test injects, settles and then checks. The physics tests
 * query colliders directly, or run frames to get trigger callbacks. Design coordinates have y
 * pointing down and a centre at (375, 667), while the world has y pointing up, which is why signs
 * flip in the expected values.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using namespace engine::input;

namespace {

// Records the pointer and trigger callbacks of its object.
struct Probe : Component, IColliderPointerHandler, ITriggerHandler {
  int downs = 0, ups = 0, taps = 0;
  std::vector<std::string> triggers;
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
  void OnMouseUpAsButton() override { ++taps; }
  // Direction and partner's name go into one list, so a test can compare the order as well as the
  // number of callbacks.
  void OnTriggerEnter2D(Collider2D* other) override { triggers.push_back("enter " + other->gameObject()->name()); }
  void OnTriggerExit2D(Collider2D* other) override { triggers.push_back("exit " + other->gameObject()->name()); }
};

template <class C>
C* MakeCollider(const std::string& name, Vec2 pos, const std::string& tag = {}) {
  // The probe shares the object with the collider, so callers holding the returned collider reach
  // it through GetComponent.
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(pos);
  go->SetTag(tag);
  go->AddComponent<Probe>();
  return go->AddComponent<C>();
}

TEST(Physics2D, PointQueriesFindBoxesAndCirclesWithTheirTransforms) {
  Loop loop;
  auto* box = MakeCollider<BoxCollider2D>("box", {2, 1}, "City");
  box->size = {2, 1};
  // The box now covers x 1.5 to 2.5 and y 0 to 2. Point (2.4, 0.2) is inside only because of the
  // turn, and (2.9, 1) would be inside only without it.
  box->gameObject()->transform().SetLocalRotation(90);  // now 1 wide, 2 tall
  auto* circle = MakeCollider<CircleCollider2D>("circle", {-2, 0});
  circle->radius = 0.5f;
  circle->offset = {0, 1};
  // The centre lands on (-2, 1), as the offset is scaled by the y scale of 1. Point (-2, 0) is
  // then exactly on the rim and counts as a hit, while (-2, -0.1) lies 1.1 away and misses.
  circle->gameObject()->transform().SetLocalScale({2, 1});  // the larger scale: radius 1
  struct Case {
    Vec2 at;
    const char* hit;  // nullptr: none
  };
  const Case cases[] = {{{2, 1}, "box"},     {{2, 1.9f}, "box"},    {{2.9f, 1}, nullptr}, {{2.4f, 0.2f}, "box"},
                        {{-2, 1}, "circle"}, {{-2, 1.95f}, "circle"}, {{-2, 0}, "circle"}, {{-2, -0.1f}, nullptr},
                        {{0, 0}, nullptr}};
  for (const Case& c : cases) {
    Collider2D* got = Physics2D::OverlapPoint(c.at);
    // Without a direction the ray is a point query and has to agree with OverlapPoint.
    RaycastHit2D hit = Physics2D::Raycast(c.at);
    std::string where = std::to_string(c.at.x) + "," + std::to_string(c.at.y);
    if (!c.hit) {
      EXPECT_EQ(got, nullptr) << where;
      EXPECT_FALSE(hit) << where;
    } else {
      ASSERT_NE(got, nullptr) << where;
      EXPECT_EQ(got->gameObject()->name(), c.hit) << where;
      EXPECT_EQ(hit.collider, got) << where;
    }
  }
  EXPECT_TRUE(box->CompareTag("City"));
  // A disabled collider drops out of the queries although its object stays active.
  box->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), nullptr);
}

TEST(Physics2D, RaysHitTheNearestColliderAndOverlapsPreferTheNearerZ) {
  Loop loop;
  auto* near = MakeCollider<CircleCollider2D>("near", {3, 0});
  auto* far = MakeCollider<BoxCollider2D>("far", {6, 0});
  // The default circle has radius 0.5, so the ray meets it at 3 - 0.5 = 2.5. The default box is 1
  // wide and is met at 5.5 further down.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
  // A maximum distance of 2 ends short of the circle's edge at 2.5.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 2).collider, nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).collider, nullptr);
  EXPECT_EQ(Physics2D::Raycast({3.2f, 0}, {1, 0}).collider, near);  // starting inside
  EXPECT_EQ(Physics2D::Raycast({3.2f, 0}, {1, 0}).distance, 0);
  near->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far);
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 5.5f, 1e-4);

  // Two on top of each other: the one nearer the camera (lower z) first.
  auto* a = MakeCollider<BoxCollider2D>("a", {10, 0});
  auto* b = MakeCollider<BoxCollider2D>("b", {10, 0});
  // Moves a in front of b, which stays at z 0; the later value of 1 puts it behind. Both remain in
  // OverlapPointAll either way.
  a->gameObject()->transform().SetLocalZ(-1);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), a);
  a->gameObject()->transform().SetLocalZ(1);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), b);
  EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}).size(), 2u);
}

TEST(Physics2D, TriggersEnterAndExitOnTheFixedStep) {
  Loop loop;
  auto* zone = MakeCollider<BoxCollider2D>("zone", {0, 0});
  zone->size = {2, 2};
  zone->isTrigger = true;
  auto* plane = MakeCollider<CircleCollider2D>("plane", {-5, 0});
  plane->radius = 0.5f;
  auto* zp = zone->GetComponent<Probe>();
  auto* pp = plane->GetComponent<Probe>();
  // Flies across the zone at 5 units a second, moved between frames.
  for (int frame = 0; frame < 120; ++frame) {
    // Contact lasts while the centre is within 1 + 0.5 of the zone's centre, about frames 42 to
    // 78. The last position is near 4.9, so the plane passes right through, and the many steps
    // inside must not repeat the enter.
    plane->gameObject()->transform().SetPosition({-5 + 5 * frame / 60.f, 0});
    loop.RunFrame();
  }
  EXPECT_EQ(zp->triggers, (std::vector<std::string>{"enter plane", "exit plane"}));
  EXPECT_EQ(pp->triggers, (std::vector<std::string>{"enter zone", "exit zone"}));

  // Moving back in, then the zone goes away: the plane hears the exit.
  plane->gameObject()->transform().SetPosition({0.5f, 0.5f});
  loop.RunFrames(2);
  // Deactivating reports the exit inside this call, as no frame runs before the check. It is the
  // fourth entry after two enters and one earlier exit.
  zone->gameObject()->SetActive(false);
  EXPECT_EQ(pp->triggers.back(), "exit zone");
  EXPECT_EQ(pp->triggers.size(), 4u);
  // Two plain colliders never trigger.
  zone->isTrigger = false;
  // The plane still sits at (0.5, 0.5) inside the zone, so the shapes do overlap and only the
  // missing trigger flag keeps the list at four.
  zone->gameObject()->SetActive(true);
  loop.RunFrames(3);
  EXPECT_EQ(pp->triggers.size(), 4u);
}

TEST(Physics2D, OverlapTestsBetweenShapes) {
  Loop loop;
  auto* box = MakeCollider<BoxCollider2D>("box", {0, 0});
  box->size = {2, 2};
  // The corners now point along the axes at about 1.414, and the faces lie at distance 1 along the
  // diagonals.
  box->gameObject()->transform().SetLocalRotation(45);
  auto* c = MakeCollider<CircleCollider2D>("c", {0, 0});
  auto* other = MakeCollider<BoxCollider2D>("other", {0, 0});
  struct Case {
    Vec2 circleAt, boxAt;
    bool circleHits, boxHits;
  };
  // The rotated box reaches sqrt(2) along the axes.
  for (Case k : {Case{{1.8f, 0}, {1.8f, 0}, true, true}, Case{{2.0f, 0}, {2.0f, 0}, false, false},
                 Case{{1.2f, 1.2f}, {1.6f, 1.6f}, false, false}, Case{{0.9f, 0.9f}, {1.2f, 1.2f}, true, true}}) {
    // On the axis the circle hits while its centre is within 1.414 + 0.5 = 1.914, so 1.8 hits and
    // 2.0 misses. On the diagonal the limit is 1.5: (0.9, 0.9) is 1.27 away and hits, (1.2, 1.2)
    // is 1.70 away and misses.
    c->gameObject()->transform().SetPosition(k.circleAt);
    // For the box at (1.6, 1.6) the nearest corner is (1.1, 1.1), 1.56 out along the diagonal and
    // past the face at 1. The upright bounds of the two still overlap, so this case needs the test
    // along the turned axes.
    other->gameObject()->transform().SetPosition(k.boxAt);
    EXPECT_EQ(Physics2D::Overlaps(*c, *box), k.circleHits) << k.circleAt.x << "," << k.circleAt.y;
    EXPECT_EQ(Physics2D::Overlaps(*other, *box), k.boxHits) << k.boxAt.x << "," << k.boxAt.y;
  }
}

// With no camera the design frame's centre is the world origin at 100 pixels a unit.
TEST(WorldTap, ReachesCollidersOnlyWhenNoUiTookThePointer) {
  UiStage s(1080, 1920);
  auto* city = MakeCollider<CircleCollider2D>("city", {1, -2});  // design (475, 867)
  city->radius = 0.4f;
  auto* probe = city->GetComponent<Probe>();
  // World (1, -2) is 100 pixels right of the centre and 200 below it, giving (475, 867).
  InputInjector::Tap(475, 867);
  Settle(s.loop);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->taps, 1);
  EXPECT_FALSE(Input::IsPointerOverUI(-1));

  // A dragged finger is a pan, not a tap.
  InputInjector::Drag(475, 867, 475, 700, 0.3);
  Settle(s.loop);
  EXPECT_EQ(probe->downs, 2);
  EXPECT_EQ(probe->ups, 2);
  EXPECT_EQ(probe->taps, 1);

  // A HUD button over the city takes the tap.
  int clicks = 0;
  // The button spans x 400 to 550 and y 800 to 950, which covers the tap point. The collider's
  // press count must stay at 2.
  MakeButton(s.canvasObject, "hud", 400, 800, 150, 150, &clicks);
  InputInjector::Tap(475, 867);
  Settle(s.loop);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 2);
  EXPECT_TRUE(Input::IsPointerOverUI(-1));
}

TEST(WorldTap, UsesTheCameraForScreenToWorld) {
  UiStage s;
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<render::Camera>();
  // The size is half the visible height in world units: 1334 / (2 * 13.34) = 50.
  cam->orthographicSize = 13.34f;  // twice the default: 50 pixels a unit
  camObj->transform().SetPosition({10, 0});
  auto* city = MakeCollider<BoxCollider2D>("city", {12, 2});
  // Half a unit is only 25 pixels here, so a tap converted with the wrong scale or centre would
  // miss the box.
  city->size = {0.5f, 0.5f};
  Vec2 expected = cam->WorldToScreenPoint({12, 2});
  Vec2 design = GetScreen().WindowToDesign(expected);
  // The city is 2 units right of the camera and 2 above it, which is 100 pixels each way, upward
  // being the smaller y.
  EXPECT_NEAR(design.x, 375 + 100, 0.5);
  EXPECT_NEAR(design.y, 667 - 100, 0.5);
  InputInjector::Tap(design.x, design.y);
  Settle(s.loop);
  EXPECT_EQ(city->GetComponent<Probe>()->taps, 1);
}

// Two fingers at design y, 100 apart around x 375, spread to 200 apart over ten frames.
void Spread(float y) {
  InputInjector::Press(325, y, 0);
  InputInjector::Press(425, y, 1);
  // Each finger moves 50 pixels in total, ending at 275 and 475, where the releases happen. One
  // finger moves before the other, so the midpoint shifts by 2.5 and comes back within a step.
  for (int k = 1; k <= 10; ++k) {
    InputInjector::Move(325 - 5.f * k, y, 0);
    InputInjector::Move(425 + 5.f * k, y, 1);
  }
  InputInjector::Release(275, y, 0);
  InputInjector::Release(475, y, 1);
}

TEST(Gestures, PinchAndWheelReportZoomFactorsAndPanDeltas) {
  UiStage s;
  std::vector<float> zooms;
  Vec2 panned;
  Input::Gestures().onZoom.AddListener([&](float f, Vec2) { zooms.push_back(f); });
  Input::Gestures().onPan.AddListener([&](Vec2 d) { panned += d; });

  InputInjector::Wheel(375, 667, 2);
  InputInjector::Wheel(375, 667, -1);
  Settle(s.loop);
  ASSERT_EQ(zooms.size(), 2u);
  // One notch is a factor of 1.1, so two in one event give 1.21 and one backwards gives 1 / 1.1.
  EXPECT_NEAR(zooms[0], 1.21f, 1e-4);
  EXPECT_NEAR(zooms[1], 1 / 1.1f, 1e-4);

  // Two fingers 100 apart spread to 200: the zoom factors multiply to 2.
  zooms.clear();
  Spread(667);
  Settle(s.loop);
  float product = 1;
  // Each factor is relative to the one before. Their product is the whole change, 200 / 100,
  // however the moves are split over frames.
  for (float z : zooms) product *= z;
  EXPECT_NEAR(product, 2, 1e-3);
  EXPECT_NEAR(panned.x, 0, 1e-3);  // the midpoint stayed

  // One finger pans by what it moved, threshold included.
  panned = {};
  InputInjector::Drag(300, 600, 360, 520, 0.2, 0);
  Settle(s.loop);
  // The full 60 and -80 must arrive, including the travel made before the drag was recognised as
  // one.
  EXPECT_NEAR(panned.x, 60, 0.01);
  EXPECT_NEAR(panned.y, -80, 0.01);
}

TEST(Gestures, CameraPanZoomKeepsTheWorldPointUnderTheFingersAndClamps) {
  UiStage s;
  GameObject* camObj = GameObject::Create("Main Camera");
  auto* cam = camObj->AddComponent<render::Camera>();
  auto* pz = camObj->AddComponent<CameraPanZoom>();
  pz->minSize = 3;
  pz->maxSize = 8;
  float start = cam->orthographicSize;
  // The point is off centre on purpose: a zoom about the middle of the screen would shift the
  // world under it.
  Vec2 focusWindow = GetScreen().DesignToWindow({600, 300});
  Vec2 worldBefore = cam->ScreenToWorldPoint(focusWindow);
  InputInjector::Wheel(600, 300, 1);
  Settle(s.loop);
  EXPECT_NEAR(cam->orthographicSize, start / 1.1f, 1e-3);
  Vec2 worldAfter = cam->ScreenToWorldPoint(focusWindow);
  EXPECT_NEAR(worldAfter.x, worldBefore.x, 1e-3);
  EXPECT_NEAR(worldAfter.y, worldBefore.y, 1e-3);
  // Thirty notches would take the size well below 1, so it must stop at minSize.
  InputInjector::Wheel(600, 300, 30);
  Settle(s.loop);
  EXPECT_NEAR(cam->orthographicSize, 3, 1e-4);

  Vec2 camBefore = camObj->transform().position();
  InputInjector::Drag(375, 667, 475, 667, 0.2);  // 100 px right: the world follows
  Settle(s.loop);
  // With size 3 the 1334 pixels of height show 6 units, so 100 pixels are about 0.45. The camera
  // moves left to make the world follow the finger to the right.
  EXPECT_NEAR(camObj->transform().position().x, camBefore.x - 100 * (2 * 3.f / 1334), 1e-3);
}

TEST(Gestures, CameraPanZoomEasesToATargetZoomOnlyWhileZoomIsOn) {
  UiStage s;
  GameObject* camObj = GameObject::Create("Main Camera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->orthographicSize = 4;
  auto* pz = camObj->AddComponent<CameraPanZoom>();
  pz->maxSize = 12;
  // The first frame takes both zoom values from the camera, whose size was set before the
  // component was added.
  s.loop.RunFrame();
  EXPECT_FLOAT_EQ(pz->currentZoom, 4);
  EXPECT_FLOAT_EQ(pz->targetZoom, 4);
  pz->zoomEnabled = false;
  pz->targetZoom = 12;
  // The target stays stored but has no effect while zoom is off. Turning zoom on again is enough
  // to start the easing.
  s.loop.RunSeconds(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
  pz->zoomEnabled = true;
  // One frame must lie strictly between start and target, which rules out a jump. Two more seconds
  // must land on the target exactly.
  s.loop.RunFrame();
  EXPECT_GT(cam->orthographicSize, 4);
  EXPECT_LT(cam->orthographicSize, 12);
  s.loop.RunSeconds(2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
  // A size set from outside while target and current agree is left alone.
  cam->orthographicSize = 5;
  s.loop.RunFrames(10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST(MultiTouch, WhenOffASecondFingerIsIgnoredUntilItLifts) {
  UiStage s;
  int a = 0, b = 0;
  MakeButton(s.canvasObject, "a", 100, 100, 200, 200, &a);
  MakeButton(s.canvasObject, "b", 400, 100, 200, 200, &b);
  EXPECT_TRUE(Input::MultiTouchEnabled());
  Input::SetMultiTouchEnabled(false);

  // Finger 1 taps b while finger 0 holds a: nothing of it reaches the UI or Pointers().
  InputInjector::Press(200, 200, 0);
  InputInjector::Press(500, 200, 1);
  Settle(s.loop);
  EXPECT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::GetPointer(1), nullptr);
  EXPECT_FALSE(Input::IsPointerOverUI(1));
  InputInjector::Release(500, 200, 1);
  // A finger that went down while another was held stays ignored after that one lifts.
  InputInjector::Press(500, 200, 1);
  InputInjector::Release(200, 200, 0);
  InputInjector::Release(500, 200, 1);
  Settle(s.loop);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // Alone, it counts.
  InputInjector::Tap(500, 200, 1);
  Settle(s.loop);
  EXPECT_EQ(b, 1);

  // No pinch either: the held finger pans on its own.
  std::vector<float> zooms;
  Vec2 panned;
  Input::Gestures().onZoom.AddListener([&](float f, Vec2) { zooms.push_back(f); });
  Input::Gestures().onPan.AddListener([&](Vec2 d) { panned += d; });
  // Only finger 0 counts here, going from 325 to 275, hence a pan of -50. At y 900 the gesture is
  // clear of both buttons, which end at 300.
  Spread(900);
  Settle(s.loop);
  EXPECT_TRUE(zooms.empty());
  EXPECT_NEAR(panned.x, -50, 0.01);
  // The same movement now gives zoom factors, so it was the setting and not the events that held
  // them back.
  Input::SetMultiTouchEnabled(true);
  Spread(900);
  Settle(s.loop);
  EXPECT_FALSE(zooms.empty());
}

TEST(Keys, EscapeIsTheBackKeyUnlessATextFieldHasFocus) {
  UiStage s;
  int backs = 0;
  Input::OnBack().AddListener([&] { ++backs; });
  InputInjector::Key("back");
  InputInjector::Key("Escape");
  Settle(s.loop);
  EXPECT_EQ(backs, 2);
  GameObject* go = Box(s.canvasObject, "field", 100, 100, 300, 80)->gameObject();
  go->AddComponent<Image>();
  auto* field = go->AddComponent<InputField>();
  field->ActivateInputField();
  // With the field focused the key takes the focus away and goes no further, so the back count
  // stays at 2.
  InputInjector::Key("escape");
  Settle(s.loop);
  EXPECT_EQ(backs, 2);
  EXPECT_FALSE(field->isFocused());
  // Key names are matched regardless of case, aliases map to one name, and an unknown name gives
  // an empty string.
  EXPECT_EQ(InputInjector::KeyName("enter"), "return");
  EXPECT_EQ(InputInjector::KeyName("Q"), "q");
  EXPECT_EQ(InputInjector::KeyName("F13x"), "");
}

TEST(SdlEvents, BecomePointersKeysAndText) {
  UiStage s(1080, 1920);
  render::Display d = render::GetDisplay();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 540;
  e.button.y = 960;
  Input::HandleSdlEvent(e);
  // SDL marks mouse events it makes from touches with this id. Taking them too would count one
  // finger twice.
  e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch is dropped
  Input::HandleSdlEvent(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number; the input system hands out its own, starting at 0, as the
  // lookup below shows.
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window, unlike the mouse's pixels, so they are
  // multiplied by the window size.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.5f;
  Input::HandleSdlEvent(f);
  s.loop.RunFrame();
  const PointerInfo* mouse = Input::GetPointer(-1);
  const PointerInfo* touch = Input::GetPointer(0);
  ASSERT_TRUE(mouse && touch);
  EXPECT_TRUE(mouse->pressedThisFrame);
  EXPECT_EQ(mouse->position, Vec2(540, 960));
  EXPECT_NEAR(touch->position.x, 0.25f * d.windowWidth, 1e-3);
  EXPECT_NEAR(touch->position.y, 0.5f * d.windowHeight, 1e-3);
  f.type = SDL_FINGERUP;
  Input::HandleSdlEvent(f);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  // The Android back button arrives as this key and is reported under the name "escape".
  k.key.keysym.sym = SDLK_AC_BACK;
  Input::HandleSdlEvent(k);
  s.loop.RunFrame();
  // A lifted finger stays listed for the frame of its release, so that code polling the pointers
  // can see it.
  EXPECT_TRUE(Input::GetPointer(0)->releasedThisFrame);
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  s.loop.RunFrame();
  EXPECT_EQ(Input::GetPointer(0), nullptr);  // a lifted finger is gone the frame after
  EXPECT_FALSE(Input::GetKeyDown("escape"));
}

}  // namespace
