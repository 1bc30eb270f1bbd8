// The city popup: its label by the city's state, the level it hands to the match, Play at the
// furthest city and elsewhere, the close guard, the popup pool, and taps on the empty map.
#include "map/CityTestKit.h"
#include "startup/LanguageLoader.h"

using namespace engine;

namespace citytest {
namespace {

class CityPopupTest : public CityTest {};

TEST_F(CityPopupTest, Label_ByCityState_AndALanguageChangeReadsItAgain) {
  struct Case {
    const char* name;
    int city;
    bool oldPlay;
    const char* label;
    bool note, passed;
  };
  for (Case c : {Case{"first visit", 4, false, "LocalVariable/txt_play", true, false},
                 Case{"started once", 4, true, "LocalVariable/txt_try_again", true, false},
                 Case{"passed city", 2, true, "LocalVariable/txt_play_again", false, true}}) {
    SCOPED_TRACE(c.name);
    Configs::IsOldPlayLevel = c.oldPlay;
    OpenAt(4);
    CityContentBox* box = c.city == 4 ? Shown() : OpenPopup(c.city);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->txtPlay->text, c.label);
    EXPECT_EQ(Active(box->txtNote), c.note);
    EXPECT_EQ(Active(box->passed), c.passed);
    Scenes().DestroyEverything();
    Prefs::Close();
  }

  // The label follows the language while the popup shows.
  GameObject* lang = GameObject::Create("LanguageLoader");
  auto* loader = lang->AddComponent<LanguageLoader>();
  OpenAt(4);
  CoreHooks::localizedString = [](std::string_view, std::string_view key) -> std::optional<std::string> {
    return "fr:" + std::string(key);
  };
  loader->languageChanged.Invoke();
  EXPECT_EQ(Shown()->txtPlay->text, "fr:txt_play");
}

TEST_F(CityPopupTest, Open_SetsTheLevelIndexAndFollowsItsMarker) {
  OpenAt(5);
  CityContentBox* box = OpenPopup(3);
  ASSERT_TRUE(box);
  EXPECT_EQ(Configs::LevelIndex, 3);
  EXPECT_EQ(box->txtLevelInfo->text, "Level 4");
  EXPECT_EQ(box->txtCityName->text, "City3");
  EXPECT_EQ(box->_level, &content()->levels.values[3]);
  auto markerOnScreen = [&] { return cam()->WorldToScreenPoint(map()->InitCityPoint(3)->transform().position()); };
  auto popupOnScreen = [&] { return ui::RectOf(box->gameObject())->ScreenCenter(); };
  EXPECT_LT(Vec2::Distance(popupOnScreen(), markerOnScreen()), 1.f);
  // The camera moves; the popup stays on its city in the same frame.
  cam()->transform().SetPosition(cam()->transform().position() + Vec2{1.5f, -0.5f});
  loop.RunFrame();
  EXPECT_LT(Vec2::Distance(popupOnScreen(), markerOnScreen()), 1.f);
  // Only the showing popup's Play is active.
  int active = 0;
  for (auto& b : boxes()->contentBoxs) active += Active(b->btnPlay);
  EXPECT_EQ(active, 1);
}

TEST_F(CityPopupTest, Play_AtTheFurthestCityMarksItStartedElsewherePlaysAgain) {
  struct Case {
    int city;
    const char* event;
    bool oldPlay;
  };
  for (Case c : {Case{6, "play_new_level", true}, Case{2, "play_again", false}}) {
    SCOPED_TRACE(c.city);
    analytics->events.clear();
    OpenAt(6);
    ASSERT_TRUE(c.city == 6 ? Shown() : OpenPopup(c.city));
    Play();
    EXPECT_EQ(bool(Configs::IsOldPlayLevel), c.oldPlay);
    EXPECT_EQ(LevelOf(c.event), c.city + 1);
    EXPECT_EQ(Events(c.city == 6 ? "play_again" : "play_new_level"), 0);
    EXPECT_NE(std::find(Clicks().begin(), Clicks().end(), "Map_btn_show_battle_panel"), Clicks().end());
    ASSERT_TRUE(intro());
    EXPECT_EQ(intro()->orderNumber, c.city);
    Scenes().DestroyEverything();
    Prefs::Close();
  }
}

TEST_F(CityPopupTest, Play_TutorialCityDealsItsFirstTwelveTopicsUnderTheTitle) {
  std::vector<std::string> fifteen;
  for (int i = 0; i < 15; ++i) fifteen.push_back(std::to_string(100 + i));
  fifteen[0] = "5";
  UseLevels(20, fifteen);
  Configs::SaveLevel = 0;
  OpenMap();
  Configs::IsFinishTut = false;  // after the opening, which finishes a tutorial at level 2 and more
  ASSERT_TRUE(RunUntil([&] { return Shown() != nullptr; }, 4));
  loop.RunSeconds(0.6);
  Play();
  ASSERT_TRUE(intro());
  EXPECT_EQ(intro()->topics, std::vector<std::string>(fifteen.begin(), fifteen.begin() + 12));
  EXPECT_EQ(intro()->txtLevelName->text, "LEVEL 1 - Paris");

  // Finished, the city offers all of them.
  Scenes().DestroyEverything();
  UseLevels(20, fifteen);
  OpenAt(0);
  Play();
  EXPECT_EQ(intro()->topics, fifteen);
}

TEST_F(CityPopupTest, Close_TwoQuickTapsRunOneClose) {
  OpenAt(3);
  CityContentBox* box = Shown();
  sounds.clear();
  box->Close();
  loop.RunFrames(2);
  box->Close();
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  loop.RunSeconds(0.4);
  EXPECT_FALSE(box->isShowing);
  EXPECT_FALSE(Active(box->gameObject()));
  EXPECT_FALSE(map()->currentCity->cityContent);
  EXPECT_FALSE(FocusCityController::instance->isFocused);
}

TEST_F(CityPopupTest, EveryPopupShowing_ATapOpensNone) {
  OpenAt(3);
  for (int i = 0; i < mapui::kPopupCount; ++i) ASSERT_TRUE(boxes()->GetContentBox()) << i;
  // Each shows (as while they all close): another city's popup does not open.
  for (auto& b : boxes()->contentBoxs) b->isShowing = true;
  EXPECT_FALSE(boxes()->GetContentBox());
  MapHooks::showContentBox(map()->InitCityPoint(1));
  loop.RunSeconds(1);
  EXPECT_FALSE(map()->InitCityPoint(1)->cityContent);
}

// A marker's tap runs its own flow (its popup opens, the others close) instead of the map's close.
TEST_F(CityPopupTest, EmptyMapTap_ClosesAndStepsBack_ButNotADragThePageOrAMarker) {
  struct Case {
    const char* name;
    bool closes;
  };
  for (Case c : {Case{"tap", true}, Case{"drag", false}, Case{"level page", false}, Case{"marker", true}}) {
    SCOPED_TRACE(c.name);
    OpenAt(3);
    ASSERT_TRUE(Shown());
    Vec2 before = camAt();
    Vec2 empty = DesignOf(map()->InitCityPoint(3)->transform().position() + Vec2{-2.5f, -2.5f});
    std::string name = c.name;
    if (name == "tap") {
      TapDesign(empty);
    } else if (name == "drag") {
      input::InputInjector::Drag(empty.x, empty.y, empty.x + 150, empty.y, 0.3);
      loop.RunSeconds(0.5);
    } else if (name == "level page") {
      hud()->isShowLevelPage = true;  // as while the page shows
      TapDesign(empty);
      hud()->isShowLevelPage = false;
    } else {
      TapDesign(DesignOf(map()->InitCityPoint(2)->transform().position()));
    }
    loop.RunSeconds(1);
    bool open = bool(map()->InitCityPoint(3)->cityContent);
    EXPECT_EQ(!open, c.closes);
    if (name == "tap") {
      EXPECT_NEAR(camAt().y, before.y - 0.75f, 1e-3);
    }
    if (name == "marker") {
      EXPECT_TRUE(map()->InitCityPoint(2)->cityContent) << "the marker opened its own";
      EXPECT_NEAR(camAt().x, map()->InitCityPoint(2)->transform().position().x, 1e-3);
    }
    Scenes().DestroyEverything();
    Prefs::Close();
  }
}

}  // namespace
}  // namespace citytest
