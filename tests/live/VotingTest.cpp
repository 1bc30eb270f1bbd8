// The voting scene on the dress-up fixture's content: the road's data and its fallbacks, the
// looks generated from a topic, ten votes paying the road in order, a second visit, the tutorial
// and the way back to the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "dressup/DressupTestKit.h"
#include "engine/input/Input.h"
#include "live/VoteController.h"
#include "live/VoteUi.h"
#include "live/VotingScene.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"
#include "startup/FirebaseController.h"

using namespace dressuptest;
using engine::GameObject;

namespace {

// The ten points as text, with one entry replaced when asked.
std::string Road(int points, int firstReward = 50) {
  // The first ten entries make up the road that the payment tests rely on. Type 0 pays cash: 50 +
  // 60 + 80 + 100 + 120 + 150 = 560. Types 1 and 2 both pay gems: 2 + 3 + 4 + 5 = 14. The last two
  // entries exist only so that a road of 12 points can be built, and the callers must not ask for
  // more than 12.
  const int rewards[] = {50, 60, 2, 80, 100, 3, 120, 150, 4, 5, 7, 9};
  const int types[] = {0, 0, 1, 0, 0, 1, 0, 0, 2, 1, 0, 0};
  std::string s = R"({"voting_reward_road":[)";
  for (int i = 0; i < points; ++i) {
    // Only the first point can be replaced. Its value shows later which of two roads was taken, or
    // what a zero reward does.
    int reward = i == 0 ? firstReward : rewards[i];
    s += std::string(i ? "," : "") + R"({"level":)" + std::to_string(i + 1) + R"(,"currency_type":)" +
         std::to_string(types[i]) + R"(,"reward":)" + std::to_string(reward) + "}";
  }
  return s + "]}";
}

class VotingTest : public DressupTest {
 protected:
  // The road and the pictures are written before the content is loaded. The pick hook is set last,
  // to task "11", and a test that needs another task calls Pick again before it opens the scene.
  VotingTest() {
    coreui::RegisterCoreUi();
    live::RegisterVotingScene();
    // An empty scene is enough for Map, as the tests look only at the active scene's name. The
    // check leaves a Map that is already registered alone.
    if (!engine::SceneManager::HasScene("Map")) engine::SceneManager::RegisterScene("Map", [](engine::Scene&) {});
    Write(VoteController::kRoadAddress, Road(10));
    WritePictures();
    LoadContent();
    engine::GameObject* fb = engine::GameObject::Create("Firebase");
    firebase = fb->AddComponent<FirebaseController>();
    // The configuration object has to outlive the scene loads that each test makes.
    engine::DontDestroyOnLoad(fb);
    // After the remote configuration, which owns the analytics gate.
    UseAnalytics(true);
    mediation = std::make_shared<sdk::FakeMediation>();
    sdk::Services::Get().mediation = mediation;
    IronSourceController::EnsureCreated();
    Pick("11");
  }
  // The hook is static, so without this reset the picker would carry over into the next test.
  ~VotingTest() override { VoteController::pickTask = {}; }

  void Pick(std::string id) {
    // The id is captured by value because the hook runs long after Pick has returned. The result
    // points into the caller's list, and is null when no task has the id.
    VoteController::pickTask = [id](std::vector<RyTask>& tasks) -> RyTask* {
      for (auto& t : tasks)
        if (t.id == id) return &t;
      return nullptr;
    };
  }
  // Opens the scene and waits until its first look is shown (false when it is not).
  bool Open() {
    engine::Scenes().LoadScene("Voting");
    // The instance is tested first, since it can still be null while the scene loads.
    return loop.RunUntil([] { return VoteController::instance && VoteController::instance->isReady(); }, 1200);
  }
  void FinishTutorial() {
    // A failed ASSERT in a helper ends only the helper, not the test that called it, so the test
    // goes on after a timeout here.
    ASSERT_TRUE(loop.RunUntil([] { return tutorialButton() && tutorialButton()->activeInHierarchy(); }, 600));
    tutorialButton()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    loop.RunSeconds(0.5);
  }
  static GameObject* tutorialButton() { return engine::Scenes().Find("Voting/VoteTutorial/assistant/btnFinishTutorial"); }
  static VoteController* ctl() { return VoteController::instance.get(); }
  static VoteUIAssistant* ui() { return VoteUIAssistant::instance.get(); }
  static bool ButtonsUp() {
    // Only the like button is examined. It must accept clicks and also have grown back to full
    // size, so a button still scaling up does not count as ready.
    auto* like = ui()->likeButton()->GetComponent<engine::ui::Button>();
    return like->interactable && ui()->likeButton()->transform().localScale().x > 0.99f;
  }
  // One vote; waits until the next look's buttons are up, or the finish panel after the tenth.
  void Vote(bool like) {
    if (like) ctl()->LikeClick();
    else ctl()->DisLikeClick();
    // After the tenth vote the buttons stay disabled, so waiting for them alone would run into the
    // limit. The level check ends the wait in that case.
    ASSERT_TRUE(loop.RunUntil([] { return !ctl()->isVoting() && (ButtonsUp() || ctl()->currentLevel >= 10); }, 1200));
  }
  int Events(std::string_view name) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of events with exactly this name.
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }

  FirebaseController* firebase = nullptr;
  std::shared_ptr<sdk::FakeMediation> mediation;
};

TEST(VotingRoad, ParseRoad_KeepsTheFirstTenPointsAndRefusesFewer) {
  // Text that is no JSON, an array in place of the object and a road of nine points are all
  // refused. Twelve points are cut to ten, and a first reward of zero is still a usable road.
  struct Case {
    std::string text;
    bool usable;
  } cases[] = {{"", false}, {"garbage", false}, {"[1,2]", false}, {Road(9), false}, {Road(10), true}, {Road(12), true},
               {Road(10, 0), true}};
  for (const Case& c : cases) {
    std::string why;
    auto road = VoteController::ParseRoad(c.text, &why);
    EXPECT_EQ(road.has_value(), c.usable) << c.text;
    if (!road) {
      // A refusal must come with a reason in the second argument.
      EXPECT_FALSE(why.empty());
      continue;
    }
    ASSERT_EQ(road->voting_reward_road.size(), 10u) << c.text;
    // The tenth reward is 5 in the twelve-point road too, which shows that the surplus is cut from
    // the end.
    EXPECT_EQ(road->voting_reward_road[9].reward, 5);
  }
}

TEST(VotingRoad, ChooseRoad_TakesTheRemoteTextOnlyWhenItIsUsable) {
  std::string packed = Road(10, 50), remote = Road(10, 70);
  // The first reward tells the source: 50 is the packed road and 70 the remote one. A usable
  // remote text wins, even when there is no packed text at all. An empty, broken or too short
  // remote text falls back to the packed road, and two unusable texts give no road.
  struct Case {
    std::optional<std::string> packed;
    std::string remote;
    int firstReward;  // -1: no road
  } cases[] = {{packed, "", 50}, {packed, remote, 70}, {packed, "{nope", 50}, {packed, Road(3), 50},
               {std::nullopt, remote, 70}, {"[]", remote, 70}, {std::nullopt, "", -1}, {"x", "y", -1}};
  for (const Case& c : cases) {
    auto road = VoteController::ChooseRoad(c.packed, c.remote);
    if (c.firstReward < 0) {
      EXPECT_FALSE(road) << c.remote;
      continue;
    }
    ASSERT_TRUE(road) << c.remote;
    EXPECT_EQ(road->voting_reward_road[0].reward, c.firstReward) << c.remote;
  }
}

// Entries: a wearable dress, an earring type the task does not dress, an empty entry, a
// groom-only hair and a mixed shoe entry.
TEST(VotingLooks, GenerateLooks_TakesOnlyWearableItemsOfTheTasksTypes) {
  auto item = [](std::string id, std::string type, std::vector<std::string> models) {
    RyFashionItem i;
    i.id = std::move(id);
    i.type_id = std::move(type);
    i.models = std::move(models);
    return i;
  };
  // With main model "1", the types leave few choices. Both dresses fit, "3" is empty, h1 fits only
  // model "4", h2 fits none, and of the shoes only s2 lists "1".
  std::vector<RyTopicRequireType> types = {
      {"1", {item("d1", "1", {"1"}), item("d2", "1", {"1", "2"})}},
      {"7", {item("e1", "7", {"1"})}},
      {"3", {}},
      {"32", {item("h1", "32", {"4"}), item("h2", "32", {})}},
      {"4", {item("s1", "4", {"4"}), item("s2", "4", {"1", "4"})}},
      {"41", {item("k1", "41", {"1"})}},
  };
  RyTask task;
  task.main_model.model_id = "1";
  // Type "7" is left out here, so e1 must never appear although model "1" could wear it.
  task.filter_types = {"1", "3", "32", "4"};
  std::vector<Costumes> looks(10);
  VoteController::GenerateLooks(types, task, looks);
  for (const Costumes& look : looks) {
    std::vector<std::string> ids;
    for (auto* i : look.items) ids.push_back(i->id);
    // Types "3" and "32" add nothing, not even a null entry, so a look is one dress followed by
    // s2, in the order of the filter types. The dress may be either one, hence the two accepted
    // ids.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids[0] == "d1" || ids[0] == "d2");
    EXPECT_EQ(ids[1], "s2");
  }

  // A main model whose first item is its skin adds the skin's type.
  task.main_model.items = {item("k0", "41", {"1"})};
  std::vector<Costumes> withSkin(3);
  VoteController::GenerateLooks(types, task, withSkin);
  for (const Costumes& look : withSkin) {
    ASSERT_EQ(look.items.size(), 3u);
    // The skin comes after the filtered items and is taken from the topic's entries for type "41".
    // It is k1, not the model's own k0.
    EXPECT_EQ(look.items[2]->id, "k1");
  }
}

TEST_F(VotingTest, TenVotes_PayTheRoadInOrder_EachWhenItsCoinLands) {
  ASSERT_TRUE(Open());
  FinishTutorial();
  EXPECT_EQ(prefs().GetInt(VoteController::kFinishVoteTutKey), 1);
  // What each vote must add, in road order. The ninth point has type 2 and pays gems like type 1.
  struct Pay {
    int cash, gems;
  } road[] = {{50, 0}, {60, 0}, {0, 2}, {80, 0}, {100, 0}, {0, 3}, {120, 0}, {150, 0}, {0, 4}, {0, 5}};
  for (int i = 0; i < 10; ++i) {
    // Plain ints hold the balances from before the vote, so they do not follow the later payment.
    int cash = Configs::Cash, gems = Configs::Gem;
    ctl()->LikeClick();
    // The currency decides which of the two flying effects is launched, so the test watches the
    // one that belongs to this point.
    GameObject* fly = road[i].cash ? ui()->vfxCashFly.get() : ui()->vfxGemFly.get();
    ASSERT_TRUE(loop.RunUntil([fly] { return fly->activeSelf(); }, 1200)) << i;
    double launched = engine::GetTime().time;
    // Nothing is paid at launch. The balance changes about 0.8 s later, when the coin lands.
    EXPECT_EQ(Configs::Cash.Get(), cash) << i;
    EXPECT_EQ(Configs::Gem.Get(), gems) << i;
    ASSERT_TRUE(loop.RunUntil([&] { return Configs::Cash.Get() != cash || Configs::Gem.Get() != gems; }, 600)) << i;
    EXPECT_NEAR(engine::GetTime().time - launched, 0.8, 0.05) << i;
    EXPECT_EQ(Configs::Cash.Get() - cash, road[i].cash) << i;
    EXPECT_EQ(Configs::Gem.Get() - gems, road[i].gems) << i;
    ASSERT_TRUE(loop.RunUntil([] { return !ctl()->isVoting(); }, 1200));
    // No further look follows the tenth vote, so there are no buttons to wait for after it.
    if (i < 9) {
      ASSERT_TRUE(loop.RunUntil(ButtonsUp, 120)) << i;
    }
  }
  loop.RunSeconds(1);
  EXPECT_TRUE(ui()->pnFinish->activeSelf());
  EXPECT_FALSE(ui()->likeButton()->GetComponent<engine::ui::Button>()->interactable);
  // No eleventh vote.
  int cash = Configs::Cash;
  ctl()->LikeClick();
  // The long run gives a wrongly accepted vote time to pay, so an unchanged balance means
  // something.
  loop.RunSeconds(6);
  EXPECT_EQ(ctl()->currentLevel, 10);
  EXPECT_EQ(Configs::Cash.Get(), cash);
  // The refused click is not recorded either.
  EXPECT_EQ(Events("vote_like"), 10);
  ui()->HideFinishPanel();
  loop.RunSeconds(0.6);
  EXPECT_FALSE(ui()->pnFinish->activeSelf());
}

TEST_F(VotingTest, SecondVisit_PaysTheRoadAgain_WithoutTheTutorial) {
  // The stored key marks the tutorial as finished before the scene opens.
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  for (int visit = 0; visit < 2; ++visit) {
    int cash = Configs::Cash, gems = Configs::Gem;
    ASSERT_TRUE(Open()) << visit;
    EXPECT_FALSE(ctl()->voteTutorial) << "the tutorial is removed on a later visit";
    // Even turns like and odd ones dislike, five of each per visit, so two visits give ten events
    // of each name. Both kinds of vote pay the road alike.
    for (int i = 0; i < 10; ++i) Vote(i % 2 == 0);
    loop.RunSeconds(1);
    // The cash points sum to 560 and the gem points to 14, in full again on the second visit.
    EXPECT_EQ(Configs::Cash.Get() - cash, 560) << visit;
    EXPECT_EQ(Configs::Gem.Get() - gems, 14) << visit;
  }
  EXPECT_EQ(Events("vote_like"), 10);
  EXPECT_EQ(Events("vote_dislike"), 10);
}

TEST_F(VotingTest, Result_CountsLikesWithTheirSuffix_AndResetsAfterwards) {
  EXPECT_EQ(VoteController::LikesText(42), "42 <color=#F870B0>likes</color>");
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  ASSERT_TRUE(Open());
  ctl()->DisLikeClick();
  // At 1.3 s the result is on screen. After 2.5 s more it is hidden and its text is back at zero
  // likes.
  loop.RunSeconds(1.3);
  engine::ui::Text* text = ui()->resultText();
  ASSERT_TRUE(ui()->resultPack->activeSelf());
  std::string shown = text->text;
  // The conversion stops at the space after the digits, so the markup does no harm. The number
  // must lie in the allowed range, and the whole text is then rebuilt from it to check the suffix.
  int likes = std::stoi(shown);
  EXPECT_GE(likes, VoteController::kMinLikes);
  EXPECT_LE(likes, VoteController::kMaxLikes);
  EXPECT_EQ(shown, VoteController::LikesText(likes));
  loop.RunSeconds(2.5);
  EXPECT_FALSE(ui()->resultPack->activeSelf());
  EXPECT_EQ(text->text, VoteController::LikesText(0));
}

TEST_F(VotingTest, BackToHome_PressedTwice_LeavesOnceThroughTheAdCall) {
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  ASSERT_TRUE(Open());
  ui()->BackToHome();
  // No frame runs between the two presses, so the second one arrives before the scene has changed.
  // One exit event shows that it was ignored.
  ui()->BackToHome();
  ASSERT_TRUE(loop.RunUntil([] { return engine::Scenes().activeScene()->name() == "Map"; }, 600));
  EXPECT_EQ(Events("vote_exit"), 1);
  EXPECT_TRUE(Logged("Show ad full: is turn off:False"));
}

TEST_F(VotingTest, SpaceKey_ForgetsTheTutorialAndReloads) {
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  ASSERT_TRUE(Open());
  engine::input::InputInjector::Key("space");
  // The injected key needs frames to be handled before its effect can be checked.
  loop.RunFrames(3);
  EXPECT_FALSE(prefs().HasKey(VoteController::kFinishVoteTutKey));
  ASSERT_TRUE(loop.RunUntil([] { return VoteController::instance && VoteController::instance->isReady(); }, 1200));
  // The tutorial button is found again only because the forgotten key brought the tutorial back.
  // Finishing it stores the key anew.
  FinishTutorial();
  EXPECT_EQ(prefs().GetInt(VoteController::kFinishVoteTutKey), 1);
}

TEST_F(VotingTest, UnusableRemoteRoad_UsesThePackedOne_AndAZeroRewardPaysNothing) {
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  // The remote road has only four points and is refused. The packed text then supplies twelve
  // points, which are cut to ten and begin with a zero reward.
  firebase->rewardVotingData = Road(4);
  Write(VoteController::kRoadAddress, Road(12, 0));
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Logged("reward_voting_data_json has 4 points"));
  ASSERT_EQ(ctl()->votingRoadRewardData.voting_reward_road.size(), 10u);
  int cash = Configs::Cash;
  Vote(true);
  EXPECT_EQ(Configs::Cash.Get(), cash);
  // A vote on a zero reward still moves along the road, so the second vote pays the second point,
  // 60.
  EXPECT_EQ(ctl()->currentLevel, 1);
  Vote(true);
  EXPECT_EQ(Configs::Cash.Get(), cash + 60);
}

TEST_F(VotingTest, AStartThatCannotGoOn_ReturnsToTheMap) {
  // Each case expects its own log text, so a line left from the first case cannot satisfy the
  // second.
  struct Case {
    const char* what;
    std::string road, task, log;
  } cases[] = {{"no road", "[]", "11", "no usable reward road"},
               {"no topic file", Road(10), "77", "has no readable topic file"}};
  for (const Case& c : cases) {
    Write(VoteController::kRoadAddress, c.road);
    Pick(c.task);
    engine::Scenes().LoadScene("Voting");
    EXPECT_TRUE(loop.RunUntil([] { return engine::Scenes().activeScene()->name() == "Map"; }, 600)) << c.what;
    EXPECT_TRUE(Logged(c.log)) << c.what;
  }
}

// The groom's task has no items of its own: looks carry no extra type and he wears his own
// skin and base outfit under them.
TEST_F(VotingTest, GroomLooks_HoldOnlyGroomItems_OverHisOwnDefaults) {
  prefs().SetInt(VoteController::kFinishVoteTutKey, 1);
  Pick("41");
  ASSERT_TRUE(Open());
  for (const Costumes& look : ctl()->costumes)
    for (RyFashionItem* i : look.items) {
      // Model "4" must be among the models of every item in the looks.
      EXPECT_NE(std::find(i->models.begin(), i->models.end(), "4"), i->models.end()) << i->id;
      EXPECT_NE(i->type_id, "41");
    }
  RyFashionModelController* model = ctl()->playerFashionModelController.get();
  ASSERT_TRUE(model->GetSkin());
  EXPECT_EQ(model->GetSkin()->id, "141004");
  Vote(true);
  // A vote brings the next look, and dressing it must leave the skin as it was.
  EXPECT_EQ(ctl()->playerFashionModelController->GetSkin()->id, "141004");
}

}  // namespace
