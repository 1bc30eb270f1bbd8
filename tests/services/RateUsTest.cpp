// The rate-us dialogue: its panels and events, the five stars, and the once-per-install trigger.
#include "services/RateUsPopup.h"

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "core/Look.h"
#include "engine/prefs/Prefs.h"
#include "sdk/links/Links.h"
#include "services/ServiceUi.h"

namespace {

// Tests call the dialogue's click methods directly and let time pass between them, then compare
// the visible panel and the ordered rate_ events.
class RateUsTest : public ServicesTest {
 protected:
  RateUsTest() {
    sdk::Services::Get().links = links = std::make_shared<sdk::FakeLinks>();
    // The dialogue is created by address in Open(), so its prefab has to be registered first.
    serviceui::RegisterServiceUi();
  }
  RateUsPopup* Open() {
    engine::Scenes().Instantiate(RateUsPopup::kAddress);
    loop.RunSeconds(0.5);
    return RateUsPopup::instance.get();
  }
  std::vector<std::string> RateEvents() {
    std::vector<std::string> out;
    // rfind with position 0 is a prefix test, so events from other parts of the game do not
    // disturb the exact comparisons.
    for (auto& e : analytics->events)
      if (e.name.rfind("rate_", 0) == 0) out.push_back(e.name);
    return out;
  }
  // Being active is not enough: a panel still growing has a smaller scale and does not count as
  // shown.
  static bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf() && panel->transform().localScale().x > 0.99f;
  }
  std::shared_ptr<sdk::FakeLinks> links;
};

TEST_F(RateUsTest, Opening_FadesInAndAsksDoYouLike) {
  RateUsPopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->bg->alpha, 1.f);
  EXPECT_TRUE(Shown(p->puAssistant));
  EXPECT_FALSE(p->puNotGood->activeSelf());
  EXPECT_EQ(RateEvents(), std::vector<std::string>{"rate_show_do_you_like"});
}

TEST_F(RateUsTest, YesThenSend_ShowsThanksWithoutTheFeedbackEvent) {
  RateUsPopup* p = Open();
  p->GoodClick();
  // The repeated tap must not send a second rate_yes_like; the event list at the end would reveal
  // it.
  p->GoodClick();  // a second tap while the panel fades
  loop.RunSeconds(0.6);
  EXPECT_FALSE(p->puAssistant->activeSelf());
  EXPECT_TRUE(Shown(p->puRateUs));
  p->ShowThanksPU();
  loop.RunSeconds(0.6);
  EXPECT_FALSE(p->puRateUs->activeSelf());
  EXPECT_TRUE(Shown(p->puThanks));
  EXPECT_EQ(RateEvents(), (std::vector<std::string>{"rate_show_do_you_like", "rate_yes_like"}));
}

TEST_F(RateUsTest, NoThenSend_ShowsThanksAndSendsTheFeedbackEvent) {
  RateUsPopup* p = Open();
  p->NotGoodClick();
  loop.RunSeconds(0.6);
  EXPECT_TRUE(Shown(p->puNotGood));
  // The same method serves both paths, but only after a "no" does it lead to rate_send_feedback.
  p->ShowThanksPU();
  loop.RunSeconds(0.1);
  EXPECT_EQ(RateEvents().back(), "rate_no_like");  // sent once thanks shows
  loop.RunSeconds(0.5);
  EXPECT_TRUE(Shown(p->puThanks));
  EXPECT_EQ(RateEvents(), (std::vector<std::string>{"rate_show_do_you_like", "rate_no_like", "rate_send_feedback"}));
  p->ClosePUThanks();
  loop.RunSeconds(0.3);
  EXPECT_FALSE(RateUsPopup::instance);
}

TEST_F(RateUsTest, FiveStars_OpenTheStorePageAndTheDialogueGoesAfter02s) {
  RateUsPopup* p = Open();
  p->GoodClick();
  loop.RunSeconds(0.6);
  p->ShowReviewAPI();
  ASSERT_EQ(links->opened.size(), 1u);
  EXPECT_EQ(links->opened[0].rfind("https://play.google.com/store/apps/details?id=", 0), 0u) << links->opened[0];
  EXPECT_EQ(RateEvents().back(), "rate_5star");
  // The dialogue is still there at 0.15 s and gone at 0.25 s, on either side of the 0.2 s delay.
  loop.RunSeconds(0.15);
  EXPECT_TRUE(RateUsPopup::instance);
  loop.RunSeconds(0.1);
  EXPECT_FALSE(RateUsPopup::instance);
}

TEST_F(RateUsTest, AfterAMatch_ShowsOnceForAWinAboveSavedLevel2) {
  struct Case {
    bool won;
    int saveLevel;
    bool shows;
  };
  // The order matters, because the cases share one install. A win at level 2 and a loss at level 5
  // must not use up the single showing; the win at level 3 takes it, and level 4 is then refused.
  const Case cases[] = {{true, 2, false}, {false, 5, false}, {true, 3, true}, {true, 4, false}};
  for (const auto& c : cases) {
    Configs::SaveLevel = c.saveLevel;
    EXPECT_EQ(RateUsPopup::ShowAfterMatch(c.won), c.shows) << c.won << " " << c.saveLevel;
    loop.RunFrame();
  }
  EXPECT_TRUE(RateUsPopup::instance);
  EXPECT_EQ(engine::Prefs::Get().GetInt(RateUsPopup::kOpenReviewKey, 0), 1);
  EXPECT_EQ(CountEvents("rate_show_do_you_like"), 1);
}

}  // namespace
