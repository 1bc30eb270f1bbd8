// The map HUD: its handlers in and out of flight with their events, the voting seam, the level
// page's hold on the map's gestures, the out-of-levels button and panel timings, the daily
// bonus on the HUD's first frame and the missions button's red dot.
#include "engine/input/Input.h"
#include "startup/DailyMissionApi.h"
#include "map/CityTestKit.h"

using namespace engine;

namespace citytest {
namespace {

// Calls the HUD's handlers on an opened map and checks what they open, log, play and send.
// Prefabs, scenes and hooks are replaced by recorders, so a popup counts as opened when its
// factory runs. Much of the rest is timing: the loop is stepped to just before and just after a
// delay, and the state is read on both sides. Tests that open the map more than once destroy the
// scene objects in between, which starts a new visit with a new HUD.
class MapHudTest : public CityTest {
 protected:
  // Puts a recording factory under the popup's asset path: it notes the name and returns an empty
  // object. The name is captured by value because the factory runs long after this call returns.
  void Register(const std::string& name) {
    SceneManager::RegisterPrefab("Assets/Resources_moved/UI/" + name + ".prefab", [this, name](GameObject* parent) {
      opened.push_back(name);
      return GameObject::Create(name, parent);
    });
  }
  std::vector<std::string> opened;
};

TEST_F(MapHudTest, MissionsAndSpin_AreRefusedInFlight_ProfileAndLevelPageAreNot) {
  Register(MapUIAssistant::kDailyMission);
  Register(MapUIAssistant::kDailySpin);
  int profiles = 0;
  MapHooks::openUserProfile = [&] { ++profiles; };
  OpenAt(3);
  // In flight comes first, then idle, on the same HUD, so the refusals must leave nothing behind
  // that blocks the second pass.
  for (bool flying : {true, false}) {
    SCOPED_TRACE(flying ? "flying" : "idle");
    Configs::planeState = flying ? PlaneState::Flying : PlaneState::Idle;
    opened.clear();
    analytics->events.clear();
    sounds.clear();
    hud()->ShowDailyMission();
    EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 0) << "the missions opener plays no sound";
    hud()->ShowDailySpin();
    EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), flying ? 0 : 1);
    hud()->ShowUserProfile();
    hud()->OpenLevelPage();
    loop.RunFrames(2);
    // The expected lists are in call order: missions, spin, profile, level page. In flight the
    // first two drop out of both the opened popups and the clicks.
    std::vector<std::string> both = {MapUIAssistant::kDailyMission, MapUIAssistant::kDailySpin};
    EXPECT_EQ(opened, flying ? std::vector<std::string>() : both);
    std::vector<std::string> clicks = flying ? std::vector<std::string>{"Map_user_profile", "Map_level_page_click"}
                                             : std::vector<std::string>{"Map_daily_misson", "Map_daily_spin",
                                                                        "Map_user_profile", "Map_level_page_click"};
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_TRUE(hud()->isShowLevelPage);
    // The level page's icon event comes before its click.
    auto names = analytics->Names();
    auto icon = std::find(names.begin(), names.end(), "levels_click_icon");
    ASSERT_NE(icon, names.end());
    // The iterator is indexed to read the entry directly after the icon event, so nothing may be
    // sent between the two.
    EXPECT_EQ(icon[1], "ui_button_click");
    hud()->CloseLevelPage();
    // Lets the fade-out end, so the second pass opens the page from its closed state.
    loop.RunSeconds(0.3);
  }
  // Counts both passes: the profile opens in flight and when idle.
  EXPECT_EQ(profiles, 2);
}

TEST_F(MapHudTest, Voting_IsAskedOncePerVisit) {
  OpenAt(3);
  hud()->GotoVotingScene();
  hud()->GotoVotingScene();
  loop.RunFrames(2);
  EXPECT_EQ(CountLogged("the Voting scene is not there yet"), 1);
  EXPECT_EQ(Events("vote_click"), 1);

  // With the scene there it loads once.
  int loads = 0;
  SceneManager::RegisterScene("Voting", [&](Scene&) { ++loads; });
  // A new map is a new visit, so the request used up above can be made again.
  Scenes().DestroyEverything();
  OpenAt(3);
  hud()->GotoVotingScene();
  hud()->GotoVotingScene();
  loop.RunFrames(5);
  EXPECT_EQ(loads, 1);
  // The earlier callback holds a reference to the local counter, so it is replaced before the test
  // returns.
  SceneManager::RegisterScene("Voting", [](Scene&) {});
}

TEST_F(MapHudTest, LevelPage_StopsTheMapGesturesUntilItHasFadedOut) {
  OpenAt(3);
  ASSERT_TRUE(hud()->touchGesture);
  hud()->OpenLevelPage();
  EXPECT_FALSE(hud()->touchGesture->enabled());
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Shown()->isClose) << "the open popup closes";
  // Gives the popup's close and the page's opening time to end, so that a camera move after this
  // point could come only from the drag.
  loop.RunSeconds(1);
  Vec2 before = camAt();
  input::InputInjector::Drag(200, 900, 600, 900, 0.3);
  loop.RunSeconds(0.5);
  EXPECT_EQ(camAt(), before);
  hud()->CloseLevelPage();
  loop.RunSeconds(0.1);
  EXPECT_TRUE(Active(hud()->panelLevel)) << "still fading";
  loop.RunSeconds(0.1);
  EXPECT_FALSE(Active(hud()->panelLevel));
  EXPECT_TRUE(hud()->touchGesture->enabled());
  EXPECT_FALSE(hud()->isShowLevelPage);
  // The header's close asks again with no page open: nothing happens.
  HeaderHooks::closeLevelPage();
  EXPECT_TRUE(hud()->touchGesture->enabled());
}

TEST_F(MapHudTest, ComingSoon_PanelAndButtonTimings) {
  OpenAt(3);
  GameObject* button = hud()->btnLevelCommingSoon.get();
  hud()->ShowLevelCommingSoon();
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);

  auto panel = [] { return Scenes().FindObjectOfType<LevelComingSoon>(); };
  hud()->ShowPanelLevelComingSoon();
  // 0.08 s and then 0.05 s more put the two checks at 0.08 and 0.13 s, on either side of the 100
  // ms delay.
  loop.RunSeconds(0.08);
  EXPECT_FALSE(panel()) << "the panel loads 100 ms after the hide begins";
  loop.RunSeconds(0.05);
  ASSERT_TRUE(panel());
  loop.RunSeconds(0.2);
  EXPECT_FALSE(Active(button)) << "hidden after its 0.25 s shrink";
  loop.RunSeconds(0.2);

  // The reference turns false once the panel is destroyed, which is how the end of its shrink is
  // seen below.
  Ref<LevelComingSoon> open(panel());
  open->Close();
  // Closing twice must be harmless: the button still comes back once and the panel is released on
  // time.
  open->Close();
  loop.RunSeconds(0.08);
  EXPECT_FALSE(Active(button));
  loop.RunSeconds(0.05);
  EXPECT_TRUE(Active(button)) << "back 100 ms after the close began";
  EXPECT_TRUE(open) << "released only when its shrink ends";
  loop.RunSeconds(0.15);
  EXPECT_FALSE(open);
}

TEST_F(MapHudTest, FirstFrame_TurnsMultiTouchOnOffersTheDailyBonusAndShowsTheLeftColumnAfterTheTutorial) {
  UseLevels(20);
  // The match leaves multi-touch off; the map takes pinches again.
  input::Input::SetMultiTouchEnabled(false);
  OpenMap();
  EXPECT_TRUE(input::Input::MultiTouchEnabled());
  // With no catalogue in the test, this log line is the sign that the offer was reached.
  EXPECT_TRUE(Logged("Daily bonus: the shop catalogue has no premium_package record")) << "the bonus is offered";
  EXPECT_FALSE(Active(hud()->leftUI)) << "tutorial unfinished";
  Scenes().DestroyEverything();
  OpenAt(2);
  EXPECT_TRUE(Active(hud()->leftUI));
  EXPECT_FALSE(Active(hud()->btnMoreGame));
  Scenes().DestroyEverything();
  Configs::isShowBtnMoreGame = true;
  OpenAt(2);
  EXPECT_TRUE(Active(hud()->btnMoreGame));
}

TEST_F(MapHudTest, FinishedMission_ShowsTheRedDotAfterASecond) {
  GameObject* go = GameObject::Create("DailyMissionApi");
  auto* api = go->AddComponent<DailyMissionApi>();
  // The mission service is made before the map loads, so it has to outlive the scene change.
  DontDestroyOnLoad(go);
  auto mission = std::make_shared<Mission>();
  mission->missionType = "WIN_XXX_MATCHES";
  mission->require = 1;
  // Progress 1 of a required 1 makes the mission finished, which is what lights the dot.
  mission->SetProgressValue(1);
  api->m_missions.push_back(mission);
  UseLevels(20);
  Configs::SaveLevel = 3;
  Configs::IsFinishTut = true;
  // Runs just two frames, so nearly the whole one-second delay is still ahead: the dot is off
  // after 0.9 s more and on after 1.1 s.
  OpenMap(2);
  MissionButton* button = bar()->missionButton.get();
  loop.RunSeconds(0.9);
  EXPECT_FALSE(Active(button->redot));
  loop.RunSeconds(0.2);
  EXPECT_TRUE(Active(button->redot));
  // The popup hides it and its close checks again.
  mapui::HideMissionRedot();
  EXPECT_FALSE(Active(button->redot));
  // This check shows the dot at once, with no frame run in between; the one-second wait belongs to
  // the opening.
  mapui::CheckMissionRedot();
  EXPECT_TRUE(Active(button->redot));
}

}  // namespace
}  // namespace citytest
