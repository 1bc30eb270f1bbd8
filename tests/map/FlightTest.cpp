// The flight to the next city: the route's maths, the vehicles, and the arrival that raises the
// saved level, reports milestones and opens the new city's popup; a flight that fails leaves the
// map usable.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "map/MapTestKit.h"

using namespace engine;

namespace maptest {
namespace {

// Checks the flight that follows a won match, from the route's geometry to the level kept on disk.
// Won stores a win, OpenMap then starts the flight with no further call, and the tests follow it
// through the log: "XXXX" marks the end of the move, and the arrival raises the saved level after
// it. The geometry and vehicle tests need no map. The last tests reopen the store, once after a
// refused write and twice after a child process was killed, to see what the arrival really saved.
class FlightTest : public MapTest {
 protected:
  // A won match at `saved` waiting to be flown.
  void Won(int saved, std::vector<Vec2> cities) {
    UseCities(cities);
    Configs::SaveLevel = saved;
    Configs::IsNextLevel = true;
    Configs::IsOldPlayLevel = true;
    Configs::IsFinishTut = true;
  }
};

TEST(FollowArc, LiesToTheRightOfTheWayAndAtTheMidpointForOnePosition) {
  struct Case {
    Vec2 a, b, arc;
  };
  // For 4 units the third argument is 4 / 1.6 = 2.5. With half the way, 2, as one leg, the other
  // is sqrt(6.25 - 4) = 1.5, the expected distance from the midpoint. The last case has no length
  // and so no direction, which must not end in a division of zero by zero.
  for (Case c : {Case{{0, 0}, {4, 0}, {2, -1.5f}}, Case{{0, 0}, {0, 4}, {1.5f, 2}}, Case{{3, 1}, {3, 1}, {3, 1}}}) {
    Vec2 got = Routes::FollowArc(c.a, c.b, Vec2::Distance(c.a, c.b) / 1.6f);
    EXPECT_NEAR(got.x, c.arc.x, 1e-5) << c.b.x << "," << c.b.y;
    EXPECT_NEAR(got.y, c.arc.y, 1e-5) << c.b.x << "," << c.b.y;
    EXPECT_FALSE(std::isnan(got.x));
  }
}

TEST(Vehicles, StartSoundsParkedAnglesAndHeading) {
  EXPECT_EQ(TransportController::StartSound(0), "airplane_start");
  EXPECT_EQ(TransportController::StartSound(1), "car_start");
  EXPECT_EQ(TransportController::StartSound(2), "helicopter_start");
  EXPECT_EQ(TransportController::StartSound(3), "ship_start");
  EXPECT_EQ(TransportController::StartSound(4), "");
  EXPECT_EQ(TransportController::StartSound(-1), "");
  // Vehicle 2, the helicopter by its sound, is the one of the four that parks level.
  for (int id : {0, 1, 3}) EXPECT_FLOAT_EQ(TransportController::ParkedAngle(id), -45);
  EXPECT_FLOAT_EQ(TransportController::ParkedAngle(2), 0);
  // Angles count from straight up and grow counterclockwise: (-1, 1) lies at 135 degrees from the
  // x axis, less 90 gives 45. No movement at all reads like a move to the right, -90.
  EXPECT_NEAR(TransportController::Heading({1, 0}, 0), -90, 1e-4);
  EXPECT_NEAR(TransportController::Heading({0, 1}, 0), 0, 1e-4);
  EXPECT_NEAR(TransportController::Heading({-1, 1}, 0), 45, 1e-4);
  EXPECT_NEAR(TransportController::Heading({0, 0}, 0), -90, 1e-4);
}

TEST(Drawline, SamplesOnePointPerHalfFrameAtMinusATenthAndEndsAtZeroFrameTime) {
  Loop loop;
  GameObject* go = GameObject::Create("PlaneLine");
  auto* line = go->AddComponent<PlaneLine>();
  GameObject* route = GameObject::Create("route0", go);
  for (Vec2 p : {Vec2{0, 0}, Vec2{2, -1.5f}, Vec2{4, 0}}) GameObject::Create("p", route)->transform().SetPosition(p);
  line->routes.push_back(route);
  // With no frame time a step would be zero and t would never reach 1, so the line must still end,
  // at 480 points.
  line->Drawline(0);  // before the first frame: no frame time at all
  EXPECT_EQ(line->listPosLine.size(), 480u);
  loop.RunFrame();
  line->Drawline(0);
  // Half of a 1/60 s frame is a step of 1/120, so t reaches 1 after 120 points, or 121 when
  // rounding leaves it just short. The count also shows that the second call replaced the 480
  // points.
  EXPECT_GE(line->listPosLine.size(), 120u);
  EXPECT_LE(line->listPosLine.size(), 121u);
  for (const Vec3& p : line->listPosLine) EXPECT_FLOAT_EQ(p.z, -0.1f);
  EXPECT_GE(line->t, 1.f);
  // The last point lies at t of 1 or a little past it.
  EXPECT_NEAR(line->listPosLine.back().x, 4, 0.1);
}

TEST_F(FlightTest, WinAtFour_RaisesToFiveClearsTheFlagsAndReportsPassLevelFive) {
  Won(4, Row(20, 3));
  // The raise lands in the frame the flags go.
  bool sameFrame = true, seenRaise = false;
  // At each frame's end exactly one of the two must hold: a win still waiting or the level raised.
  // Both true means a flag outlived the raise, both false means the win is gone with no level for
  // it. seenRaise proves that the hook was still there when the raise came.
  int hook = loop.AddHook(Stage::EndOfFrame, [&] {
    bool flag = Configs::IsNextLevel || Configs::IsOldPlayLevel;
    bool raised = Configs::SaveLevel == 5;
    if (flag == raised) sameFrame = false;
    seenRaise |= raised;
  });
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Logged("XXXX"); }, 10));
  ASSERT_TRUE(RunUntil([&] { return Configs::SaveLevel == 5; }, 1));
  loop.RunSeconds(0.2);
  // The hook writes to locals of this test, so it goes as soon as it has served.
  loop.RemoveHook(hook);
  EXPECT_TRUE(seenRaise);
  EXPECT_TRUE(sameFrame);
  EXPECT_FALSE(Configs::IsNextLevel);
  EXPECT_FALSE(Configs::IsOldPlayLevel);
  EXPECT_TRUE(Logged("pass level 5"));
  EXPECT_EQ(social->Names(), std::vector<std::string>{"pass_lv5"});
  EXPECT_EQ(map()->currentCity->city_Id, 5);
  EXPECT_EQ(map()->currentCity->status(), CityStatus::CURRENT);
  EXPECT_EQ(Marker(4)->status(), CityStatus::PASSED);
  // The target stays put after the arrival.
  EXPECT_EQ(map()->nextCityTarget, map()->currentCity);
  EXPECT_TRUE(Played("airplane_start"));
  EXPECT_TRUE(Played(Configs::str_sfx_stamp));
  EXPECT_TRUE(Played(Configs::str_sfx_reach_new_city));
}

TEST_F(FlightTest, PassLevel_IsReportedOnlyAtItsMilestones) {
  for (int level : {1, 2, 3, 5, 10, 20, 30, 40, 50}) EXPECT_TRUE(MapAssistant::IsPassLevelMilestone(level)) << level;
  for (int level : {0, 4, 6, 11, 51, 100}) EXPECT_FALSE(MapAssistant::IsPassLevelMilestone(level)) << level;
  // The level reached is the one that counts: a win at 3 leads to 4, which is no milestone.
  Won(3, Row(20, 3));
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Configs::SaveLevel == 4; }, 10));
  loop.RunSeconds(0.5);
  EXPECT_TRUE(social->Names().empty());
}

TEST_F(FlightTest, DurationFollowsTheDistanceAndTapsAreRefusedInFlight) {
  struct Case {
    float step, seconds;
  };
  // Time does not grow in proportion: 3 units take 0.6 s each, 5 units only 0.5 s each.
  for (Case c : {Case{3, 1.8f}, Case{5, 2.5f}}) {
    SCOPED_TRACE(c.step);
    Won(0, Row(5, c.step));
    int targets = 0;
    OpenMap();
    // The vehicle leaves its parent when the move starts, so the time is taken from here.
    ASSERT_TRUE(RunUntil([&] { return map()->currentTransport && !map()->currentTransport->gameObject()->parent(); }, 5));
    // Added only now, so that camera moves made while the map opened are not counted as taps.
    int id = CityPoint::targetCamera.AddListener([&](Vec2, float, std::function<void()>) { ++targets; });
    double started = Now();
    Forget(map()->currentCity->PositionClick());
    Forget(Marker(1)->PositionClick());
    ASSERT_TRUE(RunUntil([&] { return Logged("XXXX"); }, 5));
    EXPECT_NEAR(Now() - started, c.seconds, 0.06);
    EXPECT_EQ(targets, 0);
    CityPoint::targetCamera.RemoveListener(id);
    // Each pass needs a fresh start: the scene goes first, then the settings and the store. The
    // log is emptied too, or the old "XXXX" would end the next wait at once.
    Scenes().DestroyEverything();
    Configs::ResetToDefaults();
    Prefs::Close();
    lines.clear();
  }
}

TEST_F(FlightTest, AfterTheArrival_TheCameraUnlocksAndThePopupFollowsTwoHundredMillisecondsLater) {
  Won(4, Row(20, 3));
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Logged("XXXX"); }, 10));
  ASSERT_TRUE(RunUntil([&] { return !camera()->IsLocked(); }, 1));
  double unlocked = Now();
  double tapped = -1;
  // The tap flow raises this event when it begins, before its own delay, so the first call dates
  // the tap that the arrival makes itself. Waiting for the popup would add that delay to the 0.2
  // s.
  int id = CityPoint::targetCamera.AddListener([&](Vec2, float, std::function<void()>) {
    if (tapped < 0) tapped = Now();
  });
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 2));
  CityPoint::targetCamera.RemoveListener(id);
  EXPECT_NEAR(tapped - unlocked, 0.2, 0.04);
  EXPECT_EQ(popups, std::vector<int>{5});
  EXPECT_EQ(Configs::planeState, PlaneState::Idle);
}

TEST_F(FlightTest, LongFlight_TheCameraFollowsTheVehicle) {
  // The first leg is 12 units long, from x = 2 to x = 14.
  Won(0, {{2, -2}, {14, -2}, {20, -2}});
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Configs::planeState == PlaneState::Flying && camera()->cameraFollowPlane &&
                                    map()->currentTransport && !map()->currentTransport->gameObject()->parent(); },
                       6));
  loop.RunSeconds(1);
  Vec2 v = map()->currentTransport->transform().position();
  EXPECT_NEAR(camAt().x, v.x, 0.2);
  // Shows that the camera has really left the start at x = 2; standing still beside a parked
  // vehicle would pass the check above.
  EXPECT_GT(camAt().x, 4);
  ASSERT_TRUE(RunUntil([&] { return Logged("XXXX"); }, 5));
}

TEST_F(FlightTest, NoVehicle_FailsSoundlyThePlaneIsIdleTheCameraUnlockedAndTapsWork) {
  Won(2, Row(10, 3));
  OpenMap(1);
  ASSERT_TRUE(TransportAssistant::instance);
  // The vehicles are taken away after the map has loaded them but before the flight places one, so
  // the failure falls inside the flight.
  TransportAssistant::instance->transports.clear();
  ASSERT_TRUE(RunUntil([&] { return Logged("The flight to the next city failed"); }, 8));
  EXPECT_TRUE(Logged("PlaceTransport: "));
  EXPECT_EQ(Configs::planeState, PlaneState::Idle);
  EXPECT_FALSE(camera()->IsLocked());
  // The win waits for the next visit.
  EXPECT_EQ(Configs::SaveLevel, 2);
  EXPECT_TRUE(Configs::IsNextLevel);
  // Taps are refused while the plane flies, so a popup here shows that the failed flight released
  // its state.
  Forget(map()->currentCity->PositionClick());
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 2));
  EXPECT_EQ(popups, std::vector<int>{2});
}

TEST_F(FlightTest, LeavingTheSceneMidFlight_TheNextVisitStartsIdle) {
  Won(2, Row(10, 3));
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Configs::planeState == PlaneState::Flying; }, 3));
  // The load takes effect in the next frame, so the state still reads Flying right after the call.
  // It lives in Configs, outlasts the scene and has to be reset by the change.
  Scenes().LoadScene("Map");
  EXPECT_EQ(Configs::planeState, PlaneState::Flying);
  loop.RunFrame();
  EXPECT_EQ(Configs::planeState, PlaneState::Idle);
  // The win was not lost: the flight runs again.
  ASSERT_TRUE(RunUntil([&] { return Configs::SaveLevel == 3; }, 10));
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// The old arrival cleared the flags two frames before it raised the level: a kill in between lost
// the won city. A child killed at the end of the frame in which the flags leave the store finds
// the new level stored with them gone; one killed the frame before finds the whole win waiting.
// Run only as the child of the test below, in a process of its own (fresh worker threads).
TEST_F(FlightTest, ArrivalChild_KilledAtAFrame) {
  const char* dir = std::getenv("BQ_MAP_KILL_DIR");
  const char* when = std::getenv("BQ_MAP_KILL_WHEN");
  // In an ordinary run the variables are not set and the test skips itself.
  if (!dir || !when) GTEST_SKIP() << "started by FlightTest.KilledAsTheFlagsGo_KeepsTheWinOrTheNewLevelNeverHalf";
  bool killAtClear = std::string(when) == "clear";
  // The parent accepts death by SIGKILL alone. Exit code 3 tells it that the store did not open, 4
  // that 15 s went by without a kill.
  if (!Prefs::Open(dir)) std::_Exit(3);
  Won(4, Row(20, 3));
  OpenMap(1);
  loop.AddHook(Stage::EndOfFrame, [&] {
    // Asks the store for the key, not Configs. Won has already written it, so its absence can only
    // mean that the arrival removed it. SIGKILL cannot be caught, so nothing more is written
    // afterwards.
    if (killAtClear && !Prefs::Get().HasKey("IS_NEXT_LEVEL")) raise(SIGKILL);
    // "XXXX" ends the move; the arrival begins a frame later.
    if (!killAtClear && Logged("XXXX")) raise(SIGKILL);
  });
  loop.RunSeconds(15);
  std::_Exit(4);
}

TEST_F(FlightTest, ArrivalThatCannotBeSaved_KeepsTheWholeWinWaiting) {
  fs::path dir = root_ / "store";
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Won(4, Row(20, 3));
  // A second connection makes the level's write fail inside the arrival's transaction.
  sqlite3* db = nullptr;
  // The trigger comes after Won, which saves level 4 itself and would otherwise be refused too.
  ASSERT_EQ(sqlite3_open(prefs().path().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'save_lock_city' "
                         "BEGIN SELECT RAISE(ABORT, 'disk says no'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  OpenMap();
  ASSERT_TRUE(RunUntil([&] { return Logged("could not be saved"); }, 10));
  EXPECT_EQ(Configs::SaveLevel, 4);
  EXPECT_TRUE(Configs::IsNextLevel);
  EXPECT_TRUE(Configs::IsOldPlayLevel);
  // Closed and opened again, so the values below come from the file and not from memory.
  Prefs::Close();
  auto saved = Prefs::OpenAt(dir.string());
  EXPECT_EQ(saved->GetInt("save_lock_city"), 4);
  EXPECT_TRUE(saved->HasKey("IS_NEXT_LEVEL"));
}

TEST_F(FlightTest, KilledAsTheFlagsGo_KeepsTheWinOrTheNewLevelNeverHalf) {
  for (bool killAtClear : {true, false}) {
    SCOPED_TRACE(killAtClear ? "killed in the frame the flags go" : "killed the frame before");
    fs::path dir = root_ / (killAtClear ? "kill_at" : "kill_before");
    fs::create_directories(dir);
    std::string filter = "--gtest_filter=FlightTest.ArrivalChild_KilledAtAFrame";
    std::string dirEnv = "BQ_MAP_KILL_DIR=" + dir.string();
    std::string whenEnv = std::string("BQ_MAP_KILL_WHEN=") + (killAtClear ? "clear" : "before");
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    char* argv[] = {const_cast<char*>("map-kill-child"), filter.data(), nullptr};
    // This list replaces the parent's whole environment; the child sees these three variables and
    // no others.
    char* envp[] = {dirEnv.data(), whenEnv.data(), asan.data(), nullptr};
    pid_t pid = 0;
    // Starts this same test binary again, with the filter leaving only the child test to run.
    ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    auto saved = Prefs::OpenAt(dir.string());
    // Killed as the flags go, the store holds level 5 and neither flag; killed a frame earlier,
    // level 4 and both.
    EXPECT_EQ(saved->GetInt("save_lock_city"), killAtClear ? 5 : 4);
    EXPECT_EQ(saved->HasKey("IS_NEXT_LEVEL"), !killAtClear);
    EXPECT_EQ(saved->HasKey("IS_OLD_PLAY_LEVEL"), !killAtClear);
  }
}

}  // namespace
}  // namespace maptest
