/*
 * Drives IronSourceController through the life of a rewarded video, with fakes in place of the ad
 * SDK and the reporting services. Tests start the SDK, ask for a show, then fire the SDK's events
 * by hand in a chosen order on a virtual clock. They check which of the caller's callbacks runs,
 * that sound and overlay are restored, when loads are retried, and what each service is told. The
 * ad object exists only after the SDK reports a successful start, so init success has to be fired
 * before events of the video.
 */
#include "services/IronSourceController.h"

#include <gtest/gtest.h>

#include "core/DatetimeController.h"
#include "core/TGlobal.h"
#include "services/AdjustManager.h"
#include "services/LevelPlayConsent.h"
#include "services/ServicesTestKit.h"

namespace {

class RewardedVideoTest : public ServicesTest {
 protected:
  // A started SDK with a loaded video, as after the boot.
  IronSourceController* Ready() {
    auto* c = IronSourceController::EnsureCreated();
    // The start is asynchronous and its result is not awaited; the test plays the SDK and answers
    // with FireInitSuccess itself.
    engine::Forget(c->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
    return c;
  }
  // Leaving out the closed callback is more than a shorter call: it decides whether a reward that
  // arrives after the close still pays.
  void Show(IronSourceController* c, bool withClosed, const std::string& placement = "x2_cash") {
    c->ShowReward(
        placement, [this] { callbacks.push_back("done"); },
        withClosed ? IronSourceController::Callback([this] { callbacks.push_back("closed"); }) : nullptr);
  }
  std::vector<std::string> callbacks;
};

TEST_F(RewardedVideoTest, Init_SetsChildDirectedPairsThenStartsWithTheAppKey) {
  auto* c = IronSourceController::EnsureCreated();
  engine::Forget(c->InitIronSource());
  // The pairs are compared as a whole and in order, and the positions checked next pin the list's
  // length, one inner entry and the last one.
  ASSERT_EQ(mediation->metaData, LevelPlayConsent::MetaData());
  ASSERT_EQ(mediation->metaData.size(), 14u);
  EXPECT_EQ(mediation->metaData[11], (std::pair<std::string, std::string>{"Pangle_COPPA", "0"}));
  EXPECT_EQ(mediation->metaData.back().first, "Yandex_COPPA");
  EXPECT_EQ(mediation->calls.back(), "Init 8c0d41fa2");
  // Asking for the start is not enough; the flag turns true when the SDK answers.
  EXPECT_FALSE(c->isIronSourecInitialized);

  mediation->FireInitSuccess();
  EXPECT_TRUE(c->isIronSourecInitialized);
  EXPECT_TRUE(Logged("XXX LevelPlay init success"));
  ASSERT_TRUE(mediation->rewarded);
  EXPECT_EQ(mediation->rewarded->adUnitId(), "p2dj8sm4tz6qe9ry");
  // Init success creates the ad and asks for the first video right away, which is why later tests
  // count loads from 1.
  EXPECT_EQ(mediation->rewarded->loadCalls, 1);
}

// A show hands out one callback at most. With a closed callback the first event settles the show;
// without one, a close leaves it open for a late reward.
TEST_F(RewardedVideoTest, CallbacksFollowTheOrderOfRewardAndClose) {
  struct Case {
    const char* name;
    bool withClosed;
    std::vector<std::string> sdkEvents;
    std::vector<std::string> callbacks;
    int completed;
  };
  const Case cases[] = {
      {"reward then close", true, {"rewarded", "closed"}, {"done"}, 1},
      {"reward then close, no closed callback", false, {"rewarded", "closed"}, {"done"}, 1},
      // The screen took `closed` (a plain claim): the late reward must not pay on top.
      {"close then reward", true, {"closed", "rewarded"}, {"closed"}, 0},
      {"close then reward, no closed callback", false, {"closed", "rewarded"}, {"done"}, 1},
      {"close only", true, {"closed"}, {"closed"}, 0},
      {"close only, no closed callback", false, {"closed"}, {}, 0},
      {"duplicate reward after close", false, {"rewarded", "closed", "rewarded"}, {"done"}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    analytics->events.clear();
    callbacks.clear();
    // Only the first row creates a controller. The others reuse it, so they also prove that a
    // settled show leaves nothing behind for the next one.
    auto* c = IronSourceController::instances ? IronSourceController::instances.get() : Ready();
    // The close in the previous row asked for a new video, but nobody answers that load here, so
    // readiness is set by hand.
    mediation->rewarded->ready = true;
    Show(c, k.withClosed);
    mediation->rewarded->FireDisplayed();
    for (auto& e : k.sdkEvents) {
      if (e == "rewarded") mediation->rewarded->FireRewarded();
      if (e == "closed") mediation->rewarded->FireClosed();
    }
    EXPECT_EQ(callbacks, k.callbacks);
    // Completion follows the payout: a late reward counts when done runs (1) and is ignored when
    // closed has already run (0).
    EXPECT_EQ(CountEvents("ad_reward_completed"), k.completed);
    EXPECT_EQ(CountEvents("ad_reward_impression"), 1);
    EXPECT_EQ(Text(LastEvent("ad_reward_impression"), "placement"), "x2_cash");
  }
}

TEST_F(RewardedVideoTest, ShowAroundTheVideo_MutesShowsOverlayAndRestoresOnClose) {
  auto* c = Ready();
  Show(c, false);
  EXPECT_EQ(mediation->rewarded->shownPlacements, std::vector<std::string>{"x2_cash"});
  // Sound and overlay change as soon as the show is requested, before the SDK reports the video on
  // screen.
  EXPECT_EQ(hooks, (std::vector<std::string>{"mute", "showWaiting"}));
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireClosed();
  // The close undoes both steps, so each start in the list has its counterpart.
  EXPECT_EQ(hooks, (std::vector<std::string>{"mute", "showWaiting", "unmute", "hideWaiting"}));
  // One load from the start plus one from the close makes 2.
  EXPECT_EQ(mediation->rewarded->loadCalls, 2) << "a closed video loads the next one";
}

// When no video can be shown the caller hears nothing at all, not even closed, so it must not wait
// for an answer. The impression event is sent anyway, because it counts requests and not videos
// seen.
TEST_F(RewardedVideoTest, NothingShown_NoCallbackNoMuteOneImpressionEvent) {
  struct Case {
    const char* name;
    bool started;
    bool loaded;
    bool capped;
  };
  const Case cases[] = {
      {"before the SDK started", false, false, false},
      {"no loaded video", true, false, false},
      {"capped placement", true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each row gets new fakes, so the single impression event expected below belongs to that row
    // alone.
    ServicesTest::CleanState();
    auto& s = sdk::Services::Get();
    s.mediation = mediation = std::make_shared<sdk::FakeMediation>();
    s.analytics = analytics = std::make_shared<sdk::RecordingAnalytics>();
    CoreHooks::analyticsStarted = [] { return true; };
    hooks.clear();
    callbacks.clear();
    auto* c = IronSourceController::EnsureCreated();
    if (k.started) {
      engine::Forget(c->InitIronSource());
      mediation->FireInitSuccess();
      if (k.loaded) mediation->rewarded->FireLoaded();
    }
    if (k.capped) mediation->cappedPlacements.insert("hire_item");
    Show(c, true, "hire_item");
    // Six seconds is past the five of the escape timer, so a timer started by mistake would show
    // its button here.
    loop.RunSeconds(6);
    // In the first row the SDK never started, so there is no ad object to inspect.
    if (mediation->rewarded) {
      EXPECT_TRUE(mediation->rewarded->shownPlacements.empty());
    }
    EXPECT_TRUE(callbacks.empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(CountEvents("ad_reward_impression"), 1);
    EXPECT_EQ(Text(LastEvent("ad_reward_impression"), "placement"), "hire_item");
    EXPECT_FALSE(c->btnCloseRewardAds->activeSelf());
    // The next row calls EnsureCreated and needs a new controller; the frame lets the destruction
    // take effect first.
    engine::Destroy(c->gameObject());
    loop.RunFrame();
  }
}

TEST_F(RewardedVideoTest, DisplayFailure_StopsEscapeTimerRestoresAndTellsClosed) {
  auto* c = Ready();
  Show(c, true);
  // A failed display is settled like a close: closed runs, sound and overlay come back, and the
  // next video is requested, the second load after the one at the start.
  mediation->rewarded->FireDisplayFailed();
  EXPECT_EQ(callbacks, std::vector<std::string>{"closed"});
  EXPECT_EQ(hooks, (std::vector<std::string>{"mute", "showWaiting", "hideWaiting", "unmute"}));
  EXPECT_EQ(mediation->rewarded->loadCalls, 2);
  // The timer was started by the show, so running past five seconds proves that the failure
  // stopped it.
  loop.RunSeconds(6);
  EXPECT_FALSE(c->btnCloseRewardAds->activeSelf()) << "no escape button over nothing";
  // A stray close or reward of the failed show changes nothing.
  mediation->rewarded->FireRewarded();
  mediation->rewarded->FireClosed();
  EXPECT_EQ(callbacks, std::vector<std::string>{"closed"});
  EXPECT_EQ(CountEvents("ad_reward_completed"), 0);
}

TEST_F(RewardedVideoTest, EscapeButton_OfferedAfterFiveSecondsUnlessClosedOrStopped) {
  auto* c = Ready();
  Show(c, false);
  mediation->rewarded->FireDisplayed();
  // The two waits bracket the limit: 4.9 s is too early, and 4.9 + 0.2 = 5.1 s is past it.
  loop.RunSeconds(4.9);
  EXPECT_FALSE(c->btnCloseRewardAds->activeSelf());
  loop.RunSeconds(0.2);
  EXPECT_TRUE(c->btnCloseRewardAds->activeSelf());
  EXPECT_FALSE(c->btnCloseAdFull->activeSelf());
  mediation->rewarded->FireClosed();
  EXPECT_FALSE(c->btnCloseRewardAds->activeSelf());

  mediation->rewarded->ready = true;
  Show(c, false);
  loop.RunSeconds(1);
  // One second has gone when the full-screen request stops the timer. Six more bring it to 7 s,
  // well past the limit, and the button must still be hidden.
  c->ShowAdsFull("back_home", nullptr);
  loop.RunSeconds(6);
  EXPECT_FALSE(c->btnCloseRewardAds->activeSelf()) << "ShowAdsFull stops the timer";

  mediation->rewarded->ready = true;
  // No display event is fired this time and the button still appears, so the five seconds run from
  // the request. That covers a video that never reaches the screen.
  Show(c, false);
  loop.RunSeconds(5.1);
  ASSERT_TRUE(c->btnCloseRewardAds->activeSelf());
  hooks.clear();
  // The player's way out when the SDK sends no close: it hides the button and restores overlay and
  // sound without any event from the ad.
  c->CloseErrorAdFull();
  EXPECT_FALSE(c->btnCloseRewardAds->activeSelf());
  EXPECT_EQ(hooks, (std::vector<std::string>{"hideWaiting", "unmute"}));
}

TEST_F(RewardedVideoTest, LoadFailures_BackOffDoublingToSixtyFourAndResetOnLoad) {
  auto* c = Ready();
  auto& ad = *mediation->rewarded;
  ad.ready = false;
  // Checks one retry from both sides: for 2 s, nothing after 1.9 s and exactly one load after 2.1
  // s. Each call fires its own failure, so the extra 0.1 s does not add up over the series.
  auto expectRetryAfter = [&](double seconds) {
    int before = ad.loadCalls;
    ad.FireLoadFailed();
    loop.RunSeconds(seconds - 0.1);
    EXPECT_EQ(ad.loadCalls, before) << "too early for the retry after " << seconds << " s";
    loop.RunSeconds(0.2);
    EXPECT_EQ(ad.loadCalls, before + 1) << "retry after " << seconds << " s";
  };
  // The delay doubles with each failure in a row and stops at 64: the sixth reaches 2 to the power
  // 6, and the seventh stays there.
  for (double s : {2, 4, 8, 16, 32, 64, 64}) expectRetryAfter(s);
  // Only the delay is capped; the counter keeps going, to 7 here.
  EXPECT_EQ(c->retryAttemptReward, 7);
  ad.FireLoaded();
  // A successful load ends the series, so the next failure waits 2 s again and not 64.
  EXPECT_EQ(c->retryAttemptReward, 0);
  ad.ready = false;
  expectRetryAfter(2);
}

TEST_F(RewardedVideoTest, FirstDayDisplays_ReportOnlyTheNamedCounts) {
  // The join stamp lies one hour back, well inside the first day, so each display in the loop
  // counts.
  engine::Prefs::Get().SetInt(DatetimeController::FIRST_TIME_JOIN_GAME, TGlobal::GetUnixTime() - 3600);
  auto* c = Ready();
  // Going to 22 passes the last reported count: displays 21 and 22 must add no name after 20, just
  // as 6 to 9 add none after 5.
  for (int i = 0; i < 22; ++i) {
    mediation->rewarded->ready = true;
    Show(c, false);
    mediation->rewarded->FireDisplayed();
    mediation->rewarded->FireClosed();
  }
  const std::vector<std::string> expected = {"d0_ad_reward_1imps",  "d0_ad_reward_2imps",  "d0_ad_reward_3imps",
                                             "d0_ad_reward_4imps",  "d0_ad_reward_5imps",  "d0_ad_reward_10imps",
                                             "d0_ad_reward_15imps", "d0_ad_reward_20imps"};
  EXPECT_EQ(social->Names(), expected);
  std::vector<std::string> inAnalytics;
  for (auto& e : analytics->events)
    if (e.name.rfind("d0_ad_reward_", 0) == 0) inAnalytics.push_back(e.name);
  EXPECT_EQ(inAnalytics, expected);
  // The stored counter rises with each display, reported or not, so it ends at 22 while only eight
  // names were sent.
  EXPECT_EQ(engine::Prefs::Get().GetInt(IronSourceController::kDay0RewardImpsKey), 22);
}

TEST_F(RewardedVideoTest, FirstDayBoundary_CountsUpTo86399Seconds) {
  struct Case {
    const char* name;
    std::optional<int64_t> secondsSinceJoin;
    int64_t count;
  };
  // The first day lasts while fewer than 86400 seconds have passed: 86399 still counts, 86400 does
  // not. Without a join stamp nothing is counted, instead of treating the player as new.
  const Case cases[] = {
      {"just joined", 0, 1},
      {"last second of the first day", 86399, 1},
      {"a day later", 86400, 0},
      {"no stamp", std::nullopt, 0},
  };
  auto* c = Ready();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto& prefs = engine::Prefs::Get();
    // Both keys go, so the count starts from nothing in each row and the row without a stamp does
    // not inherit one.
    prefs.DeleteKey(IronSourceController::kDay0RewardImpsKey);
    prefs.DeleteKey(DatetimeController::FIRST_TIME_JOIN_GAME);
    if (k.secondsSinceJoin) prefs.SetInt(DatetimeController::FIRST_TIME_JOIN_GAME, TGlobal::GetUnixTime() - *k.secondsSinceJoin);
    mediation->rewarded->ready = true;
    Show(c, false);
    mediation->rewarded->FireDisplayed();
    mediation->rewarded->FireClosed();
    EXPECT_EQ(prefs.GetInt(IronSourceController::kDay0RewardImpsKey, 0), k.count);
  }
}

TEST_F(RewardedVideoTest, Impression_ReportsToEveryServiceInOrder) {
  Ready();
  // Nearly every field has its own text, so a mixed-up mapping shows. For example, ad_format in
  // analytics takes the adUnit value rewarded_video, while ad_type in the revenue record takes the
  // adFormat value Rewarded.
  sdk::ImpressionData d;
  d.adNetwork = "unity";
  d.instanceName = "unity_bidding";
  d.adUnit = "rewarded_video";
  d.adFormat = "Rewarded";
  d.placement = "x2_cash";
  d.country = "VN";
  d.revenue = 0.02;
  mediation->FireImpression(d);

  auto* imp = LastEvent("ad_impression");
  ASSERT_TRUE(imp);
  EXPECT_EQ(Text(imp, "ad_platform"), "ironSource");
  EXPECT_EQ(Text(imp, "ad_source"), "unity");
  EXPECT_EQ(Text(imp, "ad_unit_name"), "unity_bidding");
  EXPECT_EQ(Text(imp, "ad_format"), "rewarded_video");
  EXPECT_EQ(Text(imp, "currency"), "USD");
  EXPECT_DOUBLE_EQ(Number(imp, "value"), 0.02);
  EXPECT_EQ(CountEvents("Impression_Ads_Revenue"), 1) << "0.02 is above the built-in threshold";
  ASSERT_EQ(attribution->revenues.size(), 1u);
  EXPECT_EQ(attribution->revenues[0].network, "unity");
  EXPECT_EQ(attribution->revenues[0].adUnit, "rewarded_video");
  EXPECT_EQ(attribution->revenues[0].placement, "x2_cash");
  ASSERT_EQ(adQuality->revenues.size(), 1u);
  EXPECT_EQ(adQuality->revenues[0].adType, sdk::AdQuality::AdType::RewardedVideo);
  EXPECT_EQ(adQuality->revenues[0].mediationNetwork, sdk::AdQuality::MediationNetwork::SelfMediated);
  ASSERT_EQ(revenueAttribution->records.size(), 1u);
  EXPECT_EQ(revenueAttribution->records[0].monetizationNetwork, "unity");
  EXPECT_EQ(revenueAttribution->records[0].additionalParameters.at("placement"), "x2_cash");
  EXPECT_EQ(revenueAttribution->records[0].additionalParameters.at("ad_type"), "Rewarded");

  // No revenue value: nothing at all.
  analytics->events.clear();
  // Revenue is optional, and an impression without it is dropped before any report, the plain
  // ad_impression event included.
  d.revenue.reset();
  mediation->FireImpression(d);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(attribution->revenues.size(), 1u);
  // Banner revenue skips the ad-quality monitor only.
  d.revenue = 0.01;
  d.adUnit = "banner";
  mediation->FireImpression(d);
  EXPECT_EQ(adQuality->revenues.size(), 1u);
  EXPECT_EQ(attribution->revenues.size(), 2u);
}

TEST_F(RewardedVideoTest, RevenueBelowThreshold_AccumulatesAcrossRestartThenFlushesWholeSum) {
  // Revenue is saved up until the sum passes this threshold: 0.0004 stays in the cache, then
  // 0.0004 + 0.0007 = 0.0011 is sent as one amount.
  Configs::value_exceeds = 0.001f;
  Ready();
  sdk::ImpressionData d;
  d.adNetwork = "unity";
  d.adUnit = "rewarded_video";
  d.revenue = 0.0004;
  mediation->FireImpression(d);
  EXPECT_EQ(CountEvents("Impression_Ads_Revenue"), 0);
  // The cache is a float, so sums are compared with a tolerance and not for equality.
  EXPECT_NEAR(engine::Prefs::Get().GetFloat(IronSourceController::kTroasCacheKey), 0.0004, 1e-7);

  // The small amount must come back from storage; if it were held in memory alone, the next
  // impression of 0.0007 would stay below the threshold and send nothing.
  RestartStore();
  d.revenue = 0.0007;
  mediation->FireImpression(d);
  auto* rev = LastEvent("Impression_Ads_Revenue");
  ASSERT_TRUE(rev);
  EXPECT_NEAR(Number(rev, "value"), 0.0011, 1e-6);
  // The same sum goes to the social service as a purchase, so both see 0.0011 and not the last
  // 0.0007.
  ASSERT_EQ(social->sent.size(), 1u);
  EXPECT_EQ(social->sent[0].event.name, "fb_mobile_purchase");
  EXPECT_NEAR(social->sent[0].valueToSum.value_or(0), 0.0011, 1e-6);
  // The fallback of -1 tells a stored zero from a missing key: the cache is written back as 0
  // after sending.
  EXPECT_EQ(engine::Prefs::Get().GetFloat(IronSourceController::kTroasCacheKey, -1), 0.0f);
  // The threshold holds back only the summed event; ad_impression goes out for both impressions.
  EXPECT_EQ(CountEvents("ad_impression"), 2);
}

TEST_F(RewardedVideoTest, ShowAdsFull_CompletesBeforeReturning) {
  auto* c = Ready();
  mediation->cappedPlacements.insert("Shop_Back");
  bool done = false;
  // The callback runs inside the call, even for a capped placement, so a caller can go on without
  // waiting for an ad. A null callback is accepted too.
  c->ShowAdsFull("Shop_Back", [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(Logged("Show ad full:Shop_Back is turn off:True"));
  c->ShowAdsFull("back_home", nullptr);
  EXPECT_TRUE(Logged("Show ad full:back_home is turn off:False"));
  // The log says this placement is not turned off, and still no full-screen ad can be shown for
  // it.
  EXPECT_FALSE(c->canShowAdFull("back_home"));
}

TEST_F(RewardedVideoTest, DestroyedOwnerOrController_GetsNoCallback) {
  auto* c = Ready();
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<engine::Component>();
  // The last argument ties both callbacks to the screen: once the screen is destroyed neither may
  // run, as they could reach into an object that is gone.
  c->ShowReward("", [this] { callbacks.push_back("done"); }, [this] { callbacks.push_back("closed"); },
                engine::Ref<engine::Object>(screen));
  mediation->rewarded->FireDisplayed();
  engine::Destroy(screen->gameObject());
  loop.RunFrame();
  mediation->rewarded->FireRewarded();
  mediation->rewarded->FireClosed();
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(CountEvents("ad_reward_completed"), 1) << "the video still counts as completed";

  mediation->rewarded->ready = true;
  Show(c, true);
  // Now the controller itself goes in the middle of a show. The fakes outlive it and keep firing
  // reward, close and impression, and none of them may reach a callback.
  engine::Destroy(c->gameObject());
  loop.RunFrame();
  mediation->rewarded->FireRewarded();
  mediation->rewarded->FireClosed();
  mediation->FireImpression(sdk::ImpressionData{});
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(RewardedVideoTest, InitFailure_LoggedAndNoVideoEver) {
  auto* c = IronSourceController::EnsureCreated();
  engine::Forget(c->InitIronSource());
  mediation->FireInitFailure({508, "no network"});
  EXPECT_TRUE(Logged("XXX LevelPlay init failed 508 no network"));
  EXPECT_FALSE(c->isIronSourecInitialized);
  EXPECT_FALSE(c->IsRewardReady());
  // A show after a failed start behaves like any show without a video: no callback, one impression
  // event.
  Show(c, true);
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(CountEvents("ad_reward_impression"), 1);
}

TEST_F(RewardedVideoTest, RewardImpression_AlsoGoesToAttributionWhenSwitchedOn) {
  Configs::isPushAdjust = true;
  auto* adjust = AdjustManager::EnsureCreated();
  auto* c = Ready();
  // Discards anything sent before the show, so index 0 is the reward impression, whose single
  // parameter is the placement.
  attribution->events.clear();
  Show(c, false, "change_topic");
  ASSERT_EQ(attribution->events.size(), 1u);
  EXPECT_EQ(attribution->events[0].token, "k3x9pa");
  EXPECT_EQ(attribution->events[0].callbackParameters,
            (std::vector<std::pair<std::string, std::string>>{{"placement", "change_topic"}}));
  (void)adjust;
}

}  // namespace
