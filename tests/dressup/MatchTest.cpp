// The match controller: the task it draws, the order of the topic's items, the group row, the
// opening on the game clock, the phase changes, submission and leaving, and the matches that
// cannot open (each gives way to the map instead of waiting behind the cloud).
#include <gtest/gtest.h>

#include "battle/EndGameController.h"
#include "battle/PanelWaitOpponent.h"
#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "core/SoundController.h"
#include "core/WhiteCloudScene.h"
#include "dressup/BgTopicController.h"
#include "dressup/DressupPopups.h"
#include "dressup/DressupTestKit.h"
#include "dressup/PuInfo.h"
#include "dressup/UiGameController.h"
#include "engine/audio/Audio.h"
#include "engine/util/Random.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"

using namespace engine;
using dressuptest::DressupTest;
using dressuptest::FakeLoads;

namespace {

// Shared set-up for the match tests. The tests start a match through StartMatch or by loading the
// "Game" scene, run frames on the fixture's loop, then read the controller, the static Configs
// values and the logged lines. Configs is static, so a test that depends on one of its values sets
// it itself.
class MatchTest : public DressupTest {
 protected:
  MatchTest() {
    // With the tutorial unfinished, the draw returns the topic's first task whatever the seed, so
    // the random draw can be tested only with this flag on.
    Configs::IsFinishTut = true;
    coreui::RegisterCoreUi();
  }
  // Gives an empty string when no scene is active, so a wait that polls between two scenes
  // compares unequal instead of following a null pointer.
  std::string Scene() const {
    engine::Scene* s = Scenes().activeScene();
    return s ? s->name() : "";
  }
  // Runs until the scene of that name is open.
  bool RunUntilScene(const std::string& name, int frames = 600) {
    // The frame limit turns a scene that never opens into a failed expectation instead of an
    // endless loop.
    return loop.RunUntil([&] { return Scene() == name; }, frames);
  }
  // Counts logged lines that contain the text, so a line holding it twice still counts once. Lines
  // add up over a test, and tests that loop over cases clear them first.
  int Count(const std::string& part) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // Equips in the order given and settles once after the last item, so the equips may overlap just
  // as quick taps do.
  void Wear(std::initializer_list<const char*> ids) {
    for (const char* id : ids) model()->InitRYFashionItem(item(id));
    Settle();
  }
};

TEST_F(MatchTest, Start_DrawsTheTask_AndSetsTheMatchUp) {
  // Both values are set wrong on purpose. The checks below then show that starting a match resets
  // them, not that they happened to hold the right value already.
  Configs::IsUse1x = true;
  Configs::GameState = GameState::MakeUp;
  ASSERT_TRUE(StartMatch(1, 0));
  EXPECT_TRUE(Logged("TTT 1"));
  EXPECT_FALSE(Configs::IsUse1x);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_EQ(Configs::ModelId, match()->currentTask->main_model.model_id);
  EXPECT_EQ(match()->require_topic, "1");
  ASSERT_EQ(match()->ryTasks.size(), 2u) << "tasks 11 and 41 play topic 1";

  // The tutorial always plays the topic's first task; afterwards every candidate can come up.
  std::map<std::string, int> drawn;
  // The seeds are fixed, so the tally comes out the same on each run. Both tasks must turn up at
  // least once in these 24 draws.
  for (int seed = 1; seed <= 24; ++seed) {
    Random::Seed(seed);
    Configs::IsFinishTut = false;
    match()->GetRanDomTask("1");
    EXPECT_EQ(match()->currentTask->id, "11");
    // Seeded again because the two draws compared below must begin from the same generator state,
    // whatever the tutorial call did with it.
    Random::Seed(seed);
    Configs::IsFinishTut = true;
    match()->GetRanDomTask("1");
    ++drawn[match()->currentTask->id];
    // The same seed draws the same task.
    std::string first = match()->currentTask->id;
    Random::Seed(seed);
    match()->GetRanDomTask("1");
    EXPECT_EQ(match()->currentTask->id, first);
  }
  EXPECT_GT(drawn["11"], 0);
  EXPECT_GT(drawn["41"], 0);
  // By now the loop has called the draw 72 times (24 seeds, three calls each). A list that was not
  // emptied first would have grown far past two.
  EXPECT_EQ(match()->ryTasks.size(), 2u) << "the candidates are gathered afresh, not added up";
}

// Hair offered at prices 5, 20, 0, 100 (and a second 20) in this file order.
const char* kPricedTopic = R"j({"version":"1","model":"1","types":[{"type":"32","items":[
 {"id":"132005","type_id":"32","image":"item/132001.png","price":"5","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132020","type_id":"32","image":"item/132001.png","price":"20","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132000","type_id":"32","image":"item/132001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132100","type_id":"32","image":"item/132001.png","price":"100","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132021","type_id":"32","image":"item/132001.png","price":"20","price_unit":"2","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132050","type_id":"32","image":"item/132001.png","price":"50","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]}]}]})j";

// Reads the first clothing type of the topic as the match holds it, after filtering and ordering.
// The topic must have at least one type, since index 0 is not checked.
std::vector<std::string> HairOrder(TopicController* match) {
  std::vector<std::string> ids;
  for (auto& i : match->currentTopic.types[0].items) ids.push_back(i.id);
  return ids;
}

TEST_F(MatchTest, ItemOrder_BelowTheFreeTopSortsPricesAsText_FromItOnShuffles) {
  WritePictures();
  Write("Assets/cms_ry58/topic_1.json", kPricedTopic);
  // Names the task to play, which takes chance out of the test: topic 1 has two candidates, 11 and
  // 41.
  TopicController::nextTaskId = "11";
  ASSERT_TRUE(StartMatch(1, 2, false));
  // Prices compare character by character: "100" comes before "20" because 1 sorts before 2, and
  // "5" comes before "50" because it is its prefix. The two items at 20 keep their file order, so
  // the sort has to be stable.
  EXPECT_EQ(HairOrder(match()),
            (std::vector<std::string>{"132000", "132100", "132020", "132021", "132005", "132050"}))
      << "text order: 0, 100, 20, 20 (file order kept), 5, 50";

  const std::vector<std::string> fileOrder{"132005", "132020", "132000", "132100", "132021", "132050"};
  bool reordered = false;
  // A shuffle of six items may by chance land on the file order, so one changed order out of the
  // two seeds is enough.
  for (int seed : {3, 4}) {
    Random::Seed(seed);
    TopicController::nextTaskId = "11";
    ASSERT_TRUE(StartMatch(1, 3, false));
    std::vector<std::string> order = HairOrder(match());
    // Checks that the shuffle neither loses nor doubles an item.
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), fileOrder.begin(), fileOrder.end()));
    if (order != fileOrder) reordered = true;
  }
  EXPECT_TRUE(reordered) << "level 3 shuffles";
}

// A bad record costs only itself: the match still opens with what is left. The three faults are a
// negative price, a type id that names no clothing type, and a null price, which is reported as
// missing.
TEST_F(MatchTest, TopicItems_WithWrongPricesOrTypesAreLeftOutWithALineEach) {
  WritePictures();
  Write("Assets/cms_ry58/topic_1.json", R"j({"version":"1","model":"1","types":[{"type":"32","items":[
 {"id":"132005","type_id":"32","image":"item/132001.png","price":"-10","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132020","type_id":"32","image":"item/132001.png","price":"20","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132000","type_id":"77","image":"item/132001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
 {"id":"132100","type_id":"32","image":"item/132001.png","price":null,"price_unit":"2","pos_x":"375","pos_y":"400","models":["1"]}]}]})j");
  TopicController::nextTaskId = "11";
  ASSERT_TRUE(StartMatch(1, 2, false));
  EXPECT_EQ(HairOrder(match()), std::vector<std::string>{"132020"});
  // The index in each line is the record's place in the file, not among the kept items: the third
  // record is still items[2] although items[0] was dropped before it.
  for (const char* line : {"topic_1.json: types[0].items[0] (id \"132005\"): price -10 is outside 0 to 1000000; record skipped",
                           "topic_1.json: types[0].items[2] (id \"132000\"): type_id \"77\" names no clothing type",
                           "topic_1.json: types[0].items[3] (id \"132100\"): price is missing"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(MatchTest, GroupTask_IsTheFirstRowHoldingTheLevel_ElseTheFirstRow) {
  struct Case {
    // The row is the id of the group row expected for the level: levels 1 and 2 share row 2, and
    // level 5 gives row 3. A level that no row holds falls back to the first row and does not stop
    // the match.
    int level, row;
  } cases[] = {{0, 1}, {1, 2}, {2, 2}, {5, 3}, {6, 1}, {150, 1}};
  WritePictures();
  for (const Case& c : cases) {
    ASSERT_TRUE(StartMatch(1, c.level, false)) << c.level;
    EXPECT_EQ(match()->groupTask.id, c.row) << "level " << c.level;
  }
}

// Notes the game time of the first frame in which each step's effect can be seen, then compares
// those times. The order and the delays are thus checked from the outside, without hooks into the
// opening itself.
TEST_F(MatchTest, Opening_WaitsForTheModel_ThenRunsItsStepsInOrderOnTheGameClock) {
  WritePictures();
  LoadContent();
  // The cloud, covering the screen with the topic's name, as the battle intro leaves it.
  GameObject* cloudObj = WhiteCloudScene::Build(nullptr);
  // The cloud must outlive the load of the "Game" scene below, since the opening animates this
  // very object.
  DontDestroyOnLoad(cloudObj);
  auto* cloud = cloudObj->GetComponent<WhiteCloudScene>();
  LoadingController::instances->whiteCloud = cloud;
  LoadingController::instances->whiteCloudObject = cloudObj;
  // The name has to start fully visible. At alpha 0 its fade would be marked as finished in the
  // first frame.
  cloud->txtTaskName->color.a = 1;
  Audio::UseSilentBackend();
  WriteClip("Assets/Resources_moved/Audio/BGM/game.mp3", 1.0);
  GameObject::Create("Sound")->AddComponent<SoundController>();
  // Every picture waits until a second has passed, the model's too.
  FakeLoads loads;
  // Installed before the scene loads, so that the model's first picture requests are already held
  // back.
  loads.Install();

  Configs::RequireTopic = 1;
  TopicController::nextTaskId = "11";
  loop.scenes().LoadScene("Game");
  struct Seen {
    // A slot of -1 means the step has not been seen yet. Game times are not negative, so the two
    // cannot be confused.
    double tabs = -1, init = -1, tab = -1, bg = -1, cloud = -1, nameGone = -1, fade = -1, cover = -1, slide = -1,
           popup = -1, music = -1;
  } at;
  // Keeps the first time a condition holds and ignores later frames, so a condition that stays
  // true does not move its mark.
  auto mark = [this](double& slot, bool now) {
    if (slot < 0 && now) slot = loop.time().time;
  };
  double start = loop.time().time;
  // Music is the last step awaited, so its mark ends the loop. If the opening gets stuck, the loop
  // stops after 600 frames and the slots still at -1 make the checks below fail.
  for (int frame = 0; frame < 600 && at.music < 0; ++frame) {
    // Repeated on every frame after the first second, because a picture that lands can lead to
    // further requests.
    if (loop.time().time - start >= 1.0) loads.AnswerAll();
    loop.RunFrame();
    TopicController* m = match();
    ASSERT_TRUE(m);
    mark(at.tabs, dressBar()->grid->itemCount() > 0);
    mark(at.init, m->isInitPlayer1);
    mark(at.tab, m->currentDressType != nullptr);
    mark(at.bg, BgTopicController::instances && BgTopicController::instances->bgSpriteRender->sprite != nullptr);
    mark(at.cloud, cloud->cloudAnimator->GetBool("isOpen"));
    mark(at.nameGone, cloud->txtTaskName->color.a <= 0.001f);
    // The slot is missing until the model has built it, hence the null check before its colour is
    // read.
    RyFashionType* skin = slot("41");
    mark(at.fade, skin && skin->ryFashionTypeSprite->color.a > 0);
    mark(at.cover, PuInfo::instances->imgCover->sprite != nullptr);
    // The panel slides in towards smaller x, so the first frame left of the hidden position marks
    // the start of the slide, not its end.
    mark(at.slide, UiGameController::instane->panelDressUp->anchoredPosition.x < UiGameController::kDressHiddenX);
    mark(at.popup, PuInfo::instances->main->gameObject()->activeSelf());
    for (auto& v : Audio::System().Voices())
      if (v.channel == "music" && v.loop) mark(at.music, true);
  }
  FakeLoads::Uninstall();
  // Checked on its own because a slot still at -1 would pass the less-than comparison with the
  // model's time below.
  EXPECT_GE(at.tabs, 0);
  EXPECT_GE(at.init - start, 1.0) << "the model's pictures came after a second";
  EXPECT_LT(at.tabs, at.init) << "the tabs are laid out while the model builds";
  EXPECT_GE(at.tab, at.init) << "no tab is selected before the model has its slots";
  EXPECT_GE(at.bg, at.tab);
  EXPECT_GE(at.cloud, at.bg);
  // Steps are seen only once per frame, so the delays need a margin. If the cloud starts at T, the
  // name is gone near T + 0.25 and the model fades in near T + 0.3; if the cover appears at C, the
  // panel moves near C + 0.3 and the popup opens near C + 0.6.
  EXPECT_NEAR(at.nameGone - at.cloud, 0.25, 0.02) << "the topic's name fades with the opening cloud";
  EXPECT_NEAR(at.fade - at.cloud, 0.3, 0.04) << "300 ms after the cloud starts to open, the model fades in";
  EXPECT_GE(at.cover, at.fade);
  EXPECT_NEAR(at.slide - at.cover, 0.3, 0.04) << "300 ms after the cover, the dress panel slides in";
  EXPECT_NEAR(at.popup - at.slide, 0.3, 0.04) << "the task popup opens when the 0.3 s slide ends";
  EXPECT_GE(at.music, at.popup);
  EXPECT_EQ(match()->openingState, TopicController::OpeningState::Open);
  EXPECT_TRUE(Logged("Match: task 11 ready"));
}

TEST_F(MatchTest, PhaseChanges_SetTheStateOnlyAfterTheSlides_AndBackFromMakeUpPassesTheAdCallAtOnce) {
  UseAds();
  ASSERT_TRUE(StartMatch(1));
  RecordSounds();
  GameObject* back = HeaderUIManager::instance->btnBackToMap.get();
  EXPECT_TRUE(back->activeSelf()) << "the header's back button shows while dressing";

  match()->ChangeGameState();
  // The two waits bracket the change: at 0.3 s the state is still Dress, at 0.4 s it is MakeUp.
  // Code that reads the state during the slide therefore still sees the old phase.
  loop.RunSeconds(0.3);
  EXPECT_EQ(Configs::GameState, GameState::Dress) << "still dressing while the panels move";
  loop.RunSeconds(0.1);
  EXPECT_EQ(Configs::GameState, GameState::MakeUp);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(Played("open_makeup_mode"));
  loop.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(UiGameController::instane->btnBackDressUp->anchoredPosition.x, 0);

  // The same call goes back when the state is MakeUp, but this direction passes through the ad
  // call first. No frame runs before the tween is checked, so the tween can exist only if the
  // completion ran inside the call.
  match()->ChangeGameState();
  EXPECT_TRUE(Logged("Show ad full:back_makeup is turn off:False"));
  // The ad call's completion ran before it returned: the back button is already on its way out.
  Tween leaving = UiGameController::instane->SlideOf(UiGameController::instane->btnBackDressUp.get());
  ASSERT_TRUE(leaving.Valid());
  match()->ChangeGameState();  // a second tap while the panels move changes nothing
  // Again a bracket: still MakeUp 0.3 s after the tap, Dress by 0.5 s.
  loop.RunSeconds(0.3);
  EXPECT_EQ(Configs::GameState, GameState::MakeUp);
  loop.RunSeconds(0.2);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_TRUE(back->activeSelf());
  EXPECT_TRUE(Played("open_dressup_mode"));
  // The second tap was dropped before it reached the ad call; otherwise the line would be there
  // twice.
  EXPECT_EQ(Count("Show ad full:back_makeup"), 1);
}

// An ordinary submission is stopped by the first thing missing, clothes before make-up, and opens
// that popup. A quick one skips these checks and goes to battle with nothing chosen.
TEST_F(MatchTest, Submit_OpensTheRightPopup_OrStartsTheBattleOnce) {
  struct Case {
    const char* name;
    std::vector<const char*> wear;
    bool quick;
    const char* popup;  // "" for none
    bool battle;
  } cases[] = {
      {"nothing worn", {}, false, "PUNoDressup", false},
      {"dress and shoes, no make-up", {"101012", "104010"}, false, "PUNoMakeup", false},
      {"dress, shoes and brows", {"101012", "104010", "140001"}, false, "", true},
      {"quick, nothing tested", {}, true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The event recorder and the lines start afresh for each case; otherwise the submit counted in
    // the third case would show up again in the fourth.
    UseAnalytics(true);
    lines.clear();
    TopicController::nextTaskId = "11";
    ASSERT_TRUE(StartMatch(1));
    for (const char* id : c.wear) model()->InitRYFashionItem(item(id));
    Settle();
    match()->Submit(c.quick);
    match()->Submit(c.quick);  // a second tap while the button slides away
    // Brackets the 400 ms wait: a quick submission has logged nothing at 0.36 s and one line at
    // 0.43 s. An ordinary ready look is already logged at 0.05 s.
    loop.RunSeconds(c.quick ? 0.36 : 0.05);
    EXPECT_EQ(Count("Submit look: task 11"), c.battle && !c.quick ? 1 : 0);
    loop.RunSeconds(0.07);
    EXPECT_EQ(Count("Submit look: task 11"), c.battle ? 1 : 0) << "a quick submission waits 400 ms";
    for (const char* popup : {"PUNoDressup", "PUNoMakeup"})
      EXPECT_EQ(Ui(std::string("Popups/") + popup)->activeSelf(), std::string(c.popup) == popup) << popup;
    int submitClicks = 0, quickClicks = 0;
    // Events without this field, or with a value that is not text, are other kinds of event and
    // are passed over.
    for (auto& e : analytics->events) {
      auto* v = e.Find("ui_button_click");
      if (!v || !std::holds_alternative<std::string>(*v)) continue;
      submitClicks += std::get<std::string>(*v) == "Game_submit";
      quickClicks += std::get<std::string>(*v) == "Game_quick_submit";
    }
    EXPECT_EQ(submitClicks, c.battle && !c.quick ? 1 : 0) << "\"submit\" goes out only for a ready look";
    EXPECT_EQ(quickClicks, c.quick ? 1 : 0);
    EXPECT_EQ(match()->isSubmitted(), c.battle);
    if (c.battle) {
      EXPECT_FALSE(Ui("DressBar")) << "the dressing UI is gone";
      EXPECT_FALSE(Ui("MakeUpBar"));
      EXPECT_EQ(Configs::IsNextLevel, false) << "nothing is booked before the reveal";
      // The battle takes over: its countdown comes up.
      EXPECT_TRUE(loop.RunUntil([] {
        // Looked up again on each poll and checked link by link, because the screen or its panel
        // may not be there yet in the early frames.
        UiGameController* screen = UiGameController::instane.get();
        return screen && screen->panelWaitOpponent && screen->panelWaitOpponent->gameObject()->activeInHierarchy();
      }, 300));
    }
  }
}

TEST_F(MatchTest, GetModelScore_SumsTheChosenItems_RoundingHalvesAwayFromZero) {
  TopicController::nextTaskId = "11";
  ASSERT_TRUE(StartMatch(1));
  EXPECT_EQ(TopicController::GetModelScore(*model()), 0) << "defaults score nothing";
  // Settles before the scores are overwritten below, so the score that the equip works out cannot
  // land later on top of the hand-set numbers.
  Wear({"101012", "132001"});
  // Quarters are exact in a float, so 10.25 + 2.25 is exactly 12.5 and the half case is really
  // reached. Rounding halves to even would give 12 here.
  slot("1")->currentItem->score = 10.25f;
  slot("32")->currentItem->score = 2.25f;
  EXPECT_EQ(TopicController::GetModelScore(*model()), 13) << "12.5 rounds up";
  slot("32")->currentItem->score = 2.0f;
  EXPECT_EQ(TopicController::GetModelScore(*model()), 12);
  // The sum is -14.5 + 2 = -12.5. Adding a half and rounding down would give -12, so the negative
  // half needs its own check.
  slot("1")->currentItem->score = -14.5f;
  EXPECT_EQ(TopicController::GetModelScore(*model()), -13) << "-12.5 rounds away from zero";
}

TEST_F(MatchTest, BackToHome_FreesTheMatch_OnceEvenWhenTappedTwice) {
  UseAds();
  ASSERT_TRUE(StartMatch(1));
  // These references turn false once their object is destroyed, which is how the checks after the
  // scene change tell that the match was freed.
  Ref<GameObject> world = match()->gameScene;
  Ref<RyFashionModelController> player = match()->modelController;
  Ref<BgTopicController> bg = BgTopicController::instances;
  int splashes = 0;
  // The cloud's opening sound stands for one departure, so a second departure would raise the
  // count to 2.
  CoreHooks::playSound = [&](const std::string& name) {
    if (name == Configs::str_sfx_cloud_open) ++splashes;
  };
  // Both back buttons and the stand-in's call may land together.
  ASSERT_TRUE(Tap("Buttons/btnExit"));
  HeaderUIManager::instance->btnBackToMap->GetComponent<ui::Button>()->onClick.Invoke();
  match()->BackToHome();
  ASSERT_TRUE(RunUntilScene("Map"));
  EXPECT_EQ(splashes, 1);
  EXPECT_EQ(Count("Show ad full:back_home is turn off:False"), 1);
  EXPECT_FALSE(world);
  EXPECT_FALSE(player);
  EXPECT_FALSE(bg);
  // Ten more frames give a late second departure the time to show itself in the log.
  loop.RunFrames(10);
  EXPECT_EQ(Count("Show ad full:back_home"), 1);
}

TEST_F(MatchTest, Restart_KeepsTopicAndLevel_NextLevelMarksTheFlightAndGoesToTheMap) {
  ASSERT_TRUE(StartMatch(1, 2));
  // The old match is already open, so waiting for an open match alone would end at once. Waiting
  // until this reference is false makes sure that the new match is the one examined.
  Ref<TopicController> first = TopicController::instances;
  match()->Restart();
  loop.RunUntil([&] { return !first && match() && match()->openingState != TopicController::OpeningState::Opening; },
                3000);
  ASSERT_TRUE(match());
  EXPECT_EQ(Configs::RequireTopic, 1);
  EXPECT_EQ(Configs::LevelIndex, 2);
  // The wait also ends if the opening gave up, so the open state has to be checked separately.
  EXPECT_EQ(match()->openingState, TopicController::OpeningState::Open);

  match()->NextLevel();
  EXPECT_TRUE(Configs::IsNextLevel);
  EXPECT_TRUE(RunUntilScene("Map", 10));
}

// What used to leave the player behind a closed cloud: each now names the problem and loads
// the map, which opens the cloud.
TEST_F(MatchTest, AMatchThatCannotOpen_LogsWhy_AndGoesToTheMap) {
  // The two bad topic files fail differently: one is cut off in mid-list and cannot be parsed, the
  // other parses but has a list as a price. A null or negative price merely drops its record,
  // whereas a field of the wrong type ends the whole match.
  struct Case {
    const char* name;
    int topic;
    const char* file;      // replaces a fixture file first ("" none)
    const char* content;
    const char* logged;
  } cases[] = {
      {"no task for the topic", 99, "", "", "Match: no task for topic 99"},
      {"no topic file", 404, "", "", "topic_404.json"},
      {"unreadable topic file", 1, "Assets/cms_ry58/topic_1.json", "{\"types\": [", "topic_1.json of task"},
      {"no group rows", 1, "Assets/cms_ry58/groups_task.json", "[]", "Match: there is no group task row"},
      {"a list where a price belongs", 1, "Assets/cms_ry58/topic_1.json",
       R"({"types":[{"type":"32","items":[{"id":"1","type_id":"32","price":["10"],"price_unit":"1"}]}]})",
       "topic_1.json of task 11 has fields of the wrong type"},
  };
  WritePictures();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenes().DestroyEverything();
    loop.scenes().LoadScene("Map");
    // An empty file name means that the case needs no replacement. The write comes before the
    // content is loaded, so that the load meets the broken file.
    if (*c.file) Write(c.file, c.content);
    LoadContent();
    // Cleared after the content load, so the expected line has to come from the attempt to start
    // the match.
    lines.clear();
    EXPECT_FALSE(StartMatch(c.topic, 0, false));
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_TRUE(RunUntilScene("Map", 10));
    // Puts the fixtures back for the next case. The checks above are EXPECTs, which do not leave
    // the loop, so a failing case still gets here.
    Write("Assets/cms_ry58/topic_1.json", dressuptest::kTopic1Json);
    Write("Assets/cms_ry58/groups_task.json", dressuptest::kGroupsJson);
  }
}

TEST_F(MatchTest, AModelThatNeverGetsItsSlots_EndsTheOpening_InsteadOfAWaitWithoutEnd) {
  WritePictures();
  LoadContent();
  FakeLoads loads;
  loads.Install();
  Configs::RequireTopic = 1;
  loop.scenes().LoadScene("Game");
  // The build is waiting on its first picture when its model goes.
  ASSERT_TRUE(loop.RunUntil([&] { return !loads.pending.empty(); }, 600));
  // Destroys the model while its build is suspended on a picture, so the slots that the opening
  // waits for can no longer appear.
  Destroy(model()->gameObject());
  EXPECT_TRUE(loop.RunUntil([&] {
    // Pictures go on being answered, so the opening cannot be held up by a load; what it has to
    // notice is that the model is gone.
    loads.AnswerAll();
    return Scene() == "Map";
  }, 600));
  EXPECT_TRUE(Logged("Match: the model of task"));
  FakeLoads::Uninstall();
}

TEST_F(MatchTest, AMainModelMissingFromTheModelTable_StillOpens) {
  WritePictures();
  std::string tasks = dressuptest::kTasksJson;
  // Replaces the first match only, which is 14 characters long: 10 for the quoted key, 1 for the
  // colon and 3 for the quoted value. If the text were not found, replace would throw, so the test
  // cannot run on unchanged data by accident.
  tasks.replace(tasks.find("\"model_id\":\"1\""), 14, "\"model_id\":\"9\"");
  Write("Assets/cms_ry58/tasks.json", tasks);
  TopicController::nextTaskId = "11";
  ASSERT_TRUE(StartMatch(1));
  // The unknown id is kept as it is, and the opening still counts the model as set up. Unlike a
  // missing topic or group row, this does not send the player back to the map.
  EXPECT_EQ(Configs::ModelId, "9");
  EXPECT_TRUE(match()->isInitPlayer1);
}

}  // namespace
