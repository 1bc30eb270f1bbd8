// The map's cities and its opening: the status of each city, where the camera goes, what the
// arrival sequence opens, the tutorial's hand-off, and short content or a saved level off the map.
#include "map/MapTestKit.h"
#include "services/IronSourceController.h"

using namespace engine;

namespace maptest {
namespace {

// Loads the map with a chosen list of cities and saved progress, then follows its opening to the
// popup, flight or panel it ends with. Cities and settings must be in place before the load,
// because the opening reads them in its first frames. Hooks record the popups, and the camera,
// markers and log lines show how far the sequence has come. Waits for a popup run until it
// appears, with a time limit, since loading takes a varying number of frames.
class MapOpeningTest : public MapTest {};

TEST_F(MapOpeningTest, Status_FollowsTheSavedLevel) {
  struct Case {
    int saved;
    bool won;
    CityStatus atSaved;
    bool hasTarget;
  };
  // With 200 cities, 199 is the last index and has no city to fly to. An unplayed last city is
  // CURRENT, and a won one is PASSED because the level cannot move on.
  for (Case c : {Case{0, false, CityStatus::CURRENT, true}, Case{199, false, CityStatus::CURRENT, false},
                 Case{199, true, CityStatus::PASSED, false}}) {
    SCOPED_TRACE(c.saved);
    UseCities(Row(200, 3));
    Configs::SaveLevel = c.saved;
    Configs::IsNextLevel = c.won;
    Configs::IsFinishTut = true;
    OpenMap(3);
    ASSERT_TRUE(map());
    EXPECT_EQ(map()->levelCmsAvailable, 200);
    ASSERT_TRUE(map()->currentCity);
    EXPECT_EQ(map()->currentCity->city_Id, c.saved);
    EXPECT_EQ(map()->currentCity->status(), c.atSaved);
    EXPECT_EQ(bool(map()->nextCityTarget), c.hasTarget);
    if (c.hasTarget) {
      EXPECT_EQ(map()->nextCityTarget->city_Id, c.saved + 1);
      EXPECT_EQ(map()->nextCityTarget->status(), CityStatus::WATTING);
    }
    // Any other city by the same table.
    if (c.saved == 0) {
      // City 7 lies past the saved level 0, and 150 below lies before the saved 199. Both are
      // asked for by index, as they need not have a marker yet.
      EXPECT_EQ(map()->InitCityPoint(7)->status(), CityStatus::WATTING);
    } else {
      EXPECT_EQ(map()->InitCityPoint(150)->status(), CityStatus::PASSED);
    }
    // The scene goes before the settings are reset, so no live map object sees them change.
    Scenes().DestroyEverything();
    Configs::ResetToDefaults();
    Prefs::Close();
  }
}

TEST_F(MapOpeningTest, FreshPlayer_CameraJumpsToCityZeroThenFocusOpensItsPopupAndTheTutorialRunsOnce) {
  UseCities(Row(20));
  // The tutorial controller has to exist before the map loads, as the opening hands over to it.
  Scenes().Instantiate(TutorialController::kAddress);
  OpenMap(1);
  // The art loads first (real file reads, more frames on a busy machine); the jump is the frame after.
  ASSERT_TRUE(RunUntil([&] { return map() && map()->currentCity; }, 2));
  loop.RunFrames(1);
  // City 0 stands at (2, -2), and the jump lands exactly on it.
  EXPECT_EQ(camAt(), Vec2(2, -2));
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 3));
  EXPECT_EQ(popups, std::vector<int>{0});
  loop.RunSeconds(0.5);
  EXPECT_NEAR(camAt().x, 2, 1e-3);
  // The focus leaves the camera 1.6 above the city, making room for the popup: -2 + 1.6 = -0.4.
  EXPECT_NEAR(camAt().y, -2 + 1.6, 1e-3);
  loop.RunSeconds(1);
  // A second later the count is still one, so the tutorial was not started again.
  EXPECT_EQ(CountLogged("TTT RunMapTutorial"), 1);
  EXPECT_FALSE(Configs::IsFinishTut);
  EXPECT_TRUE(Played(Configs::str_sfx_cloud_close));  // the cloud opened
}

TEST_F(MapOpeningTest, UnclaimedDailyBonus_HoldsBackTheFocusAndTheTutorial) {
  UseCities(Row(20));
  Scenes().Instantiate(TutorialController::kAddress);
  // Both hooks are set before the load: the panel exists and its bonus is still unclaimed.
  MapHooks::dailyBonusPanelExists = [] { return true; };
  MapHooks::dailyBonusWaiting = [] { return true; };
  OpenMap();
  loop.RunSeconds(3);
  EXPECT_TRUE(popups.empty());
  // The camera has made its first jump but not the focus, which would have raised it.
  EXPECT_EQ(camAt(), Vec2(2, -2));
  EXPECT_FALSE(Logged("TTT RunMapTutorial"));
  // The claim focuses the city.
  MapHooks::dailyBonusWaiting = [] { return false; };
  // Called by hand in place of the claim; the same focus then opens the popup the opening held
  // back.
  camera()->FocusCurrentCity();
  EXPECT_TRUE(RunUntil([&] { return !popups.empty(); }, 2));
}

TEST_F(MapOpeningTest, ClaimedBonusAtLevelThree_FocusesCityThreeAndOpensItsPopup) {
  UseCities(Row(20));
  Configs::SaveLevel = 3;
  Configs::IsFinishTut = true;
  OpenMap(1);
  ASSERT_TRUE(RunUntil([&] { return map() && map()->currentCity; }, 2));
  loop.RunFrames(1);
  // Cities are 4 apart from x = 2, so city 3 is at 2 + 4 * 3 = 14.
  EXPECT_EQ(camAt(), Vec2(14, -2));
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 3));
  EXPECT_EQ(popups, std::vector<int>{3});
}

// Settled means the popup the opening ends with (which sets the level) has opened: never before
// it, at once after it; with the daily bonus waiting there is no popup to wait for.
TEST_F(MapOpeningTest, OpeningSettles_OnceItsPopupHasOpened) {
  struct Case {
    const char* name;
    bool won, bonusWaiting;
  };
  for (Case c : {Case{"focus", false, false}, Case{"flight", true, false}, Case{"bonus waiting", false, true}}) {
    SCOPED_TRACE(c.name);
    UseCities(Row(20, 3));
    Configs::SaveLevel = 4;
    Configs::IsNextLevel = c.won;
    Configs::IsFinishTut = true;
    if (c.bonusWaiting) MapHooks::dailyBonusWaiting = [] { return true; };
    // The list belongs to the fixture, so a popup from the case before would hide an early settle.
    popups.clear();
    OpenMap(1);
    bool early = false;
    // The predicate runs as the frames go by, so it also catches a settle that comes before the
    // popup and would look right by the end.
    bool settled = RunUntil([&] {
      bool now = map() && map()->OpeningSettled();
      if (now && popups.empty() && !c.bonusWaiting) early = true;
      return now;
    }, 10);
    EXPECT_TRUE(settled);
    EXPECT_FALSE(early);
    EXPECT_EQ(popups.size(), c.bonusWaiting ? 0u : 1u);
    Scenes().DestroyEverything();
    Configs::ResetToDefaults();
    Prefs::Close();
    // The hook is taken back inside the loop, so a case added after this one would start with no
    // bonus waiting.
    MapHooks::dailyBonusWaiting = {};
  }
}

TEST_F(MapOpeningTest, WonAtFive_LoadsCitySixFliesWithoutFocusAndDeletesShowOutLevel) {
  UseCities(Row(20));
  Configs::SaveLevel = 5;
  Configs::IsNextLevel = true;
  Configs::IsFinishTut = true;
  // Stored as if the player had run out of levels earlier; finding a next city must delete it, so
  // that running out later opens the panel again.
  prefs().SetInt(MapAssistant::kShowOutLevel, 1);
  OpenMap(8);
  ASSERT_TRUE(map()->nextCityTarget);
  EXPECT_EQ(map()->nextCityTarget->city_Id, 6);
  EXPECT_TRUE(Logged("city/city_6.png"));  // its icon was asked for (the test has no pictures)
  EXPECT_EQ(Configs::planeState, PlaneState::Flying);
  EXPECT_FALSE(prefs().HasKey(MapAssistant::kShowOutLevel));
  loop.RunSeconds(2);
  EXPECT_TRUE(popups.empty());  // no focus: the flight ends with the new city's popup
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 10));
  EXPECT_EQ(popups, std::vector<int>{6});
  // The saved level goes from 5 to 6 with the flight, and by the time the new city's popup is open
  // it is already set.
  EXPECT_EQ(Configs::SaveLevel, 6);
}

TEST_F(MapOpeningTest, OutOfLevels_FirstVisitOpensThePanelThenOnlyTheSmallButton) {
  int panels = 0, buttons = 0;
  MapHooks::showPanelLevelComingSoon = [&] { ++panels; };
  MapHooks::showLevelCommingSoon = [&] { ++buttons; };
  UseCities(Row(200, 3));
  // The last of 200 cities, and won, so there is no next city to fly to.
  Configs::SaveLevel = 199;
  Configs::IsNextLevel = true;
  Configs::IsFinishTut = true;
  OpenMap();
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(buttons, 0);
  // This stored key is what the second visit reads to choose the button over the panel.
  EXPECT_EQ(prefs().GetInt(MapAssistant::kShowOutLevel), 1);
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 3));
  EXPECT_EQ(popups, std::vector<int>{199});
  EXPECT_EQ(Configs::SaveLevel, 199);
  // The win stays pending and the saved level stays at 199, as no flight has used them up.
  EXPECT_TRUE(Configs::IsNextLevel);
  EXPECT_NE(Configs::planeState, PlaneState::Flying);

  // The store and the content holder outlive the reload, so this is a second visit by the same
  // player.
  Scenes().LoadScene("Map");
  loop.RunFrames(8);
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(buttons, 1);
  EXPECT_FALSE(Logged("XXXX"));
}

TEST_F(MapOpeningTest, TutorialUnfinishedAtLevelTwo_IsMarkedFinishedAndNotRun) {
  UseCities(Row(20));
  Scenes().Instantiate(TutorialController::kAddress);
  // The tutorial flag is left unset: a player already at level 2 is past the tutorial, so the map
  // sets the flag itself.
  Configs::SaveLevel = 2;
  OpenMap();
  loop.RunSeconds(1);
  EXPECT_TRUE(Configs::IsFinishTut);
  EXPECT_FALSE(Logged("TTT RunMapTutorial"));
}

TEST_F(MapOpeningTest, ShortContent_ClampsTheSavedLevelAndKeepsTheStoredOne) {
  UseCities(Row(3));
  // Three cities end at index 2, so a saved 7 is shown as city 2.
  Configs::SaveLevel = 7;
  Configs::IsFinishTut = true;
  OpenMap();
  EXPECT_EQ(map()->levelCmsAvailable, 3);
  EXPECT_TRUE(Logged("levels.json lists 3 cities"));
  EXPECT_TRUE(Logged("save_lock_city 7"));
  ASSERT_TRUE(map()->currentCity);
  EXPECT_EQ(map()->currentCity->city_Id, 2);
  EXPECT_EQ(map()->currentCity->status(), CityStatus::CURRENT);
  EXPECT_FALSE(map()->nextCityTarget);
  EXPECT_EQ(map()->InitCityPoint(0)->status(), CityStatus::PASSED);
  // Index 3 is one past the end and gives null, not a marker.
  EXPECT_EQ(map()->InitCityPoint(3), nullptr);
  // The clamp is for display alone. Writing 2 back would lose the player's progress once the full
  // list is there again.
  EXPECT_EQ(Configs::SaveLevel, 7);
  ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 3));
  EXPECT_EQ(popups, std::vector<int>{2});
}

TEST_F(MapOpeningTest, NoCities_TheCloudStillOpensAndNothingIsPlacedOrFlown) {
  UseCities({});
  Configs::SaveLevel = 4;
  // A pending win with no cities is the hard case: the opening must neither look up a next city
  // nor start a flight.
  Configs::IsNextLevel = true;
  OpenMap();
  loop.RunSeconds(3);
  EXPECT_TRUE(Played(Configs::str_sfx_cloud_close));
  EXPECT_FALSE(map()->currentCity);
  EXPECT_FALSE(map()->nextCityTarget);
  EXPECT_FALSE(map()->currentTransport);
  EXPECT_NE(Configs::planeState, PlaneState::Flying);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(Configs::SaveLevel, 4);
  // Level and win are both kept, so the flight is still owed when cities are available.
  EXPECT_TRUE(Configs::IsNextLevel);
}

TEST_F(MapOpeningTest, APositionThatWontParse_IsLoggedAndReadAsZero) {
  UseCities(Row(3));
  // The comma makes the whole value unreadable, so x becomes 0 and not 12. The other axis is kept:
  // city 1 still has y = -2, and city 2 still has x = 2 + 4 * 2 = 10.
  content()->levels.values[1].pos_x = "12,5";
  content()->levels.values[2].pos_y = "north";
  OpenMap(1);
  EXPECT_EQ(map()->cityPacks[1].position, Vec3(0, -2, -0.5f));
  EXPECT_EQ(map()->cityPacks[2].position, Vec3(10, 0, -0.5f));
  EXPECT_TRUE(Logged("city 1 has pos_x \"12,5\""));
  EXPECT_TRUE(Logged("city 2 has pos_y \"north\""));
}

TEST_F(MapOpeningTest, TheBannerIsAskedForOnceARun) {
  UseCities(Row(3));
  IronSourceController::EnsureCreated();
  OpenMap();
  loop.RunFrames(4);
  EXPECT_TRUE(Configs::IsRequestBanner);
  EXPECT_EQ(CountLogged("XXX banner"), 1);
  // The request flag is in the settings, which a scene load does not reset, so the second map
  // sends no request.
  Scenes().LoadScene("Map");
  loop.RunFrames(12);
  EXPECT_EQ(CountLogged("XXX banner"), 1);
}

TEST_F(MapOpeningTest, LikesScanEnd_IsTheFarthestOfTheLeadingStarredCities) {
  // Cities along x; 2 and 3 at the same distance from the scan's start.
  UseCities({{0, 0}, {7, -3}, {11, -3}, {-7, -3}, {22, -3}, {30, -3}});
  OpenMap(2);
  // The walk follows this list and not the map's own order, so city 0 is left out.
  map()->citys = {1, 2, 3, 4};
  EXPECT_EQ(map()->GetHighestDistanceToStartPoint(), -1);  // the first has no star
  for (int i : {1, 2, 3}) prefs().SetInt(Configs::STAR_KEY_OF_LEVEL + std::to_string(i), 1);
  // Cities 1..3 are taken; 4 has no star and ends the walk. Of the two at 9, the first.
  EXPECT_EQ(map()->GetHighestDistanceToStartPoint(), 2);
  EXPECT_FLOAT_EQ(map()->DistanceToCameraStartPoint(2), 9);
}

}  // namespace
}  // namespace maptest
