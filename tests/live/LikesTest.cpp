// Likes on the map fixture's cities: the piles' numbers, the scans with their hearts, the two
// panels with their claims and videos, and when the automatic scan may start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ButtonX2Reward.h"
#include "core/Currency.h"
#include "core/TGlobal.h"
#include "live/LikePanels.h"
#include "live/ReactController.h"
#include "map/MapTestKit.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"

using namespace maptest;
using engine::Prefs;

namespace {

constexpr int64_t kHalfDay = 12 * 3600;

// Fixture for the likes: UseLikes seeds cities, stars and piles, OpenMap or OpenAndScan brings up
// the map, and the accessors reach its controller, piles and panels. They read the current
// instance each time, so they also work after the map scene has been loaded again, but pile,
// reward and welcome need an open map.
class LikesTest : public MapTest {
 protected:
  LikesTest() {
    // Done in the constructor, which runs before SetUp, so the fake ads are in place before the
    // map fixture is prepared. The mediation is registered before the ads controller starts on it,
    // and the last two events leave a rewarded video ready to show.
    mediation = std::make_shared<sdk::FakeMediation>();
    sdk::Services::Get().mediation = mediation;
    ads = IronSourceController::EnsureCreated();
    engine::Forget(ads->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
    CoreHooks::analyticsStarted = [] { return true; };
    Configs::IsFinishTut = true;
  }

  // Cities 0..7 along x; stars on the first `starred`; piles 1..4 collected `ago` seconds ago
  // with the cap 9000, the likes tutorial done.
  void UseLikes(int starred = 6, int64_t ago = kHalfDay, bool tutorialDone = true) {
    UseCities(Row(8));
    Configs::SaveLevel = 5;
    // Without the tutorial the key is left out altogether.
    if (tutorialDone) prefs().SetInt(Configs::FINISH_TUT_REACTION, 1);
    for (int i = 0; i < starred; ++i) prefs().SetInt(Configs::STAR_KEY_OF_LEVEL + std::to_string(i), 1);
    // The piles get times whatever `starred` is, while cities 0 and 5 can have a star without a
    // time. That gives the tests both a pile without a star and a star without a started pile.
    for (int i = 1; i <= 4; ++i) {
      prefs().SetInt("REACT_TIME" + std::to_string(i), TGlobal::GetUnixTime() - ago);
      prefs().SetInt("MAX_REACT" + std::to_string(i), 9000);
    }
  }
  ReactController* ctl() const { return ReactController::instance.get(); }
  ReactPack* pile(int i) const { return ctl()->packs[i].get(); }
  ReactRewardedPanel* reward() const { return ctl()->reactRewardPanel.get(); }
  WelcomeBackPanel* welcome() const { return ctl()->welcomeBackPanel.get(); }
  int Events(std::string_view name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }
  // Looks at the whole hierarchy, so a button that is active inside a hidden panel counts as not
  // shown, and so does a missing one.
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
  // The "?" makes a missing text fail its comparison instead of crashing the test.
  static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "?"; }
  // The video shows, then pays and closes (or only closes, or closes and pays after).
  enum class Video { Paid, Unpaid, LatePay };
  // The place of FireRewarded tells the three apart: before the closing, not at all, or after it.
  // The video is made ready again at the end so that the next one can be shown.
  void Watch(Video v) {
    auto& r = *mediation->rewarded;
    r.FireDisplayed();
    if (v == Video::Paid) r.FireRewarded();
    r.FireClosed();
    if (v == Video::LatePay) r.FireRewarded();
    r.ready = true;
  }
  // Opens the map, lets its opening and automatic scan run, and waits for the welcome-back panel.
  void OpenAndScan() {
    OpenMap();
    // An ASSERT in a helper leaves the helper alone, so after a failure here the calling test
    // still goes on.
    ASSERT_TRUE(RunUntil([this] { return welcome()->showing() && Shown(welcome()->btnClaim); }, 40));
  }

  std::shared_ptr<sdk::FakeMediation> mediation;
  IronSourceController* ads = nullptr;
};

// The default rate is 30 likes for 1 cash. The division drops the rest and an odd result goes up
// by one: 95 / 30 = 3 becomes 4, 29 gives 0, and 18006 / 30 = 600 is even and stays.
TEST(LikesNumbers, ReactToCash_RoundsOddUp_AndIsZeroWithoutARate) {
  Configs::ResetToDefaults();
  struct Case {
    int likes, cash;
  } cases[] = {{0, 0}, {29, 0}, {30, 2}, {59, 2}, {60, 2}, {89, 2}, {90, 4}, {95, 4}, {119, 4}, {18006, 600}};
  for (const Case& c : cases) EXPECT_EQ(ReactController::ReactToCash(c.likes), c.cash) << c.likes;
  // A rate of 0 must give no cash instead of dividing by zero.
  Configs::OneCashToHeart = 0;
  EXPECT_EQ(ReactController::ReactToCash(95), 0);
  Configs::ResetToDefaults();
}

// The cap on a pile's likes is random within a range chosen by level, stars and time away. Level 0
// and star counts outside 1 to 3 give 0, and a long absence gives a lower range than a short one.
TEST(LikesNumbers, MaxReactInOneLevel_DrawsInTheStarsRange) {
  Configs::ResetToDefaults();
  auto prefs = Prefs::OpenInMemory();
  Prefs::Close();
  struct Case {
    int level, star;
    bool longTime;
    int lo, hi;
  } cases[] = {{0, 3, false, 0, 0},        {1, 3, false, 42000, 44999}, {2, 3, false, 42000, 44999},
               {5, 1, false, 7500, 8249},  {5, 2, false, 9000, 9749},   {5, 3, false, 10500, 11249},
               {5, 3, true, 4200, 4499},   {5, 0, false, 0, 0},         {5, 4, false, 0, 0}};
  for (const Case& c : cases) {
    Configs::SaveLevel = c.level;
    // The result is random, so each case is drawn many times to catch a value just outside either
    // end.
    for (int i = 0; i < 200; ++i) {
      int v = ReactController::MaxReactInOneLevel(c.star, c.longTime);
      ASSERT_GE(v, c.lo) << c.level << " " << c.star;
      ASSERT_LE(v, c.hi) << c.level << " " << c.star;
    }
  }
  // A cap under 15 likes leaves empty ranges: their lower end.
  Configs::SaveLevel = 1;
  // 10 cash at 1 like each make a cap of 10 likes.
  Configs::maxCashReward = 10;
  Configs::OneCashToHeart = 1;
  EXPECT_EQ(ReactController::MaxReactInOneLevel(1, false), 10);
  Configs::OneCashToHeart = 0;
  EXPECT_EQ(ReactController::MaxReactInOneLevel(3, false), 0);
  // An upper end below the lower one returns the lower end, and a result below zero is raised to
  // 0.
  EXPECT_EQ(ReactController::Draw(5, 2), 5);
  EXPECT_EQ(ReactController::Draw(-4, -9), 0);
  Prefs::Close();
  // Configs is shared by all tests in the process, so the changed rates must not outlast this one.
  Configs::ResetToDefaults();
}

TEST_F(LikesTest, CheckTime_GrowsWithTheTimeAway_UpToItsCap) {
  UseLikes();
  OpenMap(2);
  ReactPack* p = pile(1);
  // Half a day of the one-day filling time gives half of the cap: 9000 x 43200 / 86400 = 4500. A
  // check adds up to 29 random seconds, worth 9000 x 29 / 86400 = 3 more likes.
  EXPECT_GE(p->currentReact, 4500);
  EXPECT_LE(p->currentReact, 4503);
  EXPECT_TRUE(p->reactBox->activeSelf());
  EXPECT_EQ(p->txtHeart->text, std::to_string(p->currentReact));
  // Checks add a new 0..29 s each, but never show fewer likes than before.
  for (int i = 0, last = p->currentReact; i < 30; ++i, last = p->currentReact) {
    p->CheckTime();
    ASSERT_GE(p->currentReact, last);
  }
  // Without a time the pile has not started: hidden.
  EXPECT_FALSE(pile(5)->reactBox->activeSelf());
  EXPECT_EQ(pile(5)->currentReact, 0);
}

TEST_F(LikesTest, CheckTime_Cases) {
  UseLikes();
  OpenMap(2);
  ReactPack* p = pile(1);
  // The seeded stars are single ones; three stars move the drawn caps into the ranges that the
  // cases expect.
  p->star = 3;
  // After a full day the stored 9000 gives way to a new cap from the long range. With a cap of 10,
  // 100 s are worth 0.01 like, which shows as 1 past 75 s; 10 s stay under 75 even with 29 extra
  // and show 0. Without a cap one is drawn from 10500 to 11249, and half a day makes that 5250 to
  // about 5628.
  struct Case {
    const char* what;
    int64_t ago;
    int maxReact;  // stored cap; 0: none
    int lo, hi;
  } cases[] = {{"a day away: the long cap, stored", 86400, 9000, 4200, 4499},
               {"a fraction of a like past 75 s", 100, 10, 1, 1},
               {"a fraction of a like early on", 10, 10, 0, 0},
               {"no cap stored: one is drawn", kHalfDay, 0, 5250, 5629}};
  for (const Case& c : cases) {
    prefs().SetInt("REACT_TIME1", TGlobal::GetUnixTime() - c.ago);
    if (c.maxReact) prefs().SetInt("MAX_REACT1", c.maxReact);
    else prefs().DeleteKey("MAX_REACT1");
    // Clears what the pile remembers of earlier checks. The cases fall from thousands of likes to
    // 1 and 0, and a count does not otherwise go down.
    p->saveCurrentTime = 0;
    p->CheckTime();
    EXPECT_GE(p->currentReact, c.lo) << c.what;
    EXPECT_LE(p->currentReact, c.hi) << c.what;
    EXPECT_TRUE(prefs().HasKey("MAX_REACT1")) << c.what;
    EXPECT_EQ(p->reactBox->activeSelf(), c.hi > 0) << c.what;
  }
  // The drawn cap is stored as well as held in the pile, so later checks go on filling towards the
  // same number.
  EXPECT_EQ(prefs().GetInt("MAX_REACT1"), p->maxReact);

  // No time to fill in counts as a full pile.
  Configs::maxTimeToReward = 0;
  prefs().SetInt("MAX_REACT1", 9000);
  p->CheckTime();
  EXPECT_EQ(p->currentReact, 9000);
}

TEST_F(LikesTest, CheckTime_BeforeTheLikesTutorial_Shows300To599) {
  UseLikes(6, kHalfDay, false);
  OpenMap(2);
  // Until the tutorial is done the stored time and cap are not used. At 30 likes for 1 cash, 300
  // to 599 likes are worth 10 to 20 cash.
  for (int i : {1, 2, 3, 4}) {
    EXPECT_GE(pile(i)->currentReact, 300) << i;
    EXPECT_LE(pile(i)->currentReact, 599) << i;
  }
  // A rate of 0 makes the range empty: no likes, no crash.
  Configs::OneCashToHeart = 0;
  pile(1)->CheckTime();
  EXPECT_EQ(pile(1)->currentReact, 0);
}

TEST_F(LikesTest, CheckTime_WhenAllPilesAreWorthMoreThanTheCashCap_ChangesNothing) {
  UseLikes();
  OpenMap(2);
  // 46000 / 30 = 1533, odd, so 1534. This one pile puts the sum of all piles over the limit, and
  // the limit then stops pile 1 as well.
  pile(2)->currentReact = 46000;  // 1534 cash
  int before = pile(1)->currentReact;
  // 80000 s would fill the pile to about 8333 likes if the check went through, so an unchanged
  // count shows that it stopped early.
  prefs().SetInt("REACT_TIME1", TGlobal::GetUnixTime() - 80000);
  pile(1)->CheckTime();
  EXPECT_EQ(pile(1)->currentReact, before);
}

TEST_F(LikesTest, AutomaticScan_CollectsEveryTouchedPile_AndShowsTheWelcomeBack) {
  UseLikes();
  OpenAndScan();
  EXPECT_TRUE(Configs::hasAutoScan);
  int total = Configs::totalReact;
  // Four piles of 4500 to 4503 likes each. Every total in this range is worth exactly 600 cash, so
  // the reward below can be compared as a fixed text.
  EXPECT_GE(total, 18000);
  EXPECT_LE(total, 18012);
  EXPECT_EQ(prefs().GetInt("save_total_react_key"), total) << "kept for the welcome-back panel";
  EXPECT_EQ(Text(welcome()->txtReactCount), std::to_string(total));
  EXPECT_EQ(Text(welcome()->txtCashReward), "600");
  EXPECT_EQ(Events("x2_cash_collect_like"), 0);
  for (int i : {1, 2, 3, 4}) {
    // Before the automatic scan had ended, touched piles kept their time and likes.
    EXPECT_TRUE(prefs().HasKey("REACT_TIME" + std::to_string(i)));
    EXPECT_FALSE(prefs().HasKey("MAX_REACT" + std::to_string(i))) << "the cap is drawn again";
    EXPECT_GT(pile(i)->currentReact, 0);
    EXPECT_FALSE(pile(i)->reactBox->activeSelf());
  }
  // The scan gathers the likes but does not restart the pile; that is left to the claim, so
  // leaving without claiming loses nothing. The exact comparison needs a unix time that does not
  // move with the frames.
  EXPECT_EQ(prefs().GetInt("REACT_TIME1"), TGlobal::GetUnixTime() - kHalfDay);

  // The plain claim restarts every pile and stores their cash at the tap.
  welcome()->ClaimClick();
  // 1000 at the start plus 600, paid before any counting is shown.
  EXPECT_EQ(Configs::Cash.Get(), 1600);
  for (int i : {1, 2, 3, 4}) {
    EXPECT_EQ(prefs().GetInt("REACT_TIME" + std::to_string(i)), TGlobal::GetUnixTime());
    EXPECT_EQ(pile(i)->currentReact, 0);
  }
  // A second tap pays nothing. Three seconds later the reward on the panel has counted down to 0,
  // while the balance stays the same.
  welcome()->ClaimClick();
  loop.RunSeconds(3);
  EXPECT_EQ(Configs::Cash.Get(), 1600);
  EXPECT_EQ(Text(welcome()->txtCashReward), "0");
}

TEST_F(LikesTest, EachHeart_AddsItsLikesToTheStoredTotalWhenItLands) {
  UseLikes();
  OpenMap();
  std::vector<int> totals;
  // The condition also serves as a probe: it runs again and again during the scan and notes every
  // new value of the stored total.
  ASSERT_TRUE(RunUntil([&] {
    int t = static_cast<int>(prefs().GetInt("save_total_react_key"));
    if (totals.empty() || totals.back() != t) totals.push_back(t);
    return welcome()->showing();
  }, 40));
  // 0, then one step per heart.
  ASSERT_EQ(totals.size(), 5u);
  // Each of the four hearts brings one pile, worth at least 4500 likes. A total written in one go
  // at the end would give a single large step.
  for (size_t i = 1; i < totals.size(); ++i) EXPECT_GE(totals[i] - totals[i - 1], 4500);
}

TEST_F(LikesTest, CollectScan_AfterTheAutomaticOne_RestartsPiles_AndShowsTheLikeReward) {
  UseLikes();
  OpenAndScan();
  welcome()->Close();
  loop.RunSeconds(0.5);
  EXPECT_FALSE(welcome()->showing());
  // The piles were not claimed: they still hold their likes and the button offers them.
  ASSERT_TRUE(RunUntil([this] { return Shown(ctl()->btnCollectReaction); }, 4));
  EXPECT_GT(ctl()->TotalReactAllCity(), 0);
  // Goes through the button's own event, so the link from the button to the scan is tested too.
  ctl()->btnCollectReaction->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(Events("x2_cash_collect_like"), 1);
  ASSERT_TRUE(RunUntil([this] { return reward()->showing() && Shown(reward()->btnClaim); }, 40));
  // This scan hands its likes to the panel and clears the stored total, unlike the automatic one,
  // which keeps it for the welcome-back panel.
  EXPECT_EQ(Configs::totalReact.Get(), 0);
  // The piles were recomputed for the scan, each with a new cap.
  int shown = std::stoi(Text(reward()->txtReactReceived));
  // The automatic scan removed the caps, so new ones are drawn for single stars, 7500 or more;
  // half a day makes at least 3750 for each of the four piles.
  EXPECT_GE(shown, 4 * 3750);
  EXPECT_EQ(reward()->amount(), ReactController::ReactToCash(shown));
  for (int i : {1, 2, 3, 4}) {
    // After the automatic scan has ended, a collecting scan restarts the piles itself, so they are
    // already empty before the claim is tapped.
    EXPECT_EQ(prefs().GetInt("REACT_TIME" + std::to_string(i)), TGlobal::GetUnixTime()) << i;
    EXPECT_EQ(pile(i)->currentReact, 0) << i;
  }
  reward()->ClaimClick();
  EXPECT_EQ(Configs::Cash.Get(), 1000 + ReactController::ReactToCash(shown));
}

TEST_F(LikesTest, NoStarOnTheFirstCity_NoScan) {
  // The piles have times and caps, but no city has a star, so the scan has nowhere to go.
  UseLikes(0);
  OpenMap();
  loop.RunSeconds(8);
  EXPECT_FALSE(ctl()->isScanning());
  EXPECT_FALSE(welcome()->showing());
  EXPECT_TRUE(Logged("no city with a star to scan to"));
  // The scan of this run is not used up by a start that found no target.
  EXPECT_FALSE(Configs::hasAutoScan);
}

// Lifts the obstacles one at a time, so each check shows that the one still in place is enough to
// hold the scan back. Each wait lasts at least the 3 s within which the scan must start once
// nothing is in the way.
TEST_F(LikesTest, AutomaticScan_WaitsForTheTutorialAFlightAndTheDailyBonus) {
  UseLikes();
  bool bonusWaiting = true;
  MapHooks::dailyBonusWaiting = [&] { return bonusWaiting; };
  Configs::IsFinishTut = false;
  Configs::SaveLevel = 1;  // the tutorial is not marked finished by the map
  OpenMap();
  loop.RunSeconds(4);
  EXPECT_FALSE(ctl()->autoScanStarted()) << "first-play tutorial";
  Configs::IsFinishTut = true;
  loop.RunSeconds(3);
  EXPECT_FALSE(ctl()->autoScanStarted()) << "daily bonus";
  bonusWaiting = false;
  Configs::planeState = PlaneState::Flying;
  loop.RunSeconds(3);
  EXPECT_FALSE(ctl()->autoScanStarted()) << "flight";
  Configs::planeState = PlaneState::Idle;
  ASSERT_TRUE(RunUntil([this] { return ctl()->autoScanStarted(); }, 3));
  ASSERT_TRUE(RunUntil([this] { return welcome()->showing(); }, 40));
  // Once a run: the next map visit starts none.
  engine::Scenes().LoadScene("Map");
  loop.RunSeconds(6);
  EXPECT_FALSE(ctl()->autoScanStarted());
}

TEST_F(LikesTest, VKey_LogsTheTotal) {
  UseLikes();
  OpenMap(2);
  engine::input::InputInjector::Key("v");
  // The injected key is seen when frames run, not at the call.
  loop.RunFrames(2);
  EXPECT_TRUE(Logged("Total react " + std::to_string(ctl()->TotalReactAllCity())));
}

TEST_F(LikesTest, FreshGame_CollectButtonShownDisabled) {
  UseCities(Row(8));
  OpenMap();
  loop.RunSeconds(3);
  ASSERT_TRUE(Shown(ctl()->btnCollectReaction));
  // With no stars and no started piles the button stays visible but cannot be pressed.
  EXPECT_FALSE(ctl()->btnCollectReaction->GetComponent<engine::ui::Button>()->interactable);
  for (auto& p : ctl()->packs) EXPECT_FALSE(p->reactBox->activeSelf());
}

// ---- the panels --------------------------------------------------------------------------------

TEST_F(LikesTest, LikeReward_Counts95LikesAs4Cash_PlainPays4_DoublePays8) {
  UseCities(Row(2));
  OpenMap(2);
  EXPECT_EQ(LikePanel::ExchangeText(), "30    = 1    )");
  struct Case {
    bool doubled;
    int paid;
  } cases[] = {{false, 4}, {true, 8}};
  for (const Case& c : cases) {
    // Read again for each case, because the cash paid in the first one stays in the balance.
    int cash = Configs::Cash;
    // 95 likes are worth 4 cash after rounding, and the doubling applies to that rounded amount:
    // 8, not the 6 that 190 likes would give.
    reward()->Show(95, 0);
    ASSERT_TRUE(RunUntil([this] { return Shown(reward()->btnClaim); }, 5));
    EXPECT_EQ(Text(reward()->txtReactReceived), "95");
    EXPECT_EQ(Text(reward()->txtCashReceived), "4");
    if (c.doubled) {
      reward()->ClaimX2Click();
      Watch(Video::Paid);
      EXPECT_EQ(Text(reward()->txtCashReceived), "8");
    } else {
      reward()->ClaimClick();
    }
    reward()->ClaimClick();  // a second tap
    EXPECT_EQ(Configs::Cash.Get(), cash + c.paid) << "stored at the tap";
    loop.RunSeconds(2.2);
    EXPECT_EQ(Text(reward()->txtCashReceived), "0");
    EXPECT_EQ(Configs::Cash.Get(), cash + c.paid);
    reward()->Hide();
    loop.RunSeconds(0.5);
    EXPECT_FALSE(reward()->showing());
  }
  // A scan without likes: 0 and 0, and a claim pays nothing.
  int cash = Configs::Cash;
  // The claim button must appear even with nothing to pay, or the player could not get past the
  // panel.
  reward()->Show(0, 0);
  ASSERT_TRUE(RunUntil([this] { return Shown(reward()->btnClaim); }, 5));
  EXPECT_EQ(Text(reward()->txtCashReceived), "0");
  reward()->ClaimClick();
  loop.RunSeconds(2.5);
  EXPECT_EQ(Configs::Cash.Get(), cash);
}

TEST_F(LikesTest, LikeReward_Timeline_CountsThenClaimAfter1_5s_PayOutAfter1s) {
  UseCities(Row(2));
  OpenMap(2);
  reward()->Show(300, 0);
  double counted = -1, claimShown = -1;
  // The condition notes two moments as it waits: when the cash first reads 10, the full worth of
  // 300 likes, and when the claim button appears.
  ASSERT_TRUE(RunUntil([&] {
    if (counted < 0 && Text(reward()->txtCashReceived) == "10") counted = Now();
    if (Shown(reward()->btnClaim)) claimShown = Now();
    return claimShown > 0;
  }, 5));
  EXPECT_NEAR(claimShown - counted, 1.5, 0.05);
  int cash = Configs::Cash;
  reward()->ClaimClick();
  EXPECT_EQ(Configs::Cash.Get(), cash + 10);
  loop.RunSeconds(0.9);
  EXPECT_EQ(Text(reward()->txtCashReceived), "10") << "the count-down waits a second";
  // 2.1 s after the tap in all: one second of waiting and then the count down to 0.
  loop.RunSeconds(1.2);
  EXPECT_EQ(Text(reward()->txtCashReceived), "0");
}

TEST_F(LikesTest, Videos_NotReadyOrUnpaidLeaveTheClaimOpen_ALateRewardPaysOnce) {
  UseCities(Row(2));
  OpenMap(2);
  int cash = Configs::Cash;
  reward()->Show(95, 0);
  ASSERT_TRUE(RunUntil([this] { return Shown(reward()->btnClaim); }, 5));
  // Not ready: nothing is shown and the claim stays open.
  mediation->rewarded->ready = false;
  reward()->ClaimX2Click();
  // calimClick is the lock on the claim: true while a video is pending or a claim has been taken,
  // false while the player may still choose. A video that cannot be shown must not leave it set.
  EXPECT_FALSE(reward()->calimClick);
  mediation->rewarded->ready = true;
  // Closed unpaid: the claim opens again.
  reward()->ClaimX2Click();
  EXPECT_TRUE(reward()->calimClick);
  Watch(Video::Unpaid);
  EXPECT_FALSE(reward()->calimClick);
  EXPECT_EQ(Configs::Cash.Get(), cash);
  // Closed, then the reward arrives after the player took the plain claim: one payment.
  reward()->ClaimX2Click();
  auto& r = *mediation->rewarded;
  r.FireDisplayed();
  r.FireClosed();
  // The closing alone opens the lock again, since the panel cannot know that a reward is still to
  // come.
  EXPECT_FALSE(reward()->calimClick);
  reward()->ClaimClick();
  r.FireRewarded();
  r.ready = true;
  // The plain claim's 4 are all that is paid; the late reward finds the claim taken.
  EXPECT_EQ(Configs::Cash.Get(), cash + 4);
  loop.RunSeconds(2.5);
  EXPECT_EQ(Configs::Cash.Get(), cash + 4);

  // Closed, then rewarded with nothing taken meanwhile: the claim was reopened, so the late
  // reward pays nothing and the plain claim pays once.
  reward()->Hide();
  loop.RunSeconds(0.5);
  reward()->Show(95, 0);
  ASSERT_TRUE(RunUntil([this] { return Shown(reward()->btnClaim); }, 5));
  reward()->ClaimX2Click();
  Watch(Video::LatePay);
  // The closing had already given the choice back, so the late reward does not pay. The secret
  // gift of the daily missions differs here: it does pay a reward that comes after the closing.
  EXPECT_EQ(Configs::Cash.Get(), cash + 4);
  reward()->ClaimClick();
  // After the plain claim the doubling has to be refused as well, even though the video events are
  // fired as if it had been shown.
  reward()->ClaimX2Click();
  Watch(Video::Paid);
  EXPECT_EQ(Configs::Cash.Get(), cash + 4 + 4);
}

TEST_F(LikesTest, WelcomeBack_ShowsTheTimeAway_ButtonsInTurn_AndCloseHidesBoth) {
  UseLikes();
  // The five extra seconds make city 1 the pile left the longest, and they turn up in the text as
  // 00d:12h:00m:05s.
  prefs().SetInt("REACT_TIME1", TGlobal::GetUnixTime() - kHalfDay - 5);
  Configs::hasAutoScan = true;  // no automatic scan over the panel
  OpenMap(2);
  welcome()->Show(95);
  double counted = -1, x2 = -1, claim = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (counted < 0 && Text(welcome()->txtCashReward) == "4") counted = Now();
    if (x2 < 0 && welcome()->btnX2Reward->gameObject()->activeSelf()) x2 = Now();
    if (claim < 0 && Shown(welcome()->btnClaim)) claim = Now();
    return claim > 0;
  }, 5));
  // Measured from the moment the cash reads 4, the doubling comes after half a second and the
  // plain claim a full second later.
  EXPECT_NEAR(x2 - counted, 0.5, 0.05);
  EXPECT_NEAR(claim - counted, 1.5, 0.05);
  std::string away = Text(welcome()->txtTimeOff);
  EXPECT_NE(away.find("00d:12h:00m:05s"), std::string::npos) << away;
  EXPECT_EQ(Text(welcome()->txtValueExchange), "30    = 1    )");
  // A second showing while open counts again with the buttons already there.
  welcome()->Show(95);
  EXPECT_TRUE(Shown(welcome()->btnClaim));

  // The like reward is opened as well, because closing the welcome-back panel has to hide both.
  reward()->Show(30, 0);
  welcome()->Close();
  loop.RunSeconds(0.6);
  EXPECT_FALSE(welcome()->showing());
  EXPECT_FALSE(reward()->showing());
  EXPECT_EQ(Text(welcome()->txtReactCount), "0");
}

TEST_F(LikesTest, WelcomeBack_DoubledClaim_RestartsPilesAndStoresTwiceTheCash) {
  UseLikes();
  OpenAndScan();
  // The likes the panel is counting; the expected payment is worked out from them because the
  // scan's total varies by a few likes.
  int total = welcome()->temp_react;
  welcome()->ClaimX2Click();
  EXPECT_EQ(prefs().GetInt("REACT_TIME1"), TGlobal::GetUnixTime() - kHalfDay) << "nothing before the video pays";
  Watch(Video::Paid);
  // The total is worth 600 cash whatever the extra seconds added, so this comes to 1000 + 2 x 600
  // = 2200.
  EXPECT_EQ(Configs::Cash.Get(), 1000 + 2 * ReactController::ReactToCash(total));
  // The piles restart together with the payment. Restarting them at the tap would have lost the
  // likes of a player whose video did not pay.
  EXPECT_EQ(prefs().GetInt("REACT_TIME1"), TGlobal::GetUnixTime());
  EXPECT_EQ(Events("x2_cash_collect_like"), 1);
}

}  // namespace
