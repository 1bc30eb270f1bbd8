// The battle intro on the map: the opponent search, the topic roulette, the tutorial's topic,
// a city without an open topic, the cards' taps, the change of topic by rewarded video, and the
// start of the match behind the clouds.
#include <set>

#include "core/CurrencyVFXController.h"
#include "core/ResourceSpite.h"
#include "core/WhiteCloudScene.h"
#include "map/CityTestKit.h"
#include "sdk/ads/FakeMediation.h"
#include "sdk/attribution/FakeAttribution.h"
#include "services/AdjustManager.h"
#include "services/IronSourceController.h"

using namespace engine;

namespace citytest {
namespace {

// Shared steps of the intro tests. PlayCity goes from the saved level through the map to the
// running intro; avatars have to be registered before it. Cards, Highlighted and CardWith read the
// intro's cards as they are at the time of the call, so call them again after a change.
class BattleIntroTest : public CityTest {
 protected:
  // Avatars registered under these names (tiny pictures), before the map opens.
  void UseAvatars(const std::vector<std::string>& names) {
    GameObject* go = GameObject::Create("ResourceSpite");
    // Kept inactive while the list is filled, so the registry wakes with all its pictures.
    go->SetActive(false);
    auto* registry = go->AddComponent<ResourceSpite>();
    for (const auto& n : names) registry->spites.push_back(render::Sprite::Create(render::Texture::Create(4, 4), {0.5f, 0.5f}, 100, n));
    go->SetActive(true);
  }
  // The city offers these topics at this saved level; Play on its popup.
  void PlayCity(std::vector<std::string> offer, int saveLevel = 3, bool tutorial = false) {
    UseLevels(20, std::move(offer));
    OpenAt(saveLevel);
    // Cleared between opening the map and Play, so the intro starts with the tutorial unfinished.
    if (tutorial) Configs::IsFinishTut = false;
    Play();
  }
  std::vector<TopicBattleItem*> Cards() const {
    std::vector<TopicBattleItem*> out;
    for (auto& c : intro()->topicBattleItem) out.push_back(c.get());
    return out;
  }
  // The index of the first card whose frame is lit, or -1 between highlights and before the
  // roulette.
  int Highlighted() const {
    for (size_t i = 0; i < intro()->topicBattleItem.size(); ++i)
      if (Active(intro()->topicBattleItem[i]->frameChoosing)) return static_cast<int>(i);
    return -1;
  }
  TopicBattleItem* CardWith(BattleTopicSTT status) const {
    for (auto* c : Cards())
      if (c->status == status) return c;
    return nullptr;
  }
  // The fakes go into Services before the managers are created, so that the managers work with
  // them. Initialization has to succeed before the loaded event makes a rewarded video available.
  void UseAds() {
    mediation = std::make_shared<sdk::FakeMediation>();
    sdk::Services::Get().mediation = mediation;
    attribution = std::make_shared<sdk::FakeAttribution>();
    sdk::Services::Get().attribution = attribution;
    Configs::isPushAdjust = true;
    AdjustManager::EnsureCreated();
    Forget(IronSourceController::EnsureCreated()->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
  }
  // Plays one video through in the order of the real callbacks: displayed, rewarded only when
  // watched to the end, closed. The two frames let the game act on the outcome.
  void WatchVideo(bool paid) {
    mediation->rewarded->FireDisplayed();
    if (paid) mediation->rewarded->FireRewarded();
    mediation->rewarded->FireClosed();
    loop.RunFrames(2);
  }
  // The cloud transition of the content holder, as the boot makes it.
  WhiteCloudScene* UseCloud() {
    GameObject* cloud = WhiteCloudScene::Build(nullptr);
    // The transition has to outlive the map scene, since it covers the change to the match.
    DontDestroyOnLoad(cloud);
    content()->whiteCloud = cloud->GetComponent<WhiteCloudScene>();
    content()->whiteCloudObject = cloud;
    return content()->whiteCloud.get();
  }

  std::shared_ptr<sdk::FakeMediation> mediation;
  std::shared_ptr<sdk::FakeAttribution> attribution;
};

TEST_F(BattleIntroTest, RouletteSteps_ThreeLapsThenUpToTheResult) {
  // Three laps over 3 cards make 9 steps, then 0 and 1 lead up to result 1: 11 steps in all. One
  // card gives 3 + 1 = 4 steps, and no cards give none.
  EXPECT_EQ(UIBattleModel::RouletteSteps(3, 1), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
  EXPECT_EQ(UIBattleModel::RouletteSteps(1, 0), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(UIBattleModel::RouletteSteps(0, 0).empty());
}

TEST_F(BattleIntroTest, Search_FifteenToNineteenStepsTheVersusMarkOneBeforeTheLast) {
  std::set<int> counts;
  // Several seeds, because the number of steps is random: the range must hold for each of them,
  // and the last check wants at least two different counts.
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    UseAvatars({"avatar_3", "avatar_7", "avatar_12"});
    // Which step each sound came at.
    int steps = 0, vsAt = -1, burstAt = -1, doneSoundAt = -1;
    // Runs inside RunFrame, before the loop below has counted the picture change of that frame.
    // The sound therefore reads one less than the versus mark.
    CoreHooks::playSound = [&](const std::string& n) {
      if (n == Configs::str_sfx_find_opponent_done) doneSoundAt = steps;
    };
    PlayCity({"1", "2", "3", "6"});
    ASSERT_TRUE(intro() && intro()->showing());
    render::SpritePtr last;
    ui::Image* rival = intro()->imgRivalAvatar.get();
    // A step is a frame that ends with another rival picture than the last one seen. The loop
    // stops at the logged result, or after 400 frames if none comes.
    for (int frame = 0; frame < 400 && !Logged("Result "); ++frame) {
      loop.RunFrame();
      if (rival->sprite != last) {
        last = rival->sprite;
        ++steps;
      }
      if (vsAt < 0 && intro()->vs->gameObject()->transform().localScale().x > 0) vsAt = steps;
      if (burstAt < 0 && intro()->vfxFoundOpponents->isPlaying()) burstAt = steps;
    }
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 19);
    // With 17 steps the mark is first seen at 16, the sound is noted at 15 and the burst at 17.
    EXPECT_EQ(vsAt, steps - 1) << "the versus mark comes at step n-2 (counted from 1: n-1)";
    EXPECT_EQ(doneSoundAt, steps - 2) << "its sound with it, before the step is counted";
    EXPECT_EQ(burstAt, steps);
    // Cuts the 7 characters of "avatar_", so "avatar_12" must have been stored as "12".
    EXPECT_EQ(RivalInfo::avatar, last->name.substr(7));
    EXPECT_FALSE(RivalInfo::RivalName.empty());
    EXPECT_EQ(intro()->txtRivalName->text, RivalInfo::RivalName);
    counts.insert(steps);
    Scenes().DestroyEverything();
    Prefs::Close();
    // An old "Result " line would end the next seed's loop before its first frame.
    lines.clear();
  }
  EXPECT_GT(counts.size(), 1u) << "the step count is drawn";
}

// With an empty registry the search must still reach a result, with "1" as the stored avatar. The
// second half shows that a registered picture is used when there is one.
TEST_F(BattleIntroTest, Search_WithoutAvatarsTheRivalPictureStaysEmptyAndIsAvatarOne) {
  UseAvatars({});
  PlayCity({"1", "2"});
  ASSERT_TRUE(RunUntil([&] { return Logged("Result "); }, 4));
  EXPECT_FALSE(intro()->imgRivalAvatar->sprite);
  EXPECT_EQ(RivalInfo::avatar, "1");

  Scenes().DestroyEverything();
  // Without this the wait below would be met at once by the first half's result.
  lines.clear();
  UseAvatars({"avatar_7"});
  PlayCity({"1", "2"});
  ASSERT_TRUE(RunUntil([&] { return Logged("Result "); }, 4));
  EXPECT_EQ(RivalInfo::avatar, "7");
}

TEST_F(BattleIntroTest, Roulette_VisitsTheUnlockedCardsAHundredMillisecondsApartAndSettlesOnTheResult) {
  PlayCity({"1", "2", "3", "6", "7"}, 2);
  // At level 2 topics 1, 2 and 3 are open while 6 and 7 are locked, so the roulette runs over
  // three cards.
  ASSERT_EQ(intro()->topicUnlock, 3);
  std::vector<int> visits;
  std::vector<double> times;
  int shown = -1;
  for (int frame = 0; frame < 900 && !intro()->finishRoll; ++frame) {
    loop.RunFrame();
    int h = Highlighted();
    // Notes a card when it lights up, not on each frame it stays lit. A frame without any
    // highlight resets `shown`, so the same card lighting up again would count as a new visit.
    if (h >= 0 && h != shown) {
      visits.push_back(h);
      times.push_back(Now());
    }
    shown = h;
  }
  ASSERT_TRUE(intro()->finishRoll);
  int result = -1;
  for (auto& l : lines)
    if (l.rfind("Result ", 0) == 0) result = std::stoi(l.substr(7));
  ASSERT_GE(result, 0);
  // The logged result fixes the whole path: for result 1 it is three laps of 0, 1, 2 and then 0,
  // 1.
  EXPECT_EQ(visits, UIBattleModel::RouletteSteps(3, result));
  // The tolerance leaves room for times that are only read once per frame.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.02) << i;
  EXPECT_EQ(intro()->finalTopicSelect.get(), Cards()[static_cast<size_t>(result)]);
  // Settled: the others open for a change, the locked and empty cards stay, Start shows.
  for (int i = 0; i < 12; ++i) {
    // Twelve cards for five topics: 0 to 2 are open and one of them is the result, 3 and 4 are
    // locked, and 5 to 11 have no topic.
    BattleTopicSTT want = i == result ? BattleTopicSTT::SELECTED
                          : i < 3     ? BattleTopicSTT::WATCHAD
                          : i < 5     ? BattleTopicSTT::LOCK
                                      : BattleTopicSTT::COMMINGSOON;
    EXPECT_EQ(Cards()[static_cast<size_t>(i)]->status, want) << i;
  }
  EXPECT_TRUE(Active(intro()->btnStart));
  EXPECT_TRUE(Played(Configs::str_sfx_random_topic_done));
  EXPECT_FALSE(map()) << "the map went for the intro";
}

// In the tutorial the roulette must end on topic 5 wherever it lies among the open cards. The
// second part locks it and expects the fallback to card 0.
TEST_F(BattleIntroTest, Tutorial_StopsOnTopicFiveOrOnCardZeroWhenFiveIsLocked) {
  PlayCity({"1", "5", "2"}, 0, true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(intro()->finalTopicSelect->id, "5");

  Scenes().DestroyEverything();
  SetUnlockLevel(1, 3);  // topic 5 (and 1) lock; the VIP topic 8 stays open
  UseTopics();
  PlayCity({"5", "8"}, 0, true);
  ASSERT_EQ(intro()->topicUnlock, 1);
  // Topic 5 was offered first but lies on card 1: the open topic 8 is placed before the locked
  // one.
  EXPECT_EQ(Cards()[1]->id, "5");
  EXPECT_EQ(Cards()[1]->status, BattleTopicSTT::LOCK);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(intro()->finalTopicSelect->id, "8");
}

// Both offered topics are locked at level 0, so there is nothing to spin for. The intro has to
// withdraw and leave map, HUD and popup usable.
TEST_F(BattleIntroTest, NoOpenTopic_TheIntroClosesAndTheMapStays) {
  PlayCity({"6", "7"}, 0);
  loop.RunSeconds(1);
  EXPECT_TRUE(Logged("none of them open at level 0"));
  EXPECT_FALSE(intro()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(intro()->showing());
  ASSERT_TRUE(map());
  ASSERT_TRUE(hud());
  ASSERT_TRUE(Shown()) << "the popup is still there";
  // The map still answers: another Play tries again, a close closes.
  Shown()->Play();
  loop.RunFrames(3);
  // One line from PlayCity and one from the second Play, which proves that the button still
  // responds.
  EXPECT_EQ(CountLogged("none of them open at level 0"), 2);
  Shown()->Close();
  loop.RunSeconds(0.5);
  EXPECT_FALSE(Shown());
}

TEST_F(BattleIntroTest, Cards_TapsByState) {
  UseAds();
  PlayCity({"1", "2", "6"}, 1);
  // Cards 0 and 1 are open, card 2 holds the locked topic 6, and the cards from 3 on are empty.
  ASSERT_EQ(intro()->topicUnlock, 2);
  loop.RunSeconds(1);
  // Before the roulette settles every tap is ignored.
  TopicBattleItem* locked = Cards()[2];
  // The same tap opens the tooltip further down, once the roulette has settled.
  locked->AllClick();
  EXPECT_FALSE(locked->isShowToolTip);
  ASSERT_TRUE(Settle());

  TopicBattleItem* soon = Cards()[3];
  soon->AllClick();
  EXPECT_EQ(soon->status, BattleTopicSTT::COMMINGSOON);
  EXPECT_FALSE(Active(intro()->panelChangeTopic->gameObject()));

  locked->AllClick();
  EXPECT_TRUE(locked->isShowToolTip);
  EXPECT_EQ(locked->txtToolTips->text, "Win level 50");
  loop.RunSeconds(0.3);
  // A press elsewhere on the screen dismisses the tooltip. The wait after the release lets it
  // shrink to scale 0.
  input::InputInjector::Press(50, 300);
  loop.RunFrames(2);
  input::InputInjector::Release(50, 300);
  loop.RunSeconds(0.3);
  EXPECT_FALSE(locked->isShowToolTip);
  EXPECT_FLOAT_EQ(locked->toolTip->transform().localScale().x, 0);

  // The other open card offers a change by video; closed early, nothing changes.
  TopicBattleItem* chosen = intro()->finalTopicSelect.get();
  // Two cards are open and one is the result, so the other must be the one offered for a video.
  TopicBattleItem* offered = CardWith(BattleTopicSTT::WATCHAD);
  ASSERT_TRUE(offered);
  offered->AllClick();
  loop.RunSeconds(0.6);
  PanelChangeTopic* popup = intro()->panelChangeTopic.get();
  ASSERT_TRUE(Active(popup->gameObject()));
  EXPECT_EQ(popup->txtNotice->text, "Watch to play " + offered->ShownName() + "?");
  popup->WatchAdClick();
  // Closed without the reward: the choice stays, the popup remains open for another try and no
  // event is sent.
  WatchVideo(false);
  EXPECT_EQ(intro()->finalTopicSelect.get(), chosen);
  EXPECT_TRUE(Active(popup->gameObject()));
  EXPECT_EQ(Events("change_topic"), 0);

  // Makes a video available again for the second attempt.
  mediation->rewarded->ready = true;
  popup->WatchAdClick();
  WatchVideo(true);
  loop.RunSeconds(1);
  EXPECT_EQ(intro()->finalTopicSelect.get(), offered);
  EXPECT_EQ(offered->status, BattleTopicSTT::SELECTED);
  EXPECT_TRUE(Active(offered->txtTopicName)) << "its name is back";
  // The earlier choice turns NORMAL and not WATCHAD: going back to it costs no video, as the last
  // part of the test shows.
  EXPECT_EQ(chosen->status, BattleTopicSTT::NORMAL);
  EXPECT_FALSE(Active(chosen->btnChange));
  EXPECT_FALSE(Active(popup->gameObject()));
  EXPECT_EQ(Events("ad_reward_completed"), 2) << "the video service's and the panel's own";
  ASSERT_EQ(Events("change_topic"), 1);
  ASSERT_FALSE(attribution->events.empty());
  // The last attribution event carries a single parameter, the English name of the new topic.
  auto& params = attribution->events.back().callbackParameters;
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].second, offered->topicEnglishName);

  // Back to the first choice without a video.
  chosen->AllClick();
  EXPECT_EQ(intro()->finalTopicSelect.get(), chosen);
  EXPECT_EQ(chosen->status, BattleTopicSTT::SELECTED);
  EXPECT_EQ(offered->status, BattleTopicSTT::NORMAL);
  EXPECT_FALSE(Active(popup->gameObject()));
}

TEST_F(BattleIntroTest, Start_BeyondTheSavedLevelDoesNothingOtherwiseLoadsGameBehindTheClouds) {
  UseLevels(20, {"1", "2"});
  WhiteCloudScene* cloud = UseCloud();
  OpenAt(3);
  Play();
  ASSERT_TRUE(Settle());
  // One above the saved level 3: the click is logged, but no match is counted and nothing loads.
  intro()->orderNumber = 4;
  intro()->StartClick();
  loop.RunSeconds(2);
  EXPECT_EQ(Configs::played_match, 0);
  EXPECT_EQ(gGameLoads, 0);
  EXPECT_EQ(Clicks().back(), "Map_start_game_click");

  intro()->orderNumber = 3;
  // Copied now, because the intro goes away with the map when the match loads.
  std::string id = intro()->finalTopicSelect->id;
  intro()->StartClick();
  // The second tap must have no effect; the counts at the end show one load and one match.
  intro()->StartClick();
  EXPECT_EQ(cloud->txtTaskName->text, "Topic " + id);
  EXPECT_EQ(Configs::CurrentTopicEnglishName, "Topic " + id);
  loop.RunSeconds(1);
  EXPECT_EQ(cloud->txtTaskName->color.a, 1);
  // After one second the topic's name is fully visible, yet the match is not counted: that waits
  // for the closed cloud.
  EXPECT_EQ(Configs::played_match, 0) << "counted when the cloud has closed";
  ASSERT_TRUE(RunUntil([] { return gGameLoads > 0; }, 3));
  EXPECT_EQ(Configs::played_match, 1);
  EXPECT_EQ(Configs::RequireTopic, std::stoi(id));
  // Leaves time for a second load from the double tap to show up before the final counts.
  loop.RunSeconds(2);
  EXPECT_EQ(gGameLoads, 1);
  EXPECT_EQ(Configs::played_match, 1);
}

}  // namespace
}  // namespace citytest
