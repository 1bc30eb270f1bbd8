// The daily-missions popup: cards by state, claims that pay once and show when the coin lands,
// the secret gift's reveal and doubling, the notice, the countdown and the reload.
#include "live/LiveTestKit.h"

#include "core/Configs.h"
#include "core/Currency.h"
#include "startup/APILoadingController.h"
#include "startup/BootTestKit.h"
#include "startup/LanguageLoader.h"

using namespace livetest;
using engine::GameObject;

namespace {

// Fixture for the popup tests. Card looks a card up by its object path and may return null; the
// other helpers go through DailyMissionController::instance unchecked, so a test must call
// OpenMissions (and UseHeader for CashShown) before using them.
class DailyMissionScreenTest : public LiveTest {
 protected:
  DailyMissionCard* Card(MissionType t) {
    // Null is returned both when no popup is open and when the popup has no card for the type. The
    // path ends in the name from MissionTypeName, so renaming a card object in the popup breaks
    // the lookup.
    auto* ctl = DailyMissionController::instance.get();
    GameObject* go = ctl ? ctl->gameObject()->Find(std::string("views/availableContent/msContent/card_") +
                                                   MissionTypeName(t))
                         : nullptr;
    return go ? go->GetComponent<DailyMissionCard>() : nullptr;
  }
  DailyMissionCard* Secret() { return DailyMissionController::instance->secretCard.get(); }
  SecretRewardPanel* Panel() { return DailyMissionController::instance->secretRewardPanel.get(); }
  // Finishes and claims every normal mission, each coin landed.
  void ClaimAllNormal() {
    // 1000 is past every requirement in the default data (1 match, 100 points, 3 items), so one
    // update finishes each mission and its card can be claimed straight away.
    for (auto t : {MissionType::WIN_XXX_MATCHES, MissionType::COLLECT_XXX_POINTS, MissionType::BUY_XXX_ITEM_SOFT_CURRENCY}) {
      api->UpdateMission(t, 1000);
      Card(t)->ClaimClick();
    }
    // A coin is still in flight 0.55 s after the tap and has landed by 1.45 s, so 1.5 s leaves no
    // flight running when the test goes on.
    loop.RunSeconds(1.5);
  }
  // Takes the gift from its card to the fully revealed panel. The gift must already be finished,
  // so ClaimAllNormal comes first. The 5.8 s cover the payment at about 3 s and the later
  // appearance of the no-thanks button at about 5 s.
  void Reveal() {
    Secret()->ClaimClick();
    loop.RunFrame();
    Panel()->AnimReward();
    loop.RunSeconds(5.8);
  }
  std::string CashShown() { return HeaderUIManager::instance->txtCash->text; }
};

// Progress is made before the popup opens, so the cards have to build their state from the
// missions and cannot rely on having seen the updates happen.
TEST_F(DailyMissionScreenTest, Card_ShowsEachStateAndItsProgress) {
  UseMissions();
  api->UpdateMission(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY, 1);
  // Watched videos are counted apart from mission progress: this card shows 1/3 on its bar and 2/3
  // on its skip button at the same time.
  Find(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY)->SetAdsProgress(2);
  api->UpdateMission(MissionType::COLLECT_XXX_POINTS, 100);
  api->UpdateMission(MissionType::WIN_XXX_MATCHES, 1);
  Find(MissionType::WIN_XXX_MATCHES)->SetClaimed();
  OpenMissions();
  struct Case {
    MissionType type;
    bool disabled, enabled, skip, tick;
    const char* bar;
    float width;
  };
  // One mission for each state: unfinished, finished but unclaimed, and claimed. The bar is 124
  // wide when full, so 1 of 3 gives 124 / 3 = 41.33. A claimed mission keeps its full bar but
  // shows neither claim button nor skip, just the tick.
  const Case cases[] = {
      {MissionType::BUY_XXX_ITEM_SOFT_CURRENCY, true, false, true, false, "1/3", 124.f / 3},
      {MissionType::COLLECT_XXX_POINTS, false, true, false, false, "100/100", 124},
      {MissionType::WIN_XXX_MATCHES, false, false, false, true, "1/1", 124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MissionTypeName(c.type));
    DailyMissionCard* card = Card(c.type);
    ASSERT_TRUE(card);
    EXPECT_EQ(Active(card->btnClaimDissable), c.disabled);
    EXPECT_EQ(Active(card->btnClaimEnable), c.enabled);
    EXPECT_EQ(Active(card->btnSkip), c.skip);
    EXPECT_EQ(Active(card->imgTick), c.tick);
    EXPECT_EQ(card->txtFillBarProgress->text, c.bar);
    EXPECT_NEAR(card->fillBar->sizeDelta.x, c.width, 0.01);
  }
  EXPECT_EQ(Card(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY)->txtSkipProgress->text, "2/3");
  EXPECT_NEAR(Card(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY)->fillBar->sizeDelta.x, 41.33, 0.01);
  EXPECT_EQ(Card(MissionType::WIN_XXX_MATCHES)->txtRewardValue->text, "60");
  // This mission pays gems, so its card must show the gem icon and hide the cash one.
  EXPECT_TRUE(Active(Card(MissionType::COLLECT_XXX_POINTS)->imgGem));
  EXPECT_FALSE(Active(Card(MissionType::COLLECT_XXX_POINTS)->imgCash));
  // The gift counts the one claim.
  EXPECT_EQ(Secret()->txtFillBarProgress->text, "1/3");
  EXPECT_TRUE(Active(Secret()->btnClaimDissable));
  EXPECT_EQ(Events("dailytask_popup_open"), 1);
  // A target of 0 (allowed by the data) leaves the bar empty instead of dividing by zero.
  EXPECT_EQ(DailyMissionCard::FillWidth(124, 0, 0), 0);
  EXPECT_EQ(DailyMissionCard::FillWidth(124, 5, 0), 0);
  EXPECT_EQ(DailyMissionCard::ProgressText(0, 0), "0/0");
}

TEST_F(DailyMissionScreenTest, Claim_StoresAtTheTapAndTheHeaderCountsWhenTheCoinLands) {
  UseHeader();
  UseMissions();
  OpenMissions();
  loop.RunSeconds(1);
  // Here the popup is already open when the mission finishes, so the card has to refresh itself
  // for the claim button to appear.
  api->UpdateMission(MissionType::WIN_XXX_MATCHES, 1);
  EXPECT_TRUE(Active(Card(MissionType::WIN_XXX_MATCHES)->btnClaimEnable));
  Card(MissionType::WIN_XXX_MATCHES)->ClaimClick();
  // Stored at the tap, in one write with the claim; shown only when the coin lands.
  EXPECT_EQ(Configs::Cash.Get(), 1060);
  // The mission's name alone is the key of its progress, and the name with MS_REWARDED is the key
  // of its claim. The gift's progress is the number of claimed missions, so it becomes 1 here. The
  // spelling of the keys is part of the saved data.
  EXPECT_EQ(Stored("WIN_XXX_MATCHESMS_REWARDED"), 1);
  EXPECT_EQ(Stored("SECERT_GIFT"), 1);
  EXPECT_TRUE(Active(Card(MissionType::WIN_XXX_MATCHES)->imgTick));
  EXPECT_TRUE(Active(DailyMissionController::instance->vfxCashFly));
  loop.RunSeconds(0.55);
  // The balance has been 1060 since the tap, but the header must still show the old number while
  // the coin flies.
  EXPECT_EQ(CashShown(), "1000");
  loop.RunSeconds(0.1 + 0.8);
  EXPECT_EQ(CashShown(), "1060");
  EXPECT_FALSE(Active(DailyMissionController::instance->vfxCashFly));
  EXPECT_EQ(Events("dailytask_claim_task"), 1);
  // The count checked just above guarantees that this loop finds its event, so the check of the
  // day cannot be passed over silently.
  for (auto& e : analytics->events)
    if (e.name == "dailytask_claim_task") {
      auto* day = e.Find("day");
      ASSERT_TRUE(day);
      EXPECT_EQ(*day, sdk::EventValue(int64_t{1}));
    }
  // A second copy of the popup (a double tap on the map's button) goes at once.
  OpenMissions();
  // The duplicate must be gone by the time OpenMissions returns; a second popup left in the scene
  // would raise the number of roots.
  EXPECT_EQ(engine::Scenes().activeScene()->rootCount(), 2u);
  // A second tap, or a claim of a mission already claimed, pays nothing and advances nothing.
  Card(MissionType::WIN_XXX_MATCHES)->ClaimClick();
  // The mission itself refuses a second claim by returning false, so the protection does not
  // depend on the card's buttons.
  EXPECT_FALSE(Find(MissionType::WIN_XXX_MATCHES)->SetClaimed());
  EXPECT_EQ(Configs::Cash.Get(), 1060);
  EXPECT_EQ(Stored("SECERT_GIFT"), 1);
}

// The claim and its reward are stored together at the tap, so ending the process during the flight
// loses neither. 0.2 s is well before the coin can land.
TEST_F(DailyMissionScreenTest, Claim_KilledBeforeTheCoinLandsKeepsClaimAndReward) {
  UseStoreOnDisk();
  UseMissions();
  OpenMissions();
  api->UpdateMission(MissionType::COLLECT_XXX_POINTS, 100);
  Card(MissionType::COLLECT_XXX_POINTS)->ClaimClick();
  loop.RunSeconds(0.2);
  RestartStore();  // the process dies mid-flight
  // The same 33 gems as in the gift test, where the coins are allowed to land.
  EXPECT_EQ(Configs::Gem.Get(), 33);
  EXPECT_EQ(Stored("COLLECT_XXX_POINTSMS_REWARDED"), 1);
}

// Follows the gems through the gift: 33 after the normal missions, 38 once the reveal has paid its
// 5, and 43 after one doubling. Each step is tried twice to show that it pays once.
TEST_F(DailyMissionScreenTest, SecretGift_RevealPaysOnceAndX2PaysOnceMore) {
  UseHeader();
  UseMissions();
  OpenMissions();
  ClaimAllNormal();
  EXPECT_EQ(Configs::Gem.Get(), 33);
  // The gift requires three claims, and the three normal missions have just supplied them.
  EXPECT_EQ(Find(MissionType::SECERT_GIFT)->missionCardStatus, MissionCardStatus::Finish);
  EXPECT_TRUE(Active(Secret()->btnClaimEnable));
  Secret()->ClaimClick();
  loop.RunFrame();
  EXPECT_TRUE(Active(Panel()->gameObject()));
  EXPECT_TRUE(Active(Secret()->imgTick));
  EXPECT_EQ(Events("dailytask_claim_secret_gift"), 1);
  EXPECT_EQ(Configs::Gem.Get(), 33);  // nothing is paid at the card
  Panel()->AnimReward();
  Panel()->AnimReward();  // a second tap does not reveal (or pay) again
  loop.RunSeconds(2.8);
  // At 2.8 s the amount can be read but is not yet paid; the payment and the claim mark come in
  // the next 0.3 s.
  EXPECT_EQ(Panel()->txtRewardValue->text, "5");
  EXPECT_EQ(Configs::Gem.Get(), 33);
  loop.RunSeconds(0.3);
  EXPECT_EQ(Configs::Gem.Get(), 38);
  EXPECT_EQ(Stored("SECERT_GIFTMS_REWARDED"), 1);
  EXPECT_TRUE(Active(Panel()->btnX2));
  // The doubling is offered first and alone; the way out appears up to two seconds later.
  EXPECT_FALSE(Active(Panel()->btnNoThank));
  loop.RunSeconds(2.0);
  EXPECT_TRUE(Active(Panel()->btnNoThank));

  // A video that does not pay leaves the doubling offered.
  Panel()->X2Click();
  WatchVideo(false);
  EXPECT_EQ(Configs::Gem.Get(), 38);
  EXPECT_TRUE(Active(Panel()->btnX2));
  // Closed first, paid late: still paid, once, whatever else pays after it.
  Panel()->X2Click();
  // The events are fired one by one to put the closing ahead of the reward. The video is then made
  // ready again, so that the next X2Click is refused because the gift is already doubled and not
  // for want of a video.
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireClosed();
  mediation->rewarded->FireRewarded();
  mediation->rewarded->ready = true;
  EXPECT_EQ(Configs::Gem.Get(), 43);
  Panel()->X2Click();
  WatchVideo(true);
  EXPECT_EQ(Configs::Gem.Get(), 43);
  EXPECT_TRUE(Active(Panel()->rewardX2Panel));
  EXPECT_TRUE(Active(Panel()->gemm));
  EXPECT_EQ(Panel()->txtX2RewardValue->text, "+5");

  // Leaving the panel with everything claimed brings up the notice. While the notice is open the
  // popup's own close button is hidden, and closing the notice gives it back.
  Panel()->NoThankClick();
  EXPECT_FALSE(Active(Panel()->gameObject()));
  EXPECT_TRUE(Active(DailyMissionController::instance->NewMissionNotice->gameObject()));
  EXPECT_FALSE(Active(DailyMissionController::instance->btnClose));
  DailyMissionController::instance->NewMissionNotice->Close();
  EXPECT_TRUE(Active(DailyMissionController::instance->btnClose));
}

TEST_F(DailyMissionScreenTest, SecretGift_AmountsThatAreNoGainPayNothingAndOfferNoX2) {
  for (const char* value : {"abc", "-5", "0"}) {
    SCOPED_TRACE(value);
    std::string data = kMissions;
    // Swaps the first "5" in the data, quotes included, for the case's value. The text must be
    // present: if find fails, replace throws std::out_of_range.
    data.replace(data.find("\"5\""), 3, std::string("\"") + value + "\"");
    engine::Prefs::Get().DeleteKey("IsStartNewMission");
    UseMissions(data);
    // A second popup does not survive beside an open one, so the popup of the previous value has
    // to go before this one can open. The frame lets the destruction take effect.
    if (auto* old = DailyMissionController::instance.get()) {
      engine::Destroy(old->gameObject());
      loop.RunFrame();
    }
    OpenMissions();
    ClaimAllNormal();
    // Read after the normal claims, since one of them pays gems and the balance keeps growing from
    // one value to the next.
    int gems = Configs::Gem.Get();
    Reveal();
    EXPECT_EQ(Configs::Gem.Get(), gems);
    // The gift still counts as claimed although it paid nothing, so it is not offered again.
    EXPECT_EQ(Stored("SECERT_GIFTMS_REWARDED"), 1);
    EXPECT_FALSE(Active(Panel()->btnX2));
    EXPECT_TRUE(Active(Panel()->btnNoThank));
    EXPECT_TRUE(Logged(std::string("rewardValue \"") + value + "\""));
    // The handler is called directly although its button is hidden: it must refuse by itself, even
    // when a video is ready to pay.
    Panel()->X2Click();
    WatchVideo(true);
    EXPECT_EQ(Configs::Gem.Get(), gems);
  }
}

TEST_F(DailyMissionScreenTest, Opening_WithEverythingClaimedShowsTheNoticeAtOnce) {
  UseMissions();
  for (auto& m : api->m_missions) {
    // Writes full progress and the claim mark straight to the store for every mission, the gift
    // included. CheckMsStatus then makes each mission take its status from those values; without
    // it the loaded missions would keep the old one.
    engine::Prefs::Get().SetInt(m->missionType, m->require);
    engine::Prefs::Get().SetInt(m->missionType + "MS_REWARDED", 1);
    m->CheckMsStatus();
  }
  auto* ctl = OpenMissions();
  EXPECT_TRUE(Active(ctl->NewMissionNotice->gameObject()));
}

TEST_F(DailyMissionScreenTest, Opening_WithoutUsableMissionsShowsTheUnavailableContent) {
  struct Case {
    const char* name;
    int dayStatus;
    const char* data;
  };
  // The first two cases have a good list but no valid day. The third has a valid day but an empty
  // list, so the gift is the one mission left and could never be finished.
  const Case cases[] = {
      {"no day check yet", -2, kMissions},
      {"no time from the server", -1, kMissions},
      {"only the gift", 0, R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::Get().DeleteKey("IsStartNewMission");
    UseMissions(c.data);
    // Set after UseMissions, so that the popup reads the status of this case when it opens.
    api->activeMission.dayStatus = c.dayStatus;
    auto* ctl = OpenMissions();
    loop.RunFrames(2);
    EXPECT_TRUE(Active(ctl->unavailableContent));
    EXPECT_FALSE(Active(ctl->availableContent));
    EXPECT_FALSE(Active(ctl->loading));
    engine::Destroy(ctl->gameObject());
    loop.RunFrame();
  }
}

TEST_F(DailyMissionScreenTest, Countdown_CountsFromTheDayCheckNotFromTheStart) {
  // 3725 s is 1 x 3600 + 2 x 60 + 5. Fractions are cut off, not rounded, so 59.9 stays at 59
  // seconds and never reads as a full minute.
  EXPECT_EQ(DmTimeCount::Format(3725), "01h 02m 05s");
  EXPECT_EQ(DmTimeCount::Format(59.9), "00h 00m 59s");
  UseMissions();
  // The game has run an hour when a later check answers with 3725 s to go.
  engine::Clock::Advance(3600);
  Answer(0, 3725);
  auto* ctl = OpenMissions();
  loop.RunFrames(2);
  GameObject* text = ctl->gameObject()->Find("views/availableContent/timeCount/txtTimeCount");
  ASSERT_TRUE(text);
  // The two frames have used a little of the time, so just under 3725 s are left and the cut-off
  // shows 04.
  EXPECT_EQ(text->GetComponent<engine::ui::Text>()->text, "01h 02m 04s");
  // Ten seconds after the check, the countdown opens ten seconds shorter.
  engine::Destroy(ctl->gameObject());
  loop.RunFrame();
  engine::Clock::Advance(10);
  ctl = OpenMissions();
  // The new popup works out the time from the moment of the check, 3725 - 10, and does not begin
  // again at 3725.
  EXPECT_NEAR(ctl->currentRmTime, 3715, 0.1);
}

// The reload against a local time service: the day check answers, or the service is down.
class MissionReloadTest : public DailyMissionScreenTest {
 protected:
  void UseTimeService(const std::string& url) {
    // Main and backup get the same address, so a test decides with one url whether the time can be
    // had at all. The timeout limits each request to one second.
    Configs::timeApiMain = url;
    Configs::timeApiBackup = url;
    APILoadingController::requestTimeoutMs = 1000;
    // Only its day check: an inactive controller does not start the boot.
    GameObject* go = GameObject::Create("api");
    // The object is made inactive before the component is added; the other way round the component
    // would start on an active object.
    go->SetActive(false);
    APILoadingController::instance = go->AddComponent<APILoadingController>();
  }
};

TEST_F(MissionReloadTest, Countdown_ReachingZeroReloadsOnceAndShowsTheList) {
  boottest::LocalServer server(std::map<std::string, boottest::LocalServer::Answer>{{"/time", {R"({"unixtime":1710072000})", 0}}});
  UseTimeService(server.Url("/time"));
  // The last seen time equals the time the server will give, so the check finds that no day has
  // passed.
  engine::Prefs::Get().SetString("LastUnixString", "1710072000");
  // 1.5 s are left, so the countdown runs out within the two seconds run below.
  UseMissions(kMissions, 0, 1.5);
  auto* ctl = OpenMissions();
  loop.RunSeconds(2);
  EXPECT_TRUE(Active(ctl->loading));
  EXPECT_FALSE(Active(ctl->availableContent));
  loop.RunSeconds(2.2);
  EXPECT_FALSE(Active(ctl->loading));
  EXPECT_TRUE(Active(ctl->availableContent));
  EXPECT_EQ(server.Hits("/time"), 1);
  // 12:00 UTC: twelve hours to midnight, counted again from the new check.
  EXPECT_NEAR(ctl->currentRmTime, 43200, 1.5);
  // The new check must have reset the countdown: a popup still at zero would ask the server again
  // during these seconds.
  loop.RunSeconds(3);
  EXPECT_EQ(server.Hits("/time"), 1);
}

TEST_F(MissionReloadTest, Reload_WithoutTimeShowsUnavailableAndKeepsTheListAdvancing) {
  UseTimeService("http://127.0.0.1:9/time");
  UseMissions();
  auto* ctl = OpenMissions();
  ctl->ReloadInternet();
  // With nothing answering, the main and the backup request may take up to a second each, and 2.2
  // s cover both.
  loop.RunSeconds(2.2);
  EXPECT_TRUE(Active(ctl->unavailableContent));
  EXPECT_FALSE(Active(ctl->availableContent));
  // Three normal missions and the gift. A failed reload must leave the loaded list in place, so
  // that play keeps counting while the popup shows nothing.
  ASSERT_EQ(api->m_missions.size(), 4u);
  api->UpdateMission(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY, 2);
  EXPECT_EQ(Find(MissionType::BUY_XXX_ITEM_SOFT_CURRENCY)->Progress(), 2);
}

TEST_F(DailyMissionScreenTest, Skip_PaidVideosFinishTheMissionUnpaidOnesDoNot) {
  UseMissions();
  OpenMissions();
  DailyMissionCard* card = Card(MissionType::COLLECT_XXX_POINTS);
  card->SkipMission();
  WatchVideo(false);
  EXPECT_EQ(card->txtSkipProgress->text, "0/2");
  card->SkipMission();
  WatchVideo(true);
  EXPECT_EQ(card->txtSkipProgress->text, "1/2");
  EXPECT_TRUE(Active(card->btnSkip));
  card->SkipMission();
  WatchVideo(true);
  EXPECT_TRUE(Active(card->btnClaimEnable));
  // Two paid videos finish the mission by filling its stored progress up to the required 100, so
  // it is then claimed like a played one.
  EXPECT_EQ(Stored("COLLECT_XXX_POINTS"), 100);
  // The event counts taps on skip, the one whose video did not pay included.
  EXPECT_EQ(Events("dailytask_skip_task"), 3);
}

TEST_F(DailyMissionScreenTest, LanguageChange_RewritesTheTitlesOfNormalCards) {
  auto* loader = engine::GameObject::Create("lang")->AddComponent<LanguageLoader>();
  UseMissions();
  OpenMissions();
  EXPECT_EQ(Card(MissionType::WIN_XXX_MATCHES)->txtMissionContent->text, "Win 1 match");
  // The popup stays open, so the cards have to rewrite their titles on the change itself, with the
  // required number filled in again.
  loader->SetLanguageStatus("vi");
  EXPECT_EQ(Card(MissionType::WIN_XXX_MATCHES)->txtMissionContent->text, "Thắng 1 trận");
  EXPECT_EQ(Card(MissionType::COLLECT_XXX_POINTS)->txtMissionContent->text, "Thu thập 100 điểm");
}

TEST_F(DailyMissionScreenTest, Close_DestroysThePopupAndReachesTheMapButtons) {
  int checks = 0, goHome = 0;
  DailyMissionController::checkMissionRedot = [&] { ++checks; };
  HeaderHooks::bottomBarGoToMap = [&] { ++goHome; };
  UseMissions();
  auto* ctl = OpenMissions();
  ctl->Close();
  // A second tap while the popup is closing must not run the closing again; both counters are
  // expected to stop at 1.
  ctl->Close();
  loop.RunSeconds(0.9);
  EXPECT_FALSE(DailyMissionController::instance);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(goHome, 1);
  // Once the popup is gone the hook may be empty or may return false. It is tested before the call
  // because calling an empty std::function throws.
  EXPECT_FALSE(DailyMissionApi::popupReload && DailyMissionApi::popupReload());
}

}  // namespace
