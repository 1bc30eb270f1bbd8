// Screenshots of the live popups for a person to look at (build/<cfg>/screenshots/live_*.png),
// on the built pack with the English texts and the currency header on top.
#include "live/LiveTestKit.h"

#include "core/DatetimeController.h"
#include "startup/LanguageLoader.h"
#include "startup/LocalizationSettings.h"

using namespace livetest;
using engine::GameObject;

namespace {

// Puts the daily mission, secret gift and spin wheel popups into chosen states and saves a picture
// of each one. SetUp lays a map picture and the currency header under them once the English texts
// are in. The tests then call the popups' click handlers directly, run the loop for as long as an
// animation needs, and take the shot through Expect. How a popup looks is left to the person
// viewing the pictures; the run itself checks little more than that the files exist, so the
// seconds between steps decide what a picture shows.
class LiveScreensTest : public LiveTest {
 protected:
  void SetUp() override {
    if (!hasPack) GTEST_SKIP() << "no built asset pack";
    auto* loader = GameObject::Create("lang")->AddComponent<LanguageLoader>();
    // The texts are loaded after localization reports itself ready, so this wait has to come
    // before LoadLang.
    loop.RunUntil([] { return LocalizationSettings::IsInitialized(); }, 600);
    loader->LoadLang();
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    // The map under the popups.
    GameObject* map = GameObject::Create("MapStandIn");
    engine::ui::kit::MakeCanvas(map, 0);
    engine::ui::kit::AddImage(engine::ui::kit::FullBox(map, "sea"), engine::Color::Rgba8(169, 219, 236));
    engine::ui::kit::SetSpriteFrom(engine::ui::kit::AddImage(engine::ui::kit::CenterBox(map, "world", {1500, 0}, {8192, 818})),
                          "Assets/Resources_moved/Map/world_map.png");
    UseHeader();
  }
  // A missing picture fails without stopping the test, so the later states are still taken.
  void Expect(const std::string& name) {
    std::string file = Shot(name);
    EXPECT_FALSE(file.empty()) << name;
  }
  // Finds a card by its path under the open popup, so OpenMissions must have run first. The result
  // is null when the path has no such object.
  DailyMissionCard* Card(MissionType t) {
    GameObject* go = DailyMissionController::instance->gameObject()->Find(
        std::string("views/availableContent/msContent/card_") + MissionTypeName(t));
    return go ? go->GetComponent<DailyMissionCard>() : nullptr;
  }
};

TEST_F(LiveScreensTest, DailyMissions) {
  UseMissions();
  // The three cards show three states in one picture: buying stands at 1 of 3 with one video
  // watched, collecting is complete at 100 of 100, and winning is already claimed.
  api->UpdateMission(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY, 1);
  Find(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY)->SetAdsProgress(1);
  api->UpdateMission(MissionType::COLLECT_XXX_POINTS, 100);
  api->UpdateMission(MissionType::WIN_XXX_MATCHES, 1);
  Find(MissionType::WIN_XXX_MATCHES)->SetClaimed();
  auto* ctl = OpenMissions();
  loop.RunSeconds(1);
  Expect("live_missions_list.png");

  Card(MissionType::COLLECT_XXX_POINTS)->ClaimClick();
  // Short enough to catch the claim while its effect is still under way; the 1.2 seconds after the
  // shot let it play on before the reload.
  loop.RunSeconds(0.3);
  Expect("live_missions_claim_flying.png");
  loop.RunSeconds(1.2);

  // One reload gives both pictures: the loading state after 0.5 seconds and the unavailable state
  // 2 seconds later.
  ctl->ReloadInternet();
  loop.RunSeconds(0.5);
  Expect("live_missions_loading.png");
  loop.RunSeconds(2);
  Expect("live_missions_unavailable.png");
}

TEST_F(LiveScreensTest, SecretGiftAndNotice) {
  UseMissions();
  auto* ctl = OpenMissions();
  loop.RunSeconds(1);
  for (auto t : {MissionType::WIN_XXX_MATCHES, MissionType::COLLECT_XXX_POINTS, MissionType::BUY_XXX_ITEM_SOFT_CURRENCY}) {
    // 1000 is above each requirement in the test data (1, 100 and 3), so all three missions can be
    // claimed, which readies the gift.
    api->UpdateMission(t, 1000);
    Card(t)->ClaimClick();
  }
  loop.RunSeconds(1.5);
  Expect("live_missions_gift_ready.png");
  ctl->secretCard->ClaimClick();
  loop.RunSeconds(0.5);
  Expect("live_gift_closed.png");
  SecretRewardPanel* panel = ctl->secretRewardPanel.get();
  panel->AnimReward();
  loop.RunSeconds(0.5);
  Expect("live_gift_burst.png");
  loop.RunSeconds(5);
  Expect("live_gift_revealed.png");
  panel->X2Click();
  WatchVideo(true);
  loop.RunSeconds(1);
  Expect("live_gift_x2.png");
  panel->NoThankClick();
  loop.RunSeconds(0.5);
  Expect("live_missions_notice.png");
}

TEST_F(LiveScreensTest, SpinWheel) {
  auto* spin = OpenSpin();
  ASSERT_TRUE(spin);
  loop.RunSeconds(1);
  Expect("live_spin_idle.png");
  spin->FreeSpineOfDay();
  // The wheel turns for five or six seconds and then pauses for one. At 2.5 seconds it is still
  // turning; at 8 in total the reward is up.
  loop.RunSeconds(2.5);
  Expect("live_spin_spinning.png");
  loop.RunSeconds(5.5);
  Expect("live_spin_reward.png");
  spin->OnFinishReward();
  loop.RunSeconds(0.5);
  Expect("live_spin_video_offered.png");
  // Leaves a single video spin, so the one below uses it up and the popup ends out of spins.
  engine::Prefs::Get().SetInt(SpinWheelController::kNumOfAdToSpinKey, 1);
  spin->WatchAdToSpin();
  WatchVideo(true);
  loop.RunSeconds(9);
  spin->OnFinishReward();
  loop.RunSeconds(0.5);
  Expect("live_spin_out_of_spins.png");
}

TEST_F(LiveScreensTest, SpinWheelOfSevenSegments) {
  // Seven does not divide 360: each step is 51 whole degrees, 357 in all. The data is set before
  // the popup opens.
  Configs::dailySpinData = R"({"dailySpinRewardData":[
    {"reward_type":"SOFT","value":100,"ratio":1},{"reward_type":"HARD","value":2,"ratio":1},
    {"reward_type":"SOFT","value":200,"ratio":1},{"reward_type":"HARD","value":4,"ratio":1},
    {"reward_type":"SOFT","value":300,"ratio":1},{"reward_type":"HARD","value":6,"ratio":1},
    {"reward_type":"SOFT","value":700,"ratio":1}]})";
  OpenSpin();
  loop.RunSeconds(1);
  Expect("live_spin_seven.png");
}

TEST_F(LiveScreensTest, SpinButtonOnTheHud) {
  GameObject* hud = GameObject::Create("HUD");
  engine::ui::kit::MakeCanvas(hud, 10);
  auto make = [&](const std::string& name, float x) {
    engine::ui::RectTransform* rt = engine::ui::kit::Box(hud, name, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {130, 130});
    look::PictureButton(rt, "Buttons/btn_spin");
    return ButtonShowDailySpin::Attach(rt->gameObject());
  };
  // The unlock level is changed between the two buttons, with frames run in between, so the first
  // settles as locked and stays so while the second comes up open.
  Configs::levelUnlockDailySpin = 5;
  ButtonShowDailySpin* locked = make("btnDailySpinLocked", 100);
  loop.RunFrames(2);
  Configs::levelUnlockDailySpin = 0;
  ButtonShowDailySpin* open = make("btnDailySpin", 260);
  loop.RunFrames(2);
  EXPECT_TRUE(locked->iconlLock->activeSelf());
  EXPECT_TRUE(open->reddot->activeSelf());
  Expect("live_spin_hud_buttons.png");
}

}  // namespace

namespace {
// The texts in every language, for a person to check that they fit.
TEST_F(LiveScreensTest, TextsInEachLanguage) {
  UseMissions();
  api->UpdateMission(MissionType::COLLECT_XXX_POINTS, 100);
  for (const char* lang : {"vi", "zh", "pt", "fr", "es"}) {
    SCOPED_TRACE(lang);
    Configs::CurrentLanguage = lang;
    // The language is set first because LoadLang then loads the texts for it, and both popups are
    // opened afresh to show them.
    LanguageLoader::instace->LoadLang();
    auto* ctl = OpenMissions();
    loop.RunSeconds(1);
    Expect(std::string("live_missions_") + lang + ".png");
    engine::Destroy(ctl->gameObject());
    auto* spin = OpenSpin();
    loop.RunSeconds(1);
    // Called with no spin before it, just to bring up this state.
    spin->OnFinishReward();  // the video button and its label
    loop.RunSeconds(0.5);
    Expect(std::string("live_spin_") + lang + ".png");
    engine::Destroy(spin->mainCanvas.get());
    loop.RunFrame();
  }
}
}  // namespace
