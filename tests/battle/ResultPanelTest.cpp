// The result panel: the reward rule, the winner's slot, the credit and the multiplier bonus by
// rewarded video (paid once, also when x2 and no-thanks are pressed during the closing fades),
// the rating request, the unlocked avatars and an opening that fails.
#include <gtest/gtest.h>

#include "battle/BattleTestKit.h"
#include "battle/MultipleGemAds.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"

using namespace engine;
using battletest::BattleTest;

namespace {

// Shared steps for these tests: opening the panel with a chosen outcome, and playing one rewarded
// video by firing its events by hand.
class ResultPanelTest : public BattleTest {
 protected:
  // One video shown to its end: rewarded or closed early, then closed.
  void Watch(bool rewarded) {
    // Watch does not press x2 itself. A test calls X2Reward first, then Watch supplies the events
    // in the order display, reward, close. Without the reward event the close alone must pay
    // nothing.
    mediation->rewarded->ready = true;
    mediation->rewarded->FireDisplayed();
    if (rewarded) mediation->rewarded->FireRewarded();
    mediation->rewarded->FireClosed();
    Frames(2);
  }
  // Returns false when the battle or the panel does not open, so callers wrap it in ASSERT_TRUE.
  // The scores stay 120 for the player and 90 for the rival whatever isWin says: the outcome comes
  // from the argument alone, and a loss here has the higher score.
  bool Open(bool isWin, int reward = 160, int currency = 1) {
    if (!OpenBattle()) return false;
    match()->groupTask.reward = reward;
    match()->groupTask.currency = currency;
    UserInfo::Score = 120;
    RivalInfo::Score = 90;
    panel()->gameObject()->SetActive(true);
    Forget(panel()->Show(isWin), "result panel");
    return RunPanel();
  }
  // Counts root objects by name in the loaded scenes, active or not. A popup placed under another
  // object would be missed.
  int ShownAvatarPopups() const {
    int n = 0;
    for (Scene* s : Scenes().scenes())
      for (size_t i = 0; i < s->rootCount(); ++i) n += s->root(i)->name() == "RewardAvatarUI";
    return n;
  }
};

TEST_F(ResultPanelTest, Rules_RewardFactorsAndTheBonusNotice) {
  CoreHooks::localizedString = [](std::string_view t, std::string_view k) { return battletest::EnglishText(t, k); };
  struct Reward {
    bool win;
    int reward, divisor, paid;
  } rewards[] = {{true, 50, 4, 50}, {false, 50, 4, 12}, {false, 50, 0, 0}, {false, 50, -4, 0}, {false, 3, 4, 0}};
  // A win pays the full reward and a loss the whole-number quotient: 50 / 4 gives 12 and 3 / 4
  // gives 0. A divisor of 0 or below pays the loser 0 instead of dividing.
  for (const Reward& r : rewards)
    EXPECT_EQ(PanelFinalBattleResult::RewardFor(r.win, r.reward, r.divisor), r.paid) << r.reward << "/" << r.divisor;
  EXPECT_TRUE(Logged("reward_for_loser is -4; the loser gets 0"));
  // Positions 0 to 6 climb to 5 at position 3 and fall back to 2. The neighbours outside, 7 and
  // -1, also give 2, so a stray index still has a factor.
  const int factors[] = {2, 3, 4, 5, 4, 3, 2, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MultipleGemAds::FactorOf(i), factors[i]) << i;
  EXPECT_EQ(MultipleGemAds::FactorOf(-1), 2);
  EXPECT_EQ(PanelFinalBattleResult::BonusNotice(480, 1), "You received 480 Cash!");
  EXPECT_EQ(PanelFinalBattleResult::BonusNotice(50, 2), "You received 50 Gem!");
  EXPECT_EQ(PanelFinalBattleResult::BonusNotice(50, 3), "You received 50 Gem!") << "no YYY left for other codes";
}

TEST_F(ResultPanelTest, Loss_ShowsTheOpponentFirst_AndCreditsTheLosersRewardOnce) {
  // LevelIndex counts from 0 while the title counts from 1, so 4 reads as "Level 5".
  Configs::LevelIndex = 4;
  ASSERT_TRUE(Open(false, 50));
  PanelFinalBattleResult* p = panel();
  // The user fields hold the winner and the bot fields the loser, so after a loss the rival's name
  // and score stand in the user fields.
  EXPECT_EQ(Shown(p->txtUserName), "Rival");
  EXPECT_EQ(Shown(p->txtUserScore), "90");
  EXPECT_EQ(Shown(p->txtBotName), "Ann");
  EXPECT_EQ(Shown(p->txtBotScore), "120");
  EXPECT_FALSE(p->txtComplete->activeSelf());
  EXPECT_EQ(p->txtFailed->GetComponent<ui::Text>()->text, "Level 5 failed");
  EXPECT_EQ(Shown(p->txtResult), "So close!");
  EXPECT_EQ(Shown(p->txtCashReward), "12");
  EXPECT_EQ(Configs::Cash, 1012);
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 12);
  EXPECT_TRUE(p->btnX2Reward->activeSelf()) << "a loss offers the bar too";
  // A second Show on the same panel must not credit again: Cash goes from 1000 to 1012 and stays
  // there through the five seconds that follow.
  Forget(p->Show(false), "again");
  loop.RunSeconds(5);
  EXPECT_EQ(Configs::Cash, 1012) << "credited once";
  EXPECT_EQ(rateUs, 0);
}

TEST_F(ResultPanelTest, ABattlesReward_IsSavedBeforeThePanel_AndTheHeaderCountsItWhenTheCoinLands) {
  ASSERT_TRUE(OpenBattle());
  match()->isTutorialMatch = true;  // the bot shows one less: a win
  Dress({"101012", "104010", "140001"});
  ASSERT_TRUE(RunBattle());
  ASSERT_EQ(results, std::vector<bool>{true});
  HeaderUIManager* header = HeaderUIManager::instance.get();
  ASSERT_TRUE(header);
  // The saved balance and the header label differ on purpose here: 1000 + 160 is already stored,
  // while the label waits for the coin. Crediting again when the coin lands would show up below as
  // 1320.
  EXPECT_EQ(Configs::Cash, 1160) << "saved with the outcome";
  EXPECT_EQ(header->txtCash->text, "1000") << "shown only when the coin lands";
  ASSERT_TRUE(RunPanel());
  EXPECT_EQ(header->txtCash->text, "1160");
  EXPECT_EQ(Configs::Cash, 1160) << "once";
  EXPECT_EQ(Shown(panel()->txtCashReward), "160");
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 160);
}

TEST_F(ResultPanelTest, GemWin_PaysGems_AndAVideoPaysFiveTimesOnSegment3) {
  UseVideos();
  ASSERT_TRUE(Open(true, 10, 2));
  PanelFinalBattleResult* p = panel();
  EXPECT_EQ(Shown(p->txtUserName), "Ann");
  EXPECT_EQ(Shown(p->txtResult), "You won!");
  EXPECT_EQ(p->txtComplete->GetComponent<ui::Text>()->text, "Level 1 complete!");
  EXPECT_FALSE(p->txtCashReward->transform().parent()->gameObject()->activeSelf());
  EXPECT_EQ(Shown(p->txtGemReward), "10");
  EXPECT_EQ(Configs::Gem, 40);
  EXPECT_EQ(Configs::Cash, 1000);
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 10) << "gems count too";

  // Position 3 selects factor 5, so the video offers 10 * 5 = 50 gems. That comes on top of the 10
  // already paid: 30 + 10 + 50 = 90.
  p->multipleGemAds->PossitionChanged(3);
  EXPECT_EQ(p->multipleGemAds->rewardText.front()->text, "50");
  EXPECT_EQ(p->multipleGemAds->txt_getXn.front()->text, "Get x5");
  p->X2Reward();
  // The bar stops when x2 is pressed; if it kept sweeping, the factor could change while the video
  // plays.
  EXPECT_FALSE(p->multipleGemAds->isSweeping());
  Watch(true);
  EXPECT_EQ(Configs::Gem, 90);
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 60);
  ASSERT_TRUE(SimpleNoticePopup::instance);
  EXPECT_TRUE(SimpleNoticePopup::instance->main->activeSelf());
  EXPECT_EQ(SimpleNoticePopup::instance->txtContent->text, "You received 50 Gem!");
  EXPECT_TRUE(p->closing());
  loop.RunSeconds(1);
  EXPECT_TRUE(p->buttonBox->gameObject()->activeSelf());
  EXPECT_NEAR(p->buttonBox->anchoredPosition.y, PanelFinalBattleResult::kBoxShownY, 0.01);
  EXPECT_FALSE(p->tfMain->gameObject()->activeSelf());
}

TEST_F(ResultPanelTest, Bonus_IsPaidOnce_AnUnpaidVideoMayBeTriedAgain_AndClosingRunsOnce) {
  UseVideos();
  // Level 8 with a next level waiting makes the closing raise the avatar popup, which lets the
  // test count closings by counting popups.
  Configs::SaveLevel = 8;
  Configs::LevelIndex = 8;
  Configs::IsNextLevel = true;
  ASSERT_TRUE(Open(true));
  PanelFinalBattleResult* p = panel();
  ASSERT_EQ(Configs::Cash, 1160);
  // Position 1 selects factor 3, hence the bonus of 160 * 3 = 480.
  p->multipleGemAds->PossitionChanged(1);

  // A video closed early changes nothing; the bar stays on its factor and x2 works again.
  p->X2Reward();
  Watch(false);
  EXPECT_EQ(Configs::Cash, 1160);
  EXPECT_FALSE(p->bonusPaid());
  EXPECT_FALSE(p->closing());
  p->X2Reward();
  Watch(true);
  EXPECT_EQ(Configs::Cash, 1160 + 480);
  // The closing fades are under way: more presses and late rewards do nothing.
  p->X2Reward();
  Watch(true);
  // A reward event on its own, with no display or close around it, must not pay either.
  mediation->rewarded->FireRewarded();
  p->Nothank();
  p->Nothank();
  loop.RunSeconds(3);
  EXPECT_EQ(Configs::Cash, 1160 + 480);
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 160 + 480);
  EXPECT_EQ(ShownAvatarPopups(), 1) << "one closing, one avatar popup";
}

TEST_F(ResultPanelTest, NoThanksFirst_ThenALateReward_PaysNothing) {
  UseVideos();
  ASSERT_TRUE(Open(true));
  PanelFinalBattleResult* p = panel();
  p->X2Reward();
  mediation->rewarded->FireDisplayed();
  // The order matters: the video is already on screen when no-thanks starts the closing, and its
  // reward arrives afterwards. Cash therefore keeps only the win's own 1000 + 160.
  p->Nothank();
  mediation->rewarded->FireRewarded();
  mediation->rewarded->FireClosed();
  loop.RunSeconds(2);
  EXPECT_EQ(Configs::Cash, 1160);
  EXPECT_FALSE(p->bonusPaid());
  EXPECT_FALSE(SimpleNoticePopup::instance->main->activeSelf());
}

TEST_F(ResultPanelTest, RatingRequest_ComesWithTheFirstWinFromLevel3_AndNeverAgain) {
  struct Case {
    int level;
    bool win;
    int asked;
  } cases[] = {{2, true, 0}, {3, false, 0}, {3, true, 1}, {4, true, 1}};
  // The cases depend on their order, since the saved preferences and the rateUs count carry over
  // from one to the next. The win at level 3 asks and leaves the key, so the win at level 4 still
  // finds a count of 1.
  for (const Case& c : cases) {
    Configs::SaveLevel = c.level;
    results.clear();
    ASSERT_TRUE(Open(c.win));
    EXPECT_EQ(rateUs, c.asked) << "level " << c.level << (c.win ? " win" : " loss");
    EXPECT_EQ(prefs().HasKey("OpenReviewKey"), c.asked > 0);
    EXPECT_EQ(RateUsPopup::instance != nullptr, c.level == 3 && c.win) << "the dialogue is on screen";
    // Clears the panel and popup before the next round; the preferences survive, which is what
    // keeps the request from coming back.
    Scenes().DestroyEverything();
    Frames(1);
  }
}

TEST_F(ResultPanelTest, Avatars_UnlockAtTheLevelReached_OnlyAfterAWinAtTheFurthestCity) {
  EXPECT_EQ(RewardController::UnlockedAt(8), (std::vector<int>{3, 4}));
  EXPECT_TRUE(RewardController::UnlockedAt(0).empty());
  EXPECT_EQ(RewardController::UnlockedAt(-2), (std::vector<int>{1, 2}));

  // Both halves use level 8 and a win. Only IsNextLevel differs, so the flag alone accounts for
  // the popup.
  Configs::SaveLevel = 8;
  ASSERT_TRUE(Open(true));
  panel()->Nothank();
  loop.RunSeconds(1);
  EXPECT_EQ(ShownAvatarPopups(), 0) << "no next level waiting: nothing unlocks";

  Scenes().DestroyEverything();
  Frames(1);
  Configs::IsNextLevel = true;
  ASSERT_TRUE(Open(true));
  panel()->Nothank();
  // Three seconds, not one, because the grid check below needs the layout group to have been
  // switched off after its 2 s.
  loop.RunSeconds(3);
  ASSERT_EQ(ShownAvatarPopups(), 1);
  auto* popup = Scenes().FindObjectOfType<UnlockAvatarPopup>();
  ASSERT_TRUE(popup);
  std::vector<std::string> names;
  GameObject* grid = popup->layoutGroup->gameObject();
  for (size_t i = 0; i < grid->childCount(); ++i) names.push_back(grid->child(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"avatar_3", "avatar_4"}));
  EXPECT_FALSE(popup->layoutGroup->enabled()) << "the grid lets go of its cells after 2 s";
}

TEST_F(ResultPanelTest, AFailedOpening_StillShowsTheNoThanksButton) {
  // A win at level 3 is when the rating becomes due, and the hook then throws in the middle of the
  // opening. The error must end in the log and leave a working way out, or the player could not
  // leave the panel.
  Configs::SaveLevel = 3;
  BattleHooks::rateUsAfterMatch = [](bool) -> bool { throw std::runtime_error("no rating popup"); };
  ASSERT_TRUE(Open(true));
  EXPECT_TRUE(Logged("Result panel: the opening failed (no rating popup)"));
  EXPECT_TRUE(NoThanks()->activeInHierarchy());
  panel()->Nothank();
  loop.RunSeconds(1);
  EXPECT_TRUE(panel()->buttonBox->gameObject()->activeSelf());
}

}  // namespace
