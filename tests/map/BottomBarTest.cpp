// The bottom bar (more-games label, tooltip and popup, the one selected button) and the focus
// button (hidden in the tutorial, idle while focused or before a flight, out of levels).
#include "map/CityTestKit.h"

using namespace engine;

namespace citytest {
namespace {

class BottomBarTest : public CityTest {
 protected:
  // Levels are loaded only when no content exists yet, so a test that chose its own levels keeps
  // them. The menu entry is replaced as a whole. This has to run before the map is opened.
  void UseMoreGames(int showMenu, int levelShow = 2) {
    if (!content()) UseLevels(20);
    content()->moreGame = json::Value::object();
    content()->moreGame["show_menu"] = showMenu;
    content()->moreGame["level_show"] = levelShow;
  }
  GameObject* more() const { return bar()->btnMoreGame.get(); }
  ui::RectTransform* tip() const { return bar()->moreGameToolTip(); }
  // The tooltip's text sits on its first child.
  std::string tipText() const { return tip()->gameObject()->child(0)->GetComponent<ui::Text>()->text; }
};

TEST_F(BottomBarTest, MoreGames_BeforeLevelTwoGreyWithATooltipTheNextTouchHides) {
  UseMoreGames(1, 2);
  int opened = 0;
  // The hook counts how often the popup is asked for. It refers to a local, so it is valid only
  // while this test runs.
  MapHooks::openMoreGames = [&] { ++opened; };
  OpenAt(1);
  EXPECT_EQ(bar()->moreGameLabel()->color, Color::Rgba8(140, 139, 134));
  EXPECT_FALSE(bar()->canShowMoreGame);
  TapUi(more());
  // The wait lets the scaling finish: scale 1 is fully shown and scale 0 hidden.
  loop.RunSeconds(0.3);
  EXPECT_TRUE(bar()->isShowToolTip);
  EXPECT_EQ(tipText(), "Win level 2 to open");
  EXPECT_FLOAT_EQ(tip()->transform().localScale().x, 1);
  TapDesign({375, 600});  // anywhere
  loop.RunSeconds(0.3);
  EXPECT_FALSE(bar()->isShowToolTip);
  EXPECT_FLOAT_EQ(tip()->transform().localScale().x, 0);
  // At level 1 neither the tap on the button nor the one elsewhere may open the popup.
  EXPECT_EQ(opened, 0);

  // From level 2 the popup opens.
  Scenes().DestroyEverything();
  // The map is built anew at the required level. The label is white now, and one tap opens the
  // popup at once without showing the tooltip.
  UseMoreGames(1, 2);
  OpenAt(2);
  EXPECT_EQ(bar()->moreGameLabel()->color, Color::White());
  TapUi(more());
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(tip()->transform().localScale().x, 0);
}

TEST_F(BottomBarTest, MoreGames_WithoutTheMenuKeepsItsColourAndEveryTapToggles) {
  // With the menu off the level does not matter: level 5 is past the required 2, yet each tap only
  // shows or hides the tooltip and the label is not greyed.
  UseMoreGames(0);
  OpenAt(5);
  Color scene = bar()->moreGameLabel()->color;
  EXPECT_EQ(scene, Color::White());
  for (bool shown : {true, false, true}) {
    TapUi(more());
    loop.RunSeconds(0.3);
    EXPECT_EQ(bar()->isShowToolTip, shown);
  }
  EXPECT_EQ(bar()->moreGameLabel()->color, scene);
}

TEST_F(BottomBarTest, Selection_OneButtonAtATimeAndASecondHomeTapIsSilent) {
  OpenAt(3);
  UIBottomBarButton* home = bar()->btnHome.get();
  EXPECT_TRUE(home->isClick) << "Home is selected as the map opens";
  EXPECT_TRUE(Active(home->btnSelected));
  // Sounds from the opening are dropped, so the count belongs to the tap alone.
  sounds.clear();
  TapUi(home->gameObject());
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 0);
  GameObject* vote = bar()->gameObject()->Find("btnVote");
  auto* other = vote->GetComponent<UIBottomBarButton>();
  // The click is made directly on the button component. It plays one sound and takes the
  // selection, with its pictures, away from Home.
  other->ClickButton();
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  EXPECT_TRUE(other->isClick);
  EXPECT_FALSE(home->isClick);
  EXPECT_FALSE(Active(home->btnSelected));
  EXPECT_TRUE(Active(home->btnNormal));
  // The header's close and the daily missions' close bring Home back.
  HeaderHooks::bottomBarGoToMap();
  EXPECT_TRUE(home->isClick);
  EXPECT_FALSE(other->isClick);
  std::vector<UIBottomBarButton*> all;
  // Counting over all the buttons also catches a third one left selected, which comparing these
  // two would miss.
  bar()->gameObject()->GetComponentsInChildren(all);
  int selected = 0;
  for (auto* b : all) selected += b->isClick;
  EXPECT_EQ(selected, 1);
}

TEST_F(BottomBarTest, Focus_HiddenInTheTutorial) {
  UseLevels(20);
  OpenMap();
  EXPECT_FALSE(Active(FocusCityController::instance->gameObject()));
}

TEST_F(BottomBarTest, Focus_IdleWhileFocusedReopensAfterACloseAndWaitsForAFlight) {
  OpenAt(3);
  FocusCityController* focus = FocusCityController::instance.get();
  EXPECT_TRUE(focus->isFocused) << "the current city's popup is open";
  EXPECT_TRUE(Active(focus->iconOn));
  sounds.clear();
  Forget(focus->FocusClick());
  loop.RunSeconds(1);
  // The focus click does nothing while the city's popup is open, not even a sound.
  EXPECT_TRUE(sounds.empty());
  Shown()->Close();
  loop.RunSeconds(1);
  // Closing the popup also ends the focus, so the next click works and opens city 3 again.
  EXPECT_FALSE(focus->isFocused);
  EXPECT_TRUE(Active(focus->iconOff));
  sounds.clear();
  Forget(focus->FocusClick());
  loop.RunSeconds(1.5);
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->orderNumber, 3);
  EXPECT_TRUE(focus->isFocused);

  // A win waiting for its flight: nothing.
  Shown()->Close();
  loop.RunSeconds(1);
  // A won level that waits for its flight blocks the focus, so the popup closed above stays
  // closed.
  Configs::IsNextLevel = true;
  Forget(focus->FocusClick());
  loop.RunSeconds(1.5);
  EXPECT_FALSE(Shown());
}

TEST_F(BottomBarTest, Focus_OutOfLevelsOpensTheLastCityWithoutASound) {
  UseLevels(10);
  // Both the waiting win and the stored mark are set before the map opens. The assertion after the
  // opening confirms that the map really is out of levels.
  Configs::IsNextLevel = true;
  Prefs::Get().SetInt(MapAssistant::kShowOutLevel, 1);
  OpenAt(9, 10);
  ASSERT_TRUE(map()->IsOutLevel());
  // The opening may have shown a popup already. It is closed so that the one seen later can only
  // come from the focus click.
  if (Shown()) Shown()->Close();
  loop.RunSeconds(1);
  ASSERT_FALSE(Shown());
  sounds.clear();
  Forget(FocusCityController::instance->FocusClick());
  loop.RunSeconds(1.5);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->orderNumber, 9);
  // Unlike an ordinary focus, this path plays no tap sound.
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 0);
}

}  // namespace
}  // namespace citytest
