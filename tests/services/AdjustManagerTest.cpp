/*
 * Checks what AdjustManager passes on to the attribution service, using a fake that records the
 * config, events and revenues it receives. Named events depend on Configs::isPushAdjust and find
 * their token in the manager's QWAdjustEvent list, while ad revenue goes out regardless of the
 * switch. The manager sends session_start on its first frame, so a test that wants that event sets
 * the switch before calling Create. The fake also fires the SDK's callbacks, whose results show up
 * in static getters, preferences and log lines.
 */
#include "services/AdjustManager.h"

#include <gtest/gtest.h>

#include "services/ServicesTestKit.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class AttributionTest : public ServicesTest {
 protected:
  // Runs the frame that sends session_start, so with the switch on the recorded list already holds
  // one event when this returns.
  AdjustManager* Create() {
    auto* m = AdjustManager::EnsureCreated();
    loop.RunFrame();  // its first frame
    return m;
  }
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (auto& e : attribution->events) out.push_back(e.token);
    return out;
  }
};

TEST_F(AttributionTest, StartsAtOnceWithTheAppTokenInProduction) {
  Create();
  ASSERT_EQ(attribution->starts, 1);
  EXPECT_EQ(attribution->config.appToken, "qw8rtz5kpa3m");
  EXPECT_EQ(attribution->config.environment, sdk::AttributionConfig::Environment::Production);
  EXPECT_EQ(attribution->config.logLevel, sdk::AttributionConfig::LogLevel::Verbose);
}

TEST_F(AttributionTest, NamedEvents_OnlyWhenSwitchedOn_RevenueAlways) {
  auto* m = Create();
  m->PushEvent_Change_topic("Beach");
  m->PushEvent_In_app_purchase("gem_pack_1", "0.99", "1", "USD");
  EXPECT_TRUE(attribution->events.empty()) << "isPushAdjust is off by default, session_start included";
  AdjustManager::OnImpression("unity", 0.01, "rewarded_video", "VN", "x2_cash");
  ASSERT_EQ(attribution->revenues.size(), 1u);
  EXPECT_EQ(attribution->revenues[0].source, sdk::Attribution::kAdRevenueSourceMediation);
  EXPECT_EQ(attribution->revenues[0].currency, "USD");
  EXPECT_EQ(attribution->revenues[0].adUnit, "rewarded_video");

  // Switching on later does not replay what was dropped: the earlier topic change and purchase
  // stay lost, and the list holds just the new purchase.
  Configs::isPushAdjust = true;
  m->PushEvent_In_app_purchase("gem_pack_1", "0.99", "1", "USD");
  ASSERT_EQ(attribution->events.size(), 1u);
  EXPECT_EQ(attribution->events[0].token, "c5j1hz");
  EXPECT_EQ(attribution->events[0].callbackParameters,
            (Params{{"product_id", "gem_pack_1"}, {"price", "0.99"}, {"quantity", "1"}, {"currency", "USD"}}));
  EXPECT_TRUE(Logged("Parameter - Key: product_id, Value: gem_pack_1"));
}

TEST_F(AttributionTest, TokenIsTheLaterOfTwoEntriesAndEmptyWithoutOne) {
  Configs::isPushAdjust = true;
  auto* m = Create();
  // The later entry of a repeated name wins, so change_topic resolves to later2 and not first1.
  // The cash purchase has no entry at all and is still sent, with an empty token.
  m->QWAdjustEvent = {{AdjustEventName::change_topic, "first1"},
                      {AdjustEventName::session_start, "sess01"},
                      {AdjustEventName::change_topic, "later2"}};
  // Drops the session_start that Create sent, so index 0 is the topic change.
  attribution->events.clear();
  m->PushEvent_Change_topic("Garden");
  m->PushEvent_Normal_buy_item_cash("Garden", "item_7");
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"later2", ""}));
  EXPECT_EQ(attribution->events[0].callbackParameters, (Params{{"topic_value", "Garden"}}));
  EXPECT_EQ(attribution->events[1].callbackParameters, (Params{{"topic_value", "Garden"}, {"item", "item_7"}}));
}

TEST_F(AttributionTest, FirstAttribution_SendsFirstOpenThenSessionStartAndStoresIt) {
  Configs::isPushAdjust = true;
  auto* m = Create();
  EXPECT_EQ(Tokens(), std::vector<std::string>{"b7h5qk"}) << "session_start on the first frame";
  sdk::AttributionInfo info;
  info.adid = "0123abcd";
  info.network = "Organic";
  info.trackerName = "Organic";
  // The first attribution adds two events to the one from the first frame: first open (r8t4wn),
  // then session_start once more (b7h5qk), giving three in all.
  attribution->FireAttributionChanged(info);
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"b7h5qk", "r8t4wn", "b7h5qk"}));
  EXPECT_TRUE(attribution->events[1].callbackParameters.empty());
  EXPECT_EQ(AdjustManager::user_id(), "0123abcd");
  EXPECT_EQ(AdjustManager::media_source(), "Organic");
  EXPECT_EQ(engine::Prefs::Get().GetString("User_id"), "0123abcd");
  EXPECT_TRUE(m->IsPushFirstOpenEvent);
  EXPECT_TRUE(Logged("Adjust Attribution changed!"));
  EXPECT_TRUE(Logged("ADID: 0123abcd"));
  EXPECT_FALSE(Logged("Campaign: ")) << "absent fields are not logged";
}

TEST_F(AttributionTest, SecondCopy_DestroysItselfAndTheFirstStaysInstance) {
  auto* first = Create();
  // A Ref reads as false once its object is destroyed, which is how the last check sees that the
  // copy took its whole GameObject along.
  engine::Ref<engine::GameObject> copy = engine::GameObject::Create("Adjust copy");
  copy->AddComponent<AdjustManager>();
  loop.RunFrame();
  EXPECT_EQ(AdjustManager::instance.get(), first);
  EXPECT_FALSE(copy) << "the copy's object is gone";
}

// A failed event is neither sent again nor passed on here; the fields of the result are just
// written to the log, the flag as True.
TEST_F(AttributionTest, TrackingCallbacksOnlyLog) {
  Create();
  sdk::TrackingResult r;
  r.message = "bad token";
  r.eventToken = "zzz";
  r.willRetry = true;
  attribution->FireEventFailed(r);
  EXPECT_TRUE(Logged("Adjust Event tracking failed!"));
  EXPECT_TRUE(Logged("Message: bad token"));
  EXPECT_TRUE(Logged("EventToken: zzz"));
  EXPECT_TRUE(Logged("WillRetry: True"));
}

}  // namespace
