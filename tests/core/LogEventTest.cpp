/*
 * Calls the LogEvent functions against recording analytics and social services and compares the
 * names and parameters that arrive. Ordinary analytics events pass a gate that the tests open or
 * shut; a call made while it is shut is lost, though some calls reach the social service all the
 * same. Ad revenue skips the gate: small amounts add up in a stored preference until they exceed a
 * configured threshold, then the sum goes to both services and starts again from zero. The social
 * SDK has to be initialized once before activations are reported.
 */
#include "core/LogEvent.h"

#include "core/CoreTestKit.h"
#include "engine/scene/Scene.h"

using namespace engine;
using sdk::EventValue;

namespace {

class LogEventTest : public CoreTest {
 protected:
  // Needs at least one recorded event, since back() on an empty vector is undefined; the table
  // test asserts that before calling it.
  const sdk::AnalyticsEvent& Last() const { return analytics->events.back(); }
};

TEST_F(LogEventTest, GatedEvents_WaitForTheAnalyticsServiceAndAreNotQueued) {
  UseAnalytics(false);
  LogEvent::shop_visit();
  LogEvent::ui_button_click("show_shop");
  LogEvent::pass_lv(1);
  LogEvent::d0_ad_reward_Ximps("d0_ad_reward_1imps");
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(social->Names(), (std::vector<std::string>{"pass_lv1", "d0_ad_reward_1imps"}));
  EXPECT_TRUE(Logged("pass level 1"));
  analyticsOpen = true;
  // Exactly one event after the gate opens shows that the earlier shop_visit was dropped and not
  // held back for later.
  LogEvent::shop_visit();
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"shop_visit"});
}

TEST_F(LogEventTest, Events_CarryTheirNamesAndParameters) {
  UseAnalytics(true);
  // ui_button_click puts the name of the current scene before the button's, so a scene has to be
  // loaded: "show_shop" in "Map" is sent as "Map_show_shop".
  SceneManager::RegisterScene("Map", [](Scene&) {});
  Scenes().LoadScene("Map");
  struct Case {
    std::function<void()> send;
    sdk::AnalyticsEvent expected;
  };
  // The value's type is part of the comparison. play_new_level, submit_game and buy_item_gem take
  // a level index and send index + 1 as a double (4 becomes 5.0), while level_open_level and
  // dailytask_claim_task send their number unchanged as an int64_t. The event name can differ from
  // the function's, as with collect_like_click_map.
  const Case cases[] = {
      {[] { LogEvent::ui_button_click("show_shop"); }, {"ui_button_click", {{"ui_button_click", std::string("Map_show_shop")}}}},
      {[] { LogEvent::play_new_level(0); }, {"play_new_level", {{"level", 1.0}}}},
      {[] { LogEvent::submit_game(4); }, {"submit_game", {{"level", 5.0}}}},
      {[] { LogEvent::buy_item_gem(2, "veil"); }, {"buy_item_gem", {{"level", 3.0}, {"item", std::string("veil")}}}},
      {[] { LogEvent::normal_buy_item_ad("Beach", "7"); },
       {"normal_buy_item_ad", {{"topic_value", std::string("Beach")}, {"item", std::string("7")}}}},
      {[] { LogEvent::collect_like_click_map(); }, {"x2_cash_collect_like", {}}},
      {[] { LogEvent::x2_cash_collect_like(); }, {"x2_cash_collect_like", {}}},
      {[] { LogEvent::VoteClick(true); }, {"vote_like", {}}},
      {[] { LogEvent::VoteClick(false); }, {"vote_dislike", {}}},
      {[] { LogEvent::VoteClick(); }, {"vote_click", {}}},
      {[] { LogEvent::ExitVote(); }, {"vote_exit", {}}},
      {[] { LogEvent::start_change_cene("Game"); }, {"start_change_scene", {{"scene", std::string("Game")}}}},
      {[] { LogEvent::complete_funtion("show_shop"); }, {"complete_funtion", {{"complete_funtion", std::string("show_shop")}}}},
      {[] { LogEvent::Init_Error("RemoteConfig: missing variable"); },
       {"Init_Error", {{"Init_Error", std::string("RemoteConfig: missing variable")}}}},
      {[] { LogEvent::dailytask_claim_task(12); }, {"dailytask_claim_task", {{"day", int64_t{12}}}}},
      {[] { LogEvent::level_open_level(3); }, {"level_open_level", {{"level", int64_t{3}}}}},
      {[] { LogEvent::ad_reward_completed("x2_cash"); }, {"ad_reward_completed", {{"placement", std::string("x2_cash")}}}},
      {[] { LogEvent::day_retention(30); }, {"d30_retention", {}}},
  };
  for (auto& c : cases) {
    c.send();
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(Last(), c.expected) << c.expected.name;
  }
  EXPECT_TRUE(Logged("Map_show_shop"));
}

TEST_F(LogEventTest, AdRevenue_IsNeverGatedAndSumsUntilTheThreshold) {
  UseAnalytics(false);
  // The threshold lies between two and three payments of 0.004: 0.008 stays in the cache, 0.012
  // goes out.
  Configs::value_exceeds = 0.01f;
  LogEvent::log_ad_impression("ironSource", "net", "unit", "rewarded_video", "USD", 0.004);
  ASSERT_EQ(analytics->Names(), std::vector<std::string>{"ad_impression"});
  EXPECT_EQ(*Last().Find("value"), EventValue(0.004));

  LogEvent::LogTroasCache(0.004);
  LogEvent::LogTroasCache(0.004);
  EXPECT_NEAR(prefs().GetFloat("TroasCache"), 0.008f, 1e-6);
  EXPECT_TRUE(social->sent.empty());
  LogEvent::LogTroasCache(0.004);
  // The cache returns to zero and does not keep the 0.002 above the threshold, because the whole
  // 0.012 has been sent.
  EXPECT_EQ(prefs().GetFloat("TroasCache"), 0.0f);
  ASSERT_EQ(social->Names(), std::vector<std::string>{"fb_mobile_purchase"});
  EXPECT_NEAR(*social->sent[0].valueToSum, 0.012, 1e-6);
  ASSERT_EQ(Last().name, "Impression_Ads_Revenue");
  EXPECT_EQ(*Last().Find("currency"), EventValue(std::string("USD")));
  EXPECT_NEAR(std::get<double>(*Last().Find("value")), 0.012, 1e-6);
}

TEST_F(LogEventTest, NoServices_DropsEverythingQuietly) {
  // With the gate open the calls get past it and have to cope with the absent services themselves.
  // Reaching the end without a crash is the check.
  CoreHooks::analyticsStarted = [] { return true; };
  LogEvent::shop_visit();
  LogEvent::pass_lv(2);
  LogEvent::LogTroasCache(1);
  SUCCEED();
}

TEST_F(LogEventTest, InitFB_StartsTheSocialSdkOnceAndReportsActivation) {
  UseAnalytics(true);
  // Holds the SDK's initialization open, so the state between the request and its completion can
  // be seen: one call made, no activation yet.
  social->holdInitialize = true;
  Forget(LogEvent::InitFB());
  EXPECT_EQ(social->initializeCalls, 1);
  EXPECT_EQ(social->activations, 0);
  social->FinishInitialize();
  EXPECT_EQ(social->activations, 1);
  Forget(LogEvent::InitFB());  // already started: activation at once
  EXPECT_EQ(social->initializeCalls, 1);
  EXPECT_EQ(social->activations, 2);
}

TEST_F(LogEventTest, Instance_IsTheFirstComponent) {
  LogEvent* first = GameObject::Create("a")->AddComponent<LogEvent>();
  GameObject::Create("b")->AddComponent<LogEvent>();
  EXPECT_EQ(LogEvent::instance.get(), first);
  Destroy(first->gameObject());
  loop.RunFrame();
  // The component on "b" is still alive, yet instance becomes empty: it is not handed on to the
  // next component.
  EXPECT_FALSE(LogEvent::instance);
}

}  // namespace
