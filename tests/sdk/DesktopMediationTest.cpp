#include "sdk/ads/DesktopMediation.h"

#include <gtest/gtest.h>

#include "SdkTestKit.h"

namespace {

class DesktopMediationTest : public SdkTest {
 protected:
  struct Run {
    std::vector<std::string> events;
    std::shared_ptr<sdk::RewardedAd> ad;
  };
  // Starts the SDK, loads and (when it loads) shows a video; records every callback.
  Run Play(sdk::DesktopAdSettings s, double seconds) {
    Run r;
    auto m = std::make_shared<sdk::DesktopMediation>(ctx, s);
    mediation = m;
    auto* events = &r.events;
    m->SetInitListener({[events] { events->push_back("init"); },
                        [events](const sdk::AdError&) { events->push_back("initFailed"); },
                        [events](const sdk::ImpressionData& d) {
                          events->push_back("impression " + std::to_string(d.revenue.value_or(-1) > 0));
                        }});
    m->Init("8c0d41fa2", "");
    EXPECT_TRUE(events->empty()) << "nothing is delivered inside the call";
    loop.RunFrame();
    r.ad = m->CreateRewardedAd("unit");
    sdk::RewardedAd::Listener l;
    l.loaded = [events](const sdk::AdInfo&) { events->push_back("loaded"); };
    l.loadFailed = [events](const sdk::AdError&) { events->push_back("loadFailed"); };
    l.displayed = [events](const sdk::AdInfo&) { events->push_back("displayed"); };
    l.displayFailed = [events](const sdk::AdError&, const sdk::AdInfo&) { events->push_back("displayFailed"); };
    l.closed = [events](const sdk::AdInfo&) { events->push_back("closed"); };
    l.rewarded = [events](const sdk::AdReward&, const sdk::AdInfo&) { events->push_back("rewarded"); };
    r.ad->SetListener(l);
    r.ad->Load();
    loop.RunSeconds(1);
    if (m->IsRewardedPlacementCapped("x2_cash")) return r;
    r.ad->ShowAd("x2_cash");
    loop.RunSeconds(seconds);
    return r;
  }
  std::shared_ptr<sdk::DesktopMediation> mediation;
};

TEST_F(DesktopMediationTest, SettingsChooseEveryPath) {
  using Fill = sdk::DesktopAdSettings::Fill;
  struct Case {
    const char* name;
    Fill fill;
    bool initFails;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"fill", Fill::Fill, false, {"init", "loaded", "displayed", "impression 1", "rewarded", "closed"}},
      {"no fill", Fill::NoFill, false, {"init", "loadFailed", "displayFailed"}},
      {"display failure", Fill::DisplayFailure, false, {"init", "loaded", "displayFailed"}},
      {"failed start", Fill::Fill, true, {"initFailed", "loaded", "displayed", "impression 1", "rewarded", "closed"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    sdk::DesktopAdSettings s;
    s.fill = k.fill;
    s.initFails = k.initFails;
    s.videoSeconds = 3;
    EXPECT_EQ(Play(s, 3.5).events, k.events);
  }
}

TEST_F(DesktopMediationTest, HeadlessVideoCompletesOnTheFrameClockAndLogsRevenue) {
  sdk::DesktopAdSettings s;
  s.videoSeconds = 5;
  auto r = Play(s, 4.8);
  EXPECT_EQ(r.events.back(), "impression 1") << "no reward before the end";
  loop.RunSeconds(0.4);
  EXPECT_EQ(r.events.back(), "closed");
  EXPECT_FALSE(r.ad->IsAdReady()) << "a shown video is used up";
  auto lines = JsonLines("events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "ad_revenue_paid");
  EXPECT_EQ(lines[0]["params"]["placement"], "x2_cash");
}

TEST_F(DesktopMediationTest, SettingsFromFileAndFlags) {
  Write("ads.json", R"({"fill": "no_fill", "capped": ["x2_cash", "hire_item"], "video_seconds": 2, "revenue": "lots"})");
  auto s = sdk::DesktopAdSettings::Read(dir, {});
  EXPECT_EQ(s.fill, sdk::DesktopAdSettings::Fill::NoFill);
  EXPECT_EQ(s.cappedPlacements, (std::set<std::string>{"x2_cash", "hire_item"}));
  EXPECT_EQ(s.videoSeconds, 2);
  EXPECT_EQ(s.revenue, sdk::DesktopAdSettings{}.revenue) << "a bad value keeps the default";
  EXPECT_TRUE(Logged("revenue must be a number"));

  s = sdk::DesktopAdSettings::Read(dir, {{"ads-fill", "display-failure"}, {"ads-video-seconds", "-1"}, {"ads-init", "fail"}});
  EXPECT_EQ(s.fill, sdk::DesktopAdSettings::Fill::DisplayFailure);
  EXPECT_EQ(s.videoSeconds, 2) << "a negative length is refused";
  EXPECT_TRUE(s.initFails);

  Write("ads.json", "{broken");
  s = sdk::DesktopAdSettings::Read(dir, {});
  EXPECT_EQ(s.fill, sdk::DesktopAdSettings::Fill::Fill);
  EXPECT_TRUE(Logged("ads.json is not a JSON object"));
}

TEST_F(DesktopMediationTest, CappedPlacementIsReportedCapped) {
  sdk::DesktopAdSettings s;
  s.cappedPlacements = {"x2_cash"};
  auto r = Play(s, 1);
  EXPECT_TRUE(mediation->IsRewardedPlacementCapped("x2_cash"));
  EXPECT_FALSE(mediation->IsRewardedPlacementCapped("hire_item"));
  EXPECT_TRUE(r.ad->IsAdReady()) << "nothing was shown";
}

TEST_F(DesktopMediationTest, DestroyedUnitMidVideoCallsNothing) {
  sdk::DesktopAdSettings s;
  auto r = Play(s, 1);
  size_t seen = r.events.size();
  r.ad.reset();
  loop.RunSeconds(6);
  EXPECT_EQ(r.events.size(), seen);
}

}  // namespace
